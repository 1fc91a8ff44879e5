# SPDX-License-Identifier: MIT
# Debian packages, one per install component (scripts/package builds them):
#   q8orvi      (viewer)       the viewer, its help file, q8l, desktop integration, manual pages
#   libq82-1    (library)      libq82.so.1, named after its soname
#   libq82-dev  (development)  header, libq82.so, pkg-config and CMake files, q82-dump
# Their library dependencies are computed by dpkg-shlibdeps. Each carries the
# licence and the changelog in /usr/share/doc/<package>.
set(Q8_PACKAGE_MAINTAINER "Q8Orvi Applications <packages@example.org>"
  CACHE STRING "Maintainer field of the Debian packages")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME q8orvi)
set(CPACK_PACKAGE_VENDOR "Q8Orvi Applications")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# All three are built from one source; its name heads the changelog entries.
set(CPACK_DEBIAN_PACKAGE_SOURCE q8orvi)
set(CPACK_PACKAGE_CONTACT ${Q8_PACKAGE_MAINTAINER})
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git" "/build/")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL viewer library development)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# q82-dump needs libq82.so.1 of this very build: found here, its dependency
# on the library package is stated below.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/q82)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

set(CPACK_DEBIAN_VIEWER_PACKAGE_NAME q8orvi)
set(CPACK_DEBIAN_VIEWER_PACKAGE_SECTION graphics)
# Off-screen drawing (q8l, thumbnails) goes through Mesa's EGL and software
# rasteriser, which no library link names; texts want a metric Arial.
set(CPACK_DEBIAN_VIEWER_PACKAGE_DEPENDS "libegl-mesa0, libgl1-mesa-dri")
set(CPACK_DEBIAN_VIEWER_PACKAGE_RECOMMENDS "fonts-liberation2, qt6-translations-l10n")
set(CPACK_COMPONENT_VIEWER_DESCRIPTION "viewer for Q8L 3D scenes
Q8Orvi shows Q8L scenes: triangle meshes with library materials and textures,
lamps, a background picture, and lines, arcs and texts as drawing aids. Turn
the scene about a chosen centre, walk through it, zoom by a frame, place the
camera exactly and store named viewpoints.
.
The package also holds q8l, which prints a scene as JSON and renders it to PNG
without a display, and the thumbnailer that file managers use for scenes.")

set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME libq82-1)
# dpkg runs ldconfig once for all packages through its trigger. CPack writes
# maintainer scripts calling ldconfig for any library under /usr/lib; they go
# again once the package is built.
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/debian/library/triggers)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianDropLdconfigScripts.cmake)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
set(CPACK_COMPONENT_LIBRARY_DESCRIPTION "library for reading and patching Q8 record files
q82 walks record files (property header, model header, attribute table and
records) record by record, rewrites item identifiers in place, finds files in a
directory tree and writes monochrome preview bitmaps.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libq82-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION "library for Q8 record files - development files
The header q82.h, the libq82.so link, pkg-config and CMake package files for
building against libq82, and q82-dump, which prints a record file's records as
JSON lines.")

# --- /usr/share/doc/<package>: copyright and changelog ----------------------
# The copyright file in Debian's machine-readable format, made from LICENSE.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE Q8_LICENSE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" _ "${Q8_LICENSE}")
set(Q8_COPYRIGHT "${CMAKE_MATCH_1}")
string(FIND "${Q8_LICENSE}" "Permission is hereby granted" Q8_LICENSE_START)
string(SUBSTRING "${Q8_LICENSE}" ${Q8_LICENSE_START} -1 Q8_LICENSE_TEXT)
string(STRIP "${Q8_LICENSE_TEXT}" Q8_LICENSE_TEXT)
# Continuation lines start with a space; an empty line is written " .".
string(REPLACE "\n\n" "\n.\n" Q8_LICENSE_TEXT "${Q8_LICENSE_TEXT}")
string(REPLACE "\n" "\n " Q8_LICENSE_TEXT "${Q8_LICENSE_TEXT}")
set(Q8_DEBIAN_DOCS ${PROJECT_BINARY_DIR}/debian)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in ${Q8_DEBIAN_DOCS}/copyright @ONLY)

# The changelog, from CHANGELOG.md in Debian's format, compressed reproducibly.
find_program(Q8_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${Q8_DEBIAN_DOCS}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/CHANGELOG.md -DOUT=${Q8_DEBIAN_DOCS}/changelog
    -DSOURCE=${CPACK_DEBIAN_PACKAGE_SOURCE} -DMAINTAINER=${Q8_PACKAGE_MAINTAINER}
    -P ${CMAKE_CURRENT_LIST_DIR}/DebianChangelog.cmake
  COMMAND ${Q8_GZIP} -9nf ${Q8_DEBIAN_DOCS}/changelog
  DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${CMAKE_CURRENT_LIST_DIR}/DebianChangelog.cmake VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${Q8_DEBIAN_DOCS}/changelog.gz)

foreach(component IN ITEMS VIEWER LIBRARY DEVELOPMENT)
  string(TOLOWER ${component} name)
  install(FILES ${Q8_DEBIAN_DOCS}/copyright ${Q8_DEBIAN_DOCS}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_DEBIAN_${component}_PACKAGE_NAME} COMPONENT ${name})
endforeach()

include(CPack)
cpack_add_component(viewer)
cpack_add_component(library)
cpack_add_component(development DEPENDS library)
