# The documents installed with the library and the tool, in DOCDIR
# (share/doc/pdf417) and MANDIR: the licence, the same licence as a Debian
# machine-readable copyright file, and the tool's manual page, compressed.

# The copyright file is made from LICENSE, so the licence text lives in one
# place: its copyright line becomes the Copyright field and the text after it
# the License paragraph (lines indented by one space, blank lines as " .").
file(STRINGS ${CMAKE_SOURCE_DIR}/LICENSE pdf417_licence_lines)
set(pdf417_copyright_holder "")
set(pdf417_licence_text "")
foreach(line IN LISTS pdf417_licence_lines)
    if(line MATCHES "^Copyright \\(c\\) (.*)$")
        set(pdf417_copyright_holder "${CMAKE_MATCH_1}")
    elseif(pdf417_copyright_holder)
        if(line STREQUAL "")
            if(pdf417_licence_text)
                string(APPEND pdf417_licence_text " .\n")
            endif()
        else()
            string(APPEND pdf417_licence_text " ${line}\n")
        endif()
    endif()
endforeach()
if(NOT pdf417_copyright_holder)
    message(FATAL_ERROR "LICENSE has no \"Copyright (c)\" line")
endif()
file(WRITE ${CMAKE_BINARY_DIR}/copyright
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
    "Upstream-Name: ${PROJECT_NAME}\n"
    "\n"
    "Files: *\n"
    "Copyright: ${pdf417_copyright_holder}\n"
    "License: MIT\n"
    "${pdf417_licence_text}")
install(FILES LICENSE ${CMAKE_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Installs a file compressed as Debian ships documents (gzip -9, no name or
# time stamp in the header, so the same file gives the same bytes), or as it
# is where there is no gzip.
find_program(PDF417_GZIP gzip)
function(pdf417_install_gzipped source destination)
    get_filename_component(name ${source} NAME)
    if(NOT PDF417_GZIP)
        install(FILES ${source} DESTINATION ${destination})
        return()
    endif()
    set(compressed ${CMAKE_BINARY_DIR}/gzipped/${name}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/gzipped
        COMMAND ${PDF417_GZIP} -9nc ${source} > ${compressed}
        DEPENDS ${source} VERBATIM)
    string(MAKE_C_IDENTIFIER "pdf417_gzip_${name}" target)
    add_custom_target(${target} ALL DEPENDS ${compressed})
    install(FILES ${compressed} DESTINATION ${destination})
endfunction()

pdf417_install_gzipped(${CMAKE_SOURCE_DIR}/doc/pdf417.1 ${CMAKE_INSTALL_MANDIR}/man1)
