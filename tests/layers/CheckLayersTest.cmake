# Runs the layer check over small trees, one unit each, and expects it to refuse exactly the
# includes across layers. Run with -DCHECK=<CheckLayers.cmake> -DWORK_DIR=<scratch folder> and
# -DQT_CORE_DIR=<the folder of Qt Core's headers>.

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
    "src/ShellTreeProcs.cpp|#include \"platform/Platform.h\"|the control's units see only"
    "demo/main.cpp|#include \"platform/Platform.h\"|"
    "demo/main.cpp|#include \"qt/PeerFactory.h\"|the demo sees only"
    "src/platform/winapi/ShlObj.h|#include \"vcl/Classes.h\"|the winapi surface sees only"
    "src/platform/winapi/Namespace.cpp|#include \"shell/RealNamespace.h\"|the winapi surface sees only"
    "src/platform/shell/items/ItemIdList.cpp|#include \"vcl/Classes.h\"|the shell sees only"
    "src/platform/shell/items/ItemIdList.cpp|#include \"qt/TreeModel.h\"|the shell sees only"
    "src/platform/shell/icons/FileIcons.cpp|#include <QIcon>|the shell sees only"
    "src/platform/shell/icons/FileIcons.cpp|#include <QWidget>|the shell sees only"
    "src/platform/shell/icons/FileIcons.cpp|#include <gtest/gtest.h>|the shell sees only"
    "src/platform/shell/RealNamespace.cpp|#include \"platform/Platform.h\"|the shell sees only"
    "src/platform/shell/icons/FileIcons.cpp|#include <QMimeDatabase>|"
    "src/platform/shell/host/FileRead.cpp|#include <sys/stat.h>|"
    "src/platform/shell/host/FileRead.cpp|#include <unistd.h>|"
    "src/platform/shell/filesystem/HostProbes.cpp|#include <linux/magic.h>|"
    "src/platform/shell/items/SmallBlockPool.cpp|#include <sanitizer/asan_interface.h>|"
    "src/platform/shell/names/NameCollation.cpp|#include <unicode/ucol.h>|"
    "src/platform/shell/names/NameCollation.h|#include \"winapi/WinTypes.h\"|"
    "src/platform/shell/desktop/DesktopFolder.cpp|#include \"shell/folder/FolderBase.h\"|"
    "src/platform/qt/TreeModel.cpp|#include \"shell/icons/SystemImageList.h\"|the Qt layer sees only"
    "src/platform/qt/TreeModel.h|#include \"ShellTree/ShellTree.h\"|the Qt layer sees only"
    "src/platform/qt/TreeModel.cpp|#include <sys/stat.h>|the Qt layer sees only"
    "src/platform/qt/TreeModel.cpp|#include <QWidget>|"
    "src/platform/qt/TreeModel.cpp|#include \"vcl/TreeNodes.h\"|"
    "src/platform/qt/ImageListIcons.h|#include \"winapi/CommCtrl.h\"|"
    "src/platform/Platform.cpp|#include \"shell/desktop/DesktopFolder.h\"|the platform sees only"
    "src/platform/Platform.cpp|#include \"qt/TreeViewWindow.h\"|the platform sees only"
    "src/platform/Platform.cpp|#include <QApplication>|the platform sees only"
    "src/platform/Platform.cpp|#include \"shell/RealNamespace.h\"|"
    "src/platform/Platform.cpp|#include \"qt/PeerFactory.h\"|"
    "src/widget/ShellTreeWidget.cpp|#include <QWidget>|"
    "src/widget/ShellTreeWidget.cpp|#include \"ShellTree/ShellTree.h\"|"
    "src/widget/ShellTreeWidget.cpp|#include \"shell/filesystem/DriveMap.h\"|the Qt widget sees only"
    "src/widget/ShellTreeWidget.cpp|#include \"shell/filesystem/TypedPaths.h\"|the Qt widget sees only"
    "src/widget/ShellTreeWidget.cpp|#include \"qt/PeerFactory.h\"|the Qt widget sees only"
    "src/widget/ShellTreeWidget.cpp|#include \"qt/QtText.h\"|"
    "src/widget/ShellTreeWidget.cpp|#include \"winapi/FileApi.h\"|"
    "src/widget/ShellTreeWidget.cpp|#include \"platform/Platform.h\"|"
    "src/widget/ShellTreeWidget.cpp|#include <sys/stat.h>|the Qt widget sees only"
    "src/platform/vcl/Form.h|#include \"ShellTree/vcl/WinControl.h\"|"
    "src/platform/vcl/Form.h|#include \"ShellTree/winapi/Window.h\"|"
    "src/platform/vcl/Form.h|#include \"ShellTree/Export.h\"|"
    "src/platform/vcl/Form.h|#include \"vcl/WinControl.h\"|an installed header includes only installed headers"
    "src/platform/vcl/Form.h|#include \"ShellTree/vcl/PeerFactory.h\"|an installed header includes only installed headers"
    "src/ShellTree.h|#include \"ShellTreeTypes.h\"|an installed header includes only installed headers"
    "src/ShellTree.h|#include \"ShellTree/ShellTreeTypes.h\"|"
    "src/ShellTree.h|#include \"ShellTree/ShellTreeWidget.h\"|the control's units see only"
    "src/platform/winapi/Window.h|#include \"ShellTree/vcl/Classes.h\"|the winapi surface sees only"
    "src/platform/shell/items/ItemIdList.cpp|#include \"ShellTree/Export.h\"|the shell sees only")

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
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -DQT_CORE_DIR=${QT_CORE_DIR} -P ${CHECK}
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
