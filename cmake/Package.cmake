# The control as a package for other programs: two libraries, static or shared as
# BUILD_SHARED_LIBS says, the public headers, a CMake package with a component per library and a
# pkg-config file per library. Included by the root after every library exists.
#
#   ShellTree        ShellTree::ShellTree  the control with its component library and the platform
#                                          it runs on: a program calls InstallPlatform() first
#   ShellTreeWidget  ShellTree::Widget     the control as a QWidget, which installs the platform
#
# The layers' libraries are the build's own: each installed library is made of their object files,
# and only the two are installed, exported and visible to a program.
include(CMakePackageConfigHelpers)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/ShellTree)
set(public_include_dir ${CMAKE_INSTALL_INCLUDEDIR}/ShellTree)

# The object files of the project's libraries, and of the object libraries they pass on to their
# users (the compiled-in Qt resources).
function(shelltree_object_files out)
    set(files "")
    foreach(library IN LISTS ARGN)
        list(APPEND files $<TARGET_OBJECTS:${library}>)
        get_target_property(interface ${library} INTERFACE_LINK_LIBRARIES)
        foreach(link IN LISTS interface)
            if(TARGET ${link})
                get_target_property(type ${link} TYPE)
                if(type STREQUAL "OBJECT_LIBRARY")
                    list(APPEND files $<TARGET_OBJECTS:${link}>)
                endif()
            endif()
        endforeach()
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# What each installed library is made of: every library its root links, directly or through
# others; the widget's are those the control's do not hold already.
shelltree_link_graph(core_layers core_imported shelltree_control shelltree_platform)
shelltree_link_graph(widget_layers widget_imported shelltree_widget)
list(REMOVE_ITEM widget_layers ${core_layers})
list(REMOVE_ITEM widget_imported ${core_imported})

shelltree_object_files(core_objects ${core_layers})
add_library(ShellTree ${core_objects})
target_link_libraries(ShellTree PRIVATE ${core_imported})

shelltree_object_files(widget_objects ${widget_layers})
add_library(ShellTreeWidget ${widget_objects})
target_link_libraries(ShellTreeWidget PUBLIC Qt6::Widgets PRIVATE ShellTree ${widget_imported})

foreach(target ShellTree ShellTreeWidget)
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${SHELLTREE_PUBLIC_ROOT}>
                               $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
    # The public headers are C++20: whatever includes them compiles as C++20 at least.
    target_compile_features(${target} PUBLIC cxx_std_20)
    # A Debug build installed beside a Release one keeps both: libShellTreed.so beside libShellTree.so.
    set_target_properties(${target} PROPERTIES
        VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR} DEBUG_POSTFIX d)
endforeach()
set_target_properties(ShellTree PROPERTIES EXPORT_NAME ShellTree)
# The widget's library finds the control's beside itself, wherever the package was installed.
set_target_properties(ShellTreeWidget PROPERTIES EXPORT_NAME Widget INSTALL_RPATH "$ORIGIN")
add_library(ShellTree::ShellTree ALIAS ShellTree)
add_library(ShellTree::Widget ALIAS ShellTreeWidget)

# Installs the headers of cmake/PublicHeaders.cmake under include/ShellTree and links each into the
# build tree's public root at the same place.
include(${CMAKE_CURRENT_LIST_DIR}/PublicHeaders.cmake)
foreach(entry IN LISTS SHELLTREE_PUBLIC_HEADERS)
    shelltree_public_header_entry("${entry}" public)
    file(MAKE_DIRECTORY ${SHELLTREE_PUBLIC_ROOT}/ShellTree/${public_subdir})
    set(files "")
    foreach(name IN LISTS public_names)
        set(file ${PROJECT_SOURCE_DIR}/${public_dir}/${name})
        file(CREATE_LINK ${file} ${SHELLTREE_PUBLIC_ROOT}/ShellTree/${public_subdir}/${name} SYMBOLIC)
        list(APPEND files ${file})
    endforeach()
    install(FILES ${files} DESTINATION ${public_include_dir}/${public_subdir})
endforeach()

# The export macro, as the libraries were built: shared, what it marks is visible outside them;
# static, it marks nothing, so a shared object of a program's that links them shows none of it.
if(BUILD_SHARED_LIBS)
    set(SHELLTREE_EXPORT_ATTRIBUTE "__attribute__((visibility(\"default\")))")
    set(SHELLTREE_LIBRARY_KIND shared)
else()
    set(SHELLTREE_EXPORT_ATTRIBUTE "")
    set(SHELLTREE_LIBRARY_KIND static)
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/Export.h.in ${SHELLTREE_PUBLIC_ROOT}/ShellTree/Export.h @ONLY)
install(FILES ${SHELLTREE_PUBLIC_ROOT}/ShellTree/Export.h DESTINATION ${public_include_dir})

