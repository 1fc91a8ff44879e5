# SPDX-License-Identifier: MIT
# Fails when code outside the core includes a header private to it, or when a
# public header includes a private one (its users would reach that one too).
# Usage: cmake -DSOURCE_DIR=<repository root> -P CheckPublic.cmake
# The public headers are listed in viewer/PublicHeaders.cmake; a header
# "<layer>/Name.h" lies in viewer/<layer>/include/<layer>/Name.h.
cmake_minimum_required(VERSION 3.20)  # IN_LIST
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
set(VIEWER_DIR "${SOURCE_DIR}/viewer")
include("${VIEWER_DIR}/PublicHeaders.cmake")
set(CORE_FOLDERS platform math scene pictures materials formats render photo navigation view app)

# Whose includes must be public: the users' files and the public headers.
set(sources "")
foreach(user desktop tools)
  if(IS_DIRECTORY "${SOURCE_DIR}/${user}")
    file(GLOB_RECURSE found "${SOURCE_DIR}/${user}/*.h" "${SOURCE_DIR}/${user}/*.cpp")
    list(APPEND sources ${found})
  endif()
endforeach()
foreach(folder IN LISTS Q8_PUBLIC_FOLDERS)
  file(GLOB found "${VIEWER_DIR}/${folder}/include/${folder}/*.h")
  list(APPEND sources ${found})
endforeach()
set(missing "")
foreach(header IN LISTS Q8_PUBLIC_HEADERS)
  string(REGEX MATCH "^[^/]+" folder "${header}")
  if(EXISTS "${VIEWER_DIR}/${folder}/include/${header}")
    list(APPEND sources "${VIEWER_DIR}/${folder}/include/${header}")
  else()
    string(APPEND missing "\n  ${header}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "Public headers listed in viewer/PublicHeaders.cmake that do not exist:${missing}")
endif()

set(private "")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${line}")
    string(REGEX MATCH "^[^/]+" folder "${header}")
    if(NOT folder IN_LIST CORE_FOLDERS OR folder IN_LIST Q8_PUBLIC_FOLDERS OR header IN_LIST Q8_PUBLIC_HEADERS)
      continue()
    endif()
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
    string(APPEND private "\n  ${shown}: ${header}")
  endforeach()
endforeach()

if(private)
  message(FATAL_ERROR "Private core headers included outside the core or by public headers (public ones are listed in viewer/PublicHeaders.cmake):${private}")
endif()
