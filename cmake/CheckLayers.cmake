# Fails when a unit includes a header of a layer it must not see. Run with -DSOURCE_DIR=<root> and
# -DQT_CORE_DIR=<the folder of Qt Core's headers>.
#
#   the control (src/*):              winapi/, vcl/, the control's own units, the C++ library
#   the demo (demo/):                 what the control sees, and platform/Platform.h
#   winapi/:                          winapi/, the C++ library
#   shell/ (every room):              winapi/, shell/, the C++ library, the OS, Qt Core, ICU
#   vcl/ (headers and sources):       winapi/, vcl/, the C++ library
#   qt/:                              qt/, vcl/, winapi/, Qt, the C++ library
#   the platform (src/platform/Platform.*): platform/Platform.h, winapi/, vcl/, the real namespace
#                                     (shell/RealNamespace.h), the Qt factory (qt/PeerFactory.h)
#   the Qt widget (src/widget):       the control, winapi/, the Qt layer's host peer and text,
#                                     platform/Platform.h, Qt and the C++ library
#
# Every layer but the shell may include the export mark, ShellTree/Export.h, and the pair that sets
# a program's macros aside, ShellTree/SuspendMacros.h and RestoreMacros.h. An installed header
# (cmake/PublicHeaders.cmake) reaches the headers of its layers by their installed names,
# "ShellTree/vcl/Classes.h", and includes no header that is not installed.
#
# The C++ library's headers are the lower-case names without an extension (<string>); the OS's
# are C and POSIX headers (<unistd.h>, <sys/stat.h>, <linux/magic.h>, <sanitizer/...>), ICU's
# <unicode/...>, Qt Core's those found in QT_CORE_DIR. Anything else in angle brackets is refused
# where it is not allowed.

cmake_minimum_required(VERSION 3.25)

if(NOT IS_DIRECTORY "${QT_CORE_DIR}")
    message(FATAL_ERROR "CheckLayers: QT_CORE_DIR (${QT_CORE_DIR}) is not a folder")
endif()

set(violations "")

# Every layer but the shell may mark what it exports and set aside a program's macros.
set(house_headers "ShellTree/(Export|SuspendMacros|RestoreMacros)\\.h$")

set(cxx_library "^[a-z_]+$")
set(os_or_icu "^(([a-z0-9_]+)|((sys|linux|sanitizer|unicode)/[a-z0-9_]+))\\.h$")
set(any_qt "^Q[A-Za-z]+$")
# Qt Core's headers are told from Qt Gui's and Widgets' by where they are.
set(qt_core_only "QT_CORE")

function(check_files rule_name allowed_regex angle_regex)
    foreach(file IN LISTS ARGN)
        file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
        foreach(line IN LISTS lines)
            string(REGEX MATCH "[<\"]([^>\"]+)[>\"]" _ "${line}")
            set(header "${CMAKE_MATCH_1}")
            if(line MATCHES "<[^>]+>")
                set(allowed FALSE)
                foreach(regex IN LISTS angle_regex)
                    if(regex STREQUAL qt_core_only)
                        if(header MATCHES "${any_qt}" AND EXISTS "${QT_CORE_DIR}/${header}")
                            set(allowed TRUE)
                        endif()
                    elseif(header MATCHES "${regex}")
                        set(allowed TRUE)
                    endif()
                endforeach()
                if(NOT allowed)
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

