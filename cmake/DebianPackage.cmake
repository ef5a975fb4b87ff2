# The Debian package, made by `cpack -G DEB` in a build configured with
# -DCMAKE_INSTALL_PREFIX=/usr (then LIBDIR is lib/<multiarch>): everything
# `cmake --install` puts in place, in one package named pdf417, with a
# changelog. Its dependencies are computed by dpkg-shlibdeps from the
# binaries; the shlibs file is made by CPack. The version is the project's.
set(PDF417_DEB_MAINTAINER "pdf417 project authors <pdf417@users.noreply.github.com>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME pdf417)
set(CPACK_PACKAGE_VENDOR "the pdf417 project authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "barcode encoder for PDF417 symbols: library, headers and tool")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PDF417_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/pdf417/pdf417")
# The extended description; CPack puts the summary above it and indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Encodes any bytes into full or truncated PDF417 symbols
(ISO/IEC 15438) and writes them as module rows, PNG, SVG or BMP files.
The package holds the pdf417 command-line tool, the shared library with
its C++ and C interfaces, their headers, and the CMake and pkg-config
files to build against it.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The library's folder is in ld.so's cache: dpkg runs ldconfig once after
# the packages of a run are unpacked.
file(WRITE ${CMAKE_BINARY_DIR}/debian/triggers "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/debian/triggers)
include(CPack)

# A native package's changelog: one entry for this version, dated the day
# the build was configured (or SOURCE_DATE_EPOCH's, for a reproducible package).
string(TIMESTAMP pdf417_changelog_date "%a, %d %b %Y 00:00:00 +0000" UTC)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog CONTENT
"pdf417 (${PROJECT_VERSION}) unstable; urgency=medium

  * Version ${PROJECT_VERSION} of the pdf417 library and tool.

 -- ${PDF417_DEB_MAINTAINER}  ${pdf417_changelog_date}
")
pdf417_install_gzipped(${CMAKE_BINARY_DIR}/debian/changelog ${CMAKE_INSTALL_DOCDIR})