# The packages of imported targets (Qt6::Widgets: package Qt6, component Widgets). Sets
# <prefix>_packages and <prefix>_<package> (its components).
function(shelltree_imported_packages prefix)
    set(packages "")
    foreach(library IN LISTS ARGN)
        if(NOT library MATCHES "^([A-Za-z0-9_]+)::([A-Za-z0-9_]+)$")
            continue()
        endif()
        set(package ${CMAKE_MATCH_1})
        list(APPEND packages ${package})
        list(APPEND components_${package} ${CMAKE_MATCH_2})
    endforeach()
    list(REMOVE_DUPLICATES packages)
    set(${prefix}_packages ${packages} PARENT_SCOPE)
    foreach(package IN LISTS packages)
        list(REMOVE_DUPLICATES components_${package})
        list(SORT components_${package})
        set(${prefix}_${package} ${components_${package}} PARENT_SCOPE)
    endforeach()
endfunction()

# The pkg-config modules of imported targets, in out.
function(shelltree_pkg_config_modules out)
    set(modules "")
    foreach(library IN LISTS ARGN)
        if(library MATCHES "^Qt6::(.+)$")
            list(APPEND modules Qt6${CMAKE_MATCH_1})
        elseif(library MATCHES "^ICU::(.+)$")
            list(APPEND modules icu-${CMAKE_MATCH_1})
        else()
            message(FATAL_ERROR "ShellTree.pc: no pkg-config module known for ${library}")
        endif()
    endforeach()
    list(REMOVE_DUPLICATES modules)
    list(JOIN modules " " modules)
    set(${out} "${modules}" PARENT_SCOPE)
endfunction()

# What a program needs besides the libraries: a static library brings the links of every layer; a
# shared one only the widget's Qt Widgets, which its header includes.
if(BUILD_SHARED_LIBS)
    set(interface_imported Qt6::Widgets)
else()
    set(interface_imported ${core_imported} ${widget_imported} Qt6::Widgets)
endif()
shelltree_imported_packages(interface ${interface_imported})
set(SHELLTREE_FIND_DEPENDENCIES "")
foreach(package IN LISTS interface_packages)
    list(JOIN interface_${package} " " components)
    string(APPEND SHELLTREE_FIND_DEPENDENCIES
           "find_dependency(${package} COMPONENTS ${components})\n")
endforeach()

install(TARGETS ShellTree ShellTreeWidget EXPORT ShellTreeTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(EXPORT ShellTreeTargets NAMESPACE ShellTree:: DESTINATION ${package_dir})

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/ShellTreeConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/package/ShellTreeConfig.cmake
                              INSTALL_DESTINATION ${package_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/ShellTreeConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/package/ShellTreeConfig.cmake
              ${PROJECT_BINARY_DIR}/package/ShellTreeConfigVersion.cmake
        DESTINATION ${package_dir})

# A pkg-config file for library, named for it: requires and requires_private are the modules a
# program's link needs and those only a static link of it would. The library's file name (with the
# Debug postfix) is known per configuration, so the file is written per configuration.
function(shelltree_pkg_config_file library description requires requires_private)
    set(SHELLTREE_PC_NAME ${library})
    set(SHELLTREE_PC_DESCRIPTION "${description}")
    set(SHELLTREE_PC_REQUIRES "${requires}")
    set(SHELLTREE_PC_REQUIRES_PRIVATE "${requires_private}")
    set(SHELLTREE_PC_LIBRARY "$<TARGET_FILE_BASE_NAME:${library}>")
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ShellTree.pc.in
                   ${PROJECT_BINARY_DIR}/package/${library}.pc.in @ONLY)
    file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/package/$<CONFIG>/${library}.pc
         INPUT ${PROJECT_BINARY_DIR}/package/${library}.pc.in)
    install(FILES ${PROJECT_BINARY_DIR}/package/$<CONFIG>/${library}.pc
            DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()

# The prefix relative to the file, so that an install under another --prefix still finds itself.
file(RELATIVE_PATH SHELLTREE_PC_PREFIX /root/${CMAKE_INSTALL_LIBDIR}/pkgconfig /root)
string(REGEX REPLACE "/$" "" SHELLTREE_PC_PREFIX ${SHELLTREE_PC_PREFIX})
shelltree_pkg_config_modules(core_modules ${core_imported})
shelltree_pkg_config_modules(widget_modules Qt6::Widgets ${widget_imported})
set(core_description "A tree view of the shell namespace, with its component library and platform")
set(widget_description "A tree view of the shell namespace as a Qt widget")
if(BUILD_SHARED_LIBS)
    shelltree_pkg_config_file(ShellTree "${core_description}" "" "${core_modules}")
    shelltree_pkg_config_file(ShellTreeWidget "${widget_description}" "${widget_modules}" ShellTree)
else()
    shelltree_pkg_config_file(ShellTree "${core_description}" "${core_modules}" "")
    shelltree_pkg_config_file(ShellTreeWidget "${widget_description}" "ShellTree ${widget_modules}"
                              "")
endif()
