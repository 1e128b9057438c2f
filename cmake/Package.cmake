# The control as a package for other programs: the public headers, the static libraries the
# control needs, a CMake package configuration (ShellTree::ShellTree, ShellTree::Widget) and a
# pkg-config file. Included by the root after every library exists.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/ShellTree)
set(public_include_dir ${CMAKE_INSTALL_INCLUDEDIR}/ShellTree)
# In the build tree the public headers are reached as "ShellTree/..." too, through links.
set(public_build_root ${PROJECT_BINARY_DIR}/include)

# ShellTree::ShellTree is the control with the platform it runs on: a program links it and calls
# InstallPlatform() (ShellTree/platform/Platform.h) first. In the build tree the control alone
# (shelltree) stays free of the platform, as the layers keep it.
add_library(shelltree_package INTERFACE)
target_link_libraries(shelltree_package INTERFACE shelltree platform)
set_target_properties(shelltree_package PROPERTIES EXPORT_NAME ShellTree)
set_target_properties(shelltree_widget PROPERTIES EXPORT_NAME Widget)
add_library(ShellTree::ShellTree ALIAS shelltree_package)
add_library(ShellTree::Widget ALIAS shelltree_widget)

# Every library the two link, each before the libraries it links, as a linker reads them: the
# graph has no cycle (link_graph fails on one), so no linker group is needed.
link_graph(package_libraries linked_others shelltree_package shelltree_widget)
# Installed, each is named for the package: libshelltree-vcl.a, libshelltree-shell-desktop.a.
set(package_archives "")
foreach(target IN LISTS package_libraries)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
        string(REPLACE "_" "-" name ${target})
        if(NOT name MATCHES "^shelltree")
            set(name shelltree-${name})
        endif()
        set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name})
        list(APPEND package_archives ${target})
    endif()
endforeach()

# Installs the named headers of dir under include/ShellTree/<subdir> and links them into the
# build tree's public root at the same place. Only what a program needs is listed: the control,
# its types, the component classes of a form, the application, and the surface types they use.
function(publish_headers subdir dir)
    file(MAKE_DIRECTORY ${public_build_root}/ShellTree/${subdir})
    set(files "")
    foreach(name IN LISTS ARGN)
        file(CREATE_LINK ${dir}/${name} ${public_build_root}/ShellTree/${subdir}/${name} SYMBOLIC)
        list(APPEND files ${dir}/${name})
    endforeach()
    install(FILES ${files} DESTINATION ${public_include_dir}/${subdir})
endfunction()

publish_headers(. ${PROJECT_SOURCE_DIR}/src ShellTree.h ShellTreeProcs.h ShellTreeTypes.h)
publish_headers(. ${PROJECT_SOURCE_DIR}/src/widget ShellTreeWidget.h)
publish_headers(platform ${PROJECT_SOURCE_DIR}/src/platform Platform.h)
publish_headers(vcl ${PROJECT_SOURCE_DIR}/src/platform/vcl
    Application.h Button.h CheckBox.h ClassInfo.h Classes.h ComCtrls.h Control.h CustomTreeView.h
    Edit.h ExtCtrls.h Form.h Forms.h Graphics.h GroupBox.h Label.h Panel.h RadioGroup.h Reader.h
    Screen.h Set.h StdCtrls.h Strings.h TreeNode.h TreeNodes.h WinControl.h)
publish_headers(winapi ${PROJECT_SOURCE_DIR}/src/platform/winapi
    ChangeNotify.h ComPtr.h CommCtrl.h ShlObj.h Unknown.h WinTypes.h Window.h)

# A program includes "ShellTree/ShellTree.h"; the installed headers include one another as
# "vcl/..." and "winapi/...", which resolve below include/ShellTree.
foreach(target shelltree shelltree_widget)
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${public_build_root}>
                               $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
endforeach()
foreach(target shelltree shelltree_widget vcl winapi)
    target_include_directories(${target} PUBLIC $<INSTALL_INTERFACE:${public_include_dir}>)
endforeach()

# The public headers are C++20: whatever links the libraries compiles as C++20 at least.
foreach(target shelltree shelltree_widget vcl winapi)
    target_compile_features(${target} PUBLIC cxx_std_20)
endforeach()