file(GLOB control_units ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
check_files("the control's units see only winapi/, vcl/, their own headers and the C++ library"
            "^(winapi/|vcl/|[A-Za-z_]+\\.h$|ShellTree/(winapi/|vcl/|ShellTree(Types|Procs)?\\.h$)|${house_headers})"
            "${cxx_library}" ${control_units})

file(GLOB demo_units ${SOURCE_DIR}/demo/*.h ${SOURCE_DIR}/demo/*.cpp)
check_files("the demo sees only winapi/, vcl/, the control, platform/Platform.h and the C++ library"
            "^(winapi/|vcl/|platform/Platform\\.h$|[A-Za-z_]+\\.h$)" "${cxx_library}" ${demo_units})

file(GLOB winapi_units ${SOURCE_DIR}/src/platform/winapi/*.h ${SOURCE_DIR}/src/platform/winapi/*.cpp)
check_files("the winapi surface sees only itself and the C++ library"
            "^(winapi/|ShellTree/winapi/|${house_headers})" "${cxx_library}" ${winapi_units})

file(GLOB_RECURSE shell_units ${SOURCE_DIR}/src/platform/shell/*.h
     ${SOURCE_DIR}/src/platform/shell/*.cpp)
check_files("the shell sees only winapi/, shell/, the C++ library, the OS, Qt Core and ICU"
            "^(winapi/|shell/)" "${cxx_library};${os_or_icu};${qt_core_only}" ${shell_units})

file(GLOB vcl_units ${SOURCE_DIR}/src/platform/vcl/*.h ${SOURCE_DIR}/src/platform/vcl/*.cpp)
check_files("the component library sees only winapi/, vcl/ and the C++ library"
            "^(winapi/|vcl/|ShellTree/(winapi|vcl)/|${house_headers})" "${cxx_library}" ${vcl_units})

file(GLOB qt_units ${SOURCE_DIR}/src/platform/qt/*.h ${SOURCE_DIR}/src/platform/qt/*.cpp)
check_files("the Qt layer sees only qt/, vcl/, winapi/, Qt and the C++ library"
            "^(qt/|vcl/|winapi/|${house_headers})" "${cxx_library};${any_qt}" ${qt_units})

file(GLOB platform_units ${SOURCE_DIR}/src/platform/*.h ${SOURCE_DIR}/src/platform/*.cpp)
check_files("the platform sees only platform/Platform.h, winapi/, vcl/, shell/RealNamespace.h, qt/PeerFactory.h and the C++ library"
            "^(platform/Platform\\.h$|winapi/|vcl/|shell/RealNamespace\\.h$|qt/PeerFactory\\.h$|${house_headers})"
            "${cxx_library}" ${platform_units})

file(GLOB widget_units ${SOURCE_DIR}/src/widget/*.h ${SOURCE_DIR}/src/widget/*.cpp)
check_files("the Qt widget sees only the control, winapi/, qt/HostPeer.h, qt/QtText.h, platform/Platform.h, Qt and the C++ library"
            "^(ShellTree/|winapi/|qt/HostPeer\\.h$|qt/QtText\\.h$|platform/Platform\\.h$)" "${cxx_library};${any_qt}"
            ${widget_units})

# An installed header includes only installed headers, by their installed names, so that it finds
# them beside itself wherever the package is and never a program's header of the same name.
include(${CMAKE_CURRENT_LIST_DIR}/PublicHeaders.cmake)
set(public_paths "ShellTree/Export.h") # written by the build
set(public_files "")
foreach(entry IN LISTS SHELLTREE_PUBLIC_HEADERS)
    shelltree_public_header_entry("${entry}" public)
    foreach(name IN LISTS public_names)
        if(public_subdir STREQUAL ".")
            list(APPEND public_paths "ShellTree/${name}")
        else()
            list(APPEND public_paths "ShellTree/${public_subdir}/${name}")
        endif()
        if(EXISTS ${SOURCE_DIR}/${public_dir}/${name})
            list(APPEND public_files ${SOURCE_DIR}/${public_dir}/${name})
        endif()
    endforeach()
endforeach()
foreach(file IN LISTS public_files)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
        string(REGEX MATCH "\"([^\"]+)\"" _ "${line}")
        if(NOT CMAKE_MATCH_1 IN_LIST public_paths)
            file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
            list(APPEND violations "${rel} includes \"${CMAKE_MATCH_1}\": an installed header includes only installed headers, as \"ShellTree/...\"")
        endif()
    endforeach()
endforeach()

if(violations)
    list(JOIN violations "\n  " message)
    message(FATAL_ERROR "Layer check failed:\n  ${message}")
endif()
