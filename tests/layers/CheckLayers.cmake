# SPDX-License-Identifier: MIT
# Fails when a source of the core includes a header of a higher layer.
# Usage: cmake -DVIEWER_DIR=<dir holding the core's folders> -P CheckLayers.cmake
#
# A folder's rank is its place in this list; a file may include headers of
# its own folder or of folders ranked below it.
set(LAYERS platform math scene pictures materials formats render photo navigation view app)

get_filename_component(VIEWER_DIR "${VIEWER_DIR}" ABSOLUTE)
file(GLOB_RECURSE sources RELATIVE "${VIEWER_DIR}" "${VIEWER_DIR}/*.h" "${VIEWER_DIR}/*.cpp")
if(NOT sources)
  message(FATAL_ERROR "No core sources under '${VIEWER_DIR}'")
endif()
set(climbs "")
foreach(source IN LISTS sources)
  string(REGEX MATCH "^[^/]+" folder "${source}")
  if(folder STREQUAL source)
    continue()  # files beside the folders (none today) belong to no layer
  endif()
  list(FIND LAYERS "${folder}" rank)
  if(rank EQUAL -1)
    string(APPEND climbs "\n  ${source}: folder '${folder}' has no place among the layers")
    continue()
  endif()
  file(STRINGS "${VIEWER_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[^\"]*\"([^\"/]+)/.*$" "\\1" target "${line}")
    list(FIND LAYERS "${target}" targetRank)
    if(targetRank GREATER rank)
      string(STRIP "${line}" line)
      string(APPEND climbs "\n  ${source} (${folder}): ${line}")
    endif()
  endforeach()
endforeach()

if(climbs)
  list(JOIN LAYERS " < " order)
  message(FATAL_ERROR "Includes climbing the layers (${order}):${climbs}")
endif()
