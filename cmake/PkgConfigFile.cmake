# pdf417.pc, installed in LIBDIR/pkgconfig. It finds the prefix from its own
# folder (pkg-config's ${pcfiledir}), so an installed tree works wherever it
# is copied or unpacked; the way up from LIBDIR/pkgconfig to the prefix
# counts LIBDIR's parts (lib/x86_64-linux-gnu/pkgconfig is three deep).
# Folders given as absolute paths are written as they are.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
    set(PDF417_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
    set(PDF417_PC_LIBDIR "${CMAKE_INSTALL_LIBDIR}")
else()
    file(RELATIVE_PATH PDF417_PC_PREFIX "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
    string(REGEX REPLACE "/$" "" PDF417_PC_PREFIX "${PDF417_PC_PREFIX}")
    set(PDF417_PC_PREFIX "\${pcfiledir}/${PDF417_PC_PREFIX}")
    set(PDF417_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
endif()
if(IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
    set(PDF417_PC_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}")
else()
    set(PDF417_PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/pdf417.pc.in ${CMAKE_BINARY_DIR}/pdf417.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/pdf417.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
