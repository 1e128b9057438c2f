# Run at install time with PC_TEMPLATE and LIBDIR (relative to the prefix): writes ShellTree.pc
# into the installed libdir, naming the object files the libraries pass on (compiled-in
# resources), which pkg-config can give only as files.
set(libdir "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${LIBDIR}")
file(GLOB_RECURSE objects RELATIVE ${libdir}
     ${libdir}/ShellTree/objects-${CMAKE_INSTALL_CONFIG_NAME}/*.o)
list(SORT objects)
list(TRANSFORM objects PREPEND "\${libdir}/")
list(JOIN objects " " SHELLTREE_PC_OBJECTS)
message(STATUS "Installing: ${libdir}/pkgconfig/ShellTree.pc")
configure_file(${PC_TEMPLATE} ${libdir}/pkgconfig/ShellTree.pc @ONLY)