# The packages of the imported targets the libraries link (Qt6::Widgets: package Qt6, component
# Widgets), read from the link graph so that a library a layer adds later is found by the package
# configuration too. Sets <prefix>_packages and <prefix>_<package> (its components).
function(collect_imported_packages prefix)
    set(packages "")
    foreach(library IN LISTS ARGN)
        # Imported targets may be visible only in the folder that found them: go by name.
        if(NOT library MATCHES "^([A-Za-z0-9_]+)::([A-Za-z0-9_]+)$")
            continue()
        endif()
        set(package ${CMAKE_MATCH_1})
        set(component ${CMAKE_MATCH_2})
        list(APPEND packages ${package})
        list(APPEND components_${package} ${component})
    endforeach()
    list(REMOVE_DUPLICATES packages)
    set(${prefix}_packages ${packages} PARENT_SCOPE)
    foreach(package IN LISTS packages)
        list(REMOVE_DUPLICATES components_${package})
        list(SORT components_${package})
        set(${prefix}_${package} ${components_${package}} PARENT_SCOPE)
    endforeach()
endfunction()

collect_imported_packages(linked ${linked_others})

# The pkg-config module of a package's component.
function(pkg_config_module package component out)
    if(package STREQUAL "Qt6")
        set(${out} Qt6${component} PARENT_SCOPE)
    elseif(package STREQUAL "ICU")
        set(${out} icu-${component} PARENT_SCOPE)
    else()
        message(FATAL_ERROR "ShellTree.pc: no pkg-config module known for ${package}::${component}")
    endif()
endfunction()

set(SHELLTREE_FIND_DEPENDENCIES "")
set(SHELLTREE_PC_REQUIRES "")
foreach(package IN LISTS linked_packages)
    list(JOIN linked_${package} " " components)
    string(APPEND SHELLTREE_FIND_DEPENDENCIES
           "find_dependency(${package} COMPONENTS ${components})\n")
    foreach(component IN LISTS linked_${package})
        pkg_config_module(${package} ${component} module)
        list(APPEND SHELLTREE_PC_REQUIRES ${module})
    endforeach()
endforeach()
list(JOIN SHELLTREE_PC_REQUIRES " " SHELLTREE_PC_REQUIRES)

set(SHELLTREE_PC_LIBS "")
foreach(target IN LISTS package_archives)
    get_target_property(name ${target} OUTPUT_NAME)
    string(APPEND SHELLTREE_PC_LIBS " -l${name}")
endforeach()

# The object libraries the libraries pass on to their users, such as the compiled-in Qt resources
# of a static library: they join the export, objects and all.
function(collect_object_libraries out)
    set(found "")
    foreach(target IN LISTS ARGN)
        get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
        foreach(library IN LISTS interface)
            if(TARGET ${library})
                get_target_property(type ${library} TYPE)
                if(type STREQUAL "OBJECT_LIBRARY")
                    list(APPEND found ${library})
                endif()
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES found)
    set(${out} ${found} PARENT_SCOPE)
endfunction()

collect_object_libraries(package_objects ${package_libraries})

install(TARGETS ${package_libraries} ${package_objects} EXPORT ShellTreeTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        OBJECTS DESTINATION ${CMAKE_INSTALL_LIBDIR}/ShellTree)
install(EXPORT ShellTreeTargets NAMESPACE ShellTree:: DESTINATION ${package_dir})

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/ShellTreeConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/package/ShellTreeConfig.cmake
                              INSTALL_DESTINATION ${package_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/ShellTreeConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/package/ShellTreeConfig.cmake
              ${PROJECT_BINARY_DIR}/package/ShellTreeConfigVersion.cmake
        DESTINATION ${package_dir})

# The prefix relative to the file, so that an install under another --prefix still finds itself.
file(RELATIVE_PATH SHELLTREE_PC_PREFIX /root/${CMAKE_INSTALL_LIBDIR}/pkgconfig /root)
string(REGEX REPLACE "/$" "" SHELLTREE_PC_PREFIX ${SHELLTREE_PC_PREFIX})
# The installed object files are known only at install time, so the file is finished then.
set(SHELLTREE_PC_OBJECTS "@SHELLTREE_PC_OBJECTS@")
configure_file(${CMAKE_CURRENT_LIST_DIR}/ShellTree.pc.in ${PROJECT_BINARY_DIR}/package/ShellTree.pc.in
               @ONLY)
install(CODE "set(PC_TEMPLATE \"${PROJECT_BINARY_DIR}/package/ShellTree.pc.in\")
    set(LIBDIR \"${CMAKE_INSTALL_LIBDIR}\")
    include(\"${CMAKE_CURRENT_LIST_DIR}/InstallPkgConfig.cmake\")")
