# Runs the layer check over small trees, one unit each, and expects it to refuse exactly the
# includes across layers. Run with -DCHECK=<CheckLayers.cmake> -DWORK_DIR=<scratch folder>.

cmake_minimum_required(VERSION 3.25)

# unit | include line | the rule's words when refused, "" when allowed
set(cases
    "src/platform/vcl/Button.cpp|#include <QWidget>|the component library sees only"
    "src/platform/vcl/Button.cpp|#include \"shell/filesystem/DriveMap.h\"|the component library sees only"
    "src/platform/vcl/Button.cpp|#include \"qt/StandardPeers.h\"|the component library sees only"
    "src/platform/vcl/Button.h|#include \"qt/WidgetPeer.h\"|the component library sees only"
    "src/platform/vcl/Button.cpp|#include \"vcl/StandardPeers.h\"|"
    "src/platform/vcl/Button.cpp|#include \"winapi/Window.h\"|"
    "src/platform/vcl/Button.cpp|#include <memory>|"
    "src/ShellTreeProcs.cpp|#include <QWidget>|the control's units see only"
    "src/ShellTreeProcs.cpp|#include \"shell/filesystem/DriveMap.h\"|the control's units see only"
    "src/ShellTreeProcs.cpp|#include \"vcl/ComCtrls.h\"|"
    "src/platform/winapi/ShlObj.h|#include \"vcl/Classes.h\"|the winapi surface sees only"
    "src/widget/ShellTreeWidget.cpp|#include <QWidget>|"
    "src/widget/ShellTreeWidget.cpp|#include \"ShellTree/ShellTree.h\"|"
    "src/widget/ShellTreeWidget.cpp|#include \"shell/filesystem/DriveMap.h\"|the Qt widget sees only"
    "src/widget/ShellTreeWidget.cpp|#include <sys/stat.h>|the Qt widget sees only")

set(failures "")
set(index 0)
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 unit)
    list(GET fields 1 include)
    list(GET fields 2 expected)

    set(tree ${WORK_DIR}/case${index})
    math(EXPR index "${index} + 1")
    file(REMOVE_RECURSE ${tree})
    file(WRITE ${tree}/${unit} "${include}\n")
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
                    RESULT_VARIABLE result ERROR_VARIABLE output OUTPUT_VARIABLE output)
    if(expected STREQUAL "")
        if(NOT result EQUAL 0)
            list(APPEND failures "${unit} with ${include} was refused:\n${output}")
        endif()
    elseif(result EQUAL 0)
        list(APPEND failures "${unit} with ${include} passed the check")
    else()
        string(FIND "${output}" "${unit} includes" named)
        string(FIND "${output}" "${expected}" said)
        if(named EQUAL -1 OR said EQUAL -1)
            list(APPEND failures "${unit} with ${include}: no '${expected}' for it in:\n${output}")
        endif()
    endif()
endforeach()

if(failures)
    list(JOIN failures "\n" message)
    message(FATAL_ERROR "${message}")
endif()
