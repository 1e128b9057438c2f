# Fails when a unit includes a header of a layer it must not see. Run with -DSOURCE_DIR=<root>.
#
#   the control (src/*) and the demo:  winapi/, vcl/, the control's own units, the C++ library
#   vcl/ (headers and sources):        winapi/, vcl/, the C++ library
#   winapi/:                           winapi/, the C++ library
#   the Qt widget (src/widget):        the control, the Qt layer's host peer, the namespace's
#                                      path resolver, Qt and the C++ library
#
# The C++ library's headers are the lower-case names without an extension (<string>); anything
# else in angle brackets (Qt, POSIX) is refused as well, but where Qt is allowed.

set(violations "")

set(cxx_library "^[a-z_]+$")

function(check_files rule_name allowed_regex angle_regex)
    foreach(file IN LISTS ARGN)
        file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
        foreach(line IN LISTS lines)
            string(REGEX MATCH "[<\"]([^>\"]+)[>\"]" _ "${line}")
            set(header "${CMAKE_MATCH_1}")
            if(line MATCHES "<[^>]+>")
                if(NOT header MATCHES "${angle_regex}")
                    file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
                    list(APPEND violations "${rel} includes <${header}>: ${rule_name}")
                endif()
            elseif(NOT header MATCHES "${allowed_regex}")
                file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
                list(APPEND violations "${rel} includes \"${header}\": ${rule_name}")
            endif()
        endforeach()
    endforeach()
    set(violations "${violations}" PARENT_SCOPE)
endfunction()

file(GLOB control_units ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp
     ${SOURCE_DIR}/demo/*.h ${SOURCE_DIR}/demo/*.cpp)
check_files("the control's units see only winapi/, vcl/, their own headers and the C++ library"
            "^(winapi/|vcl/|[A-Za-z_]+\\.h$)" "${cxx_library}" ${control_units})

file(GLOB vcl_units ${SOURCE_DIR}/src/platform/vcl/*.h ${SOURCE_DIR}/src/platform/vcl/*.cpp)
check_files("the component library sees only winapi/, vcl/ and the C++ library"
            "^(winapi/|vcl/)" "${cxx_library}" ${vcl_units})

file(GLOB winapi_units ${SOURCE_DIR}/src/platform/winapi/*.h ${SOURCE_DIR}/src/platform/winapi/*.cpp)
check_files("the winapi surface sees only itself and the C++ library" "^winapi/" "${cxx_library}"
            ${winapi_units})

file(GLOB widget_units ${SOURCE_DIR}/src/widget/*.h ${SOURCE_DIR}/src/widget/*.cpp)
check_files("the Qt widget sees only the control, qt/HostPeer.h, shell/filesystem/TypedPaths.h, Qt and the C++ library"
            "^(ShellTree/|qt/HostPeer\\.h$|shell/filesystem/TypedPaths\\.h$)" "^([a-z_]+|Q[A-Za-z]+)$"
            ${widget_units})

if(violations)
    list(JOIN violations "\n  " message)
    message(FATAL_ERROR "Layer check failed:\n  ${message}")
endif()
