# Debian packages, one per install component (scripts/package builds them):
#   q8orvi      (viewer)       the viewer, q8l, desktop integration, manual pages
#   libq82      (library)      libq82.so.1
#   libq82-dev  (development)  header, libq82.so, pkg-config and CMake files, q82-dump
# Their library dependencies are computed by dpkg-shlibdeps.
set(Q8_PACKAGE_MAINTAINER "Q8Orvi Applications <packages@example.org>"
  CACHE STRING "Maintainer field of the Debian packages")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME q8orvi)
set(CPACK_PACKAGE_VENDOR "Q8Orvi Applications")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${Q8_PACKAGE_MAINTAINER})
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\.git" "/build/")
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

set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME libq82)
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

include(CPack)
cpack_add_component(viewer)
cpack_add_component(library)
cpack_add_component(development DEPENDS library)
