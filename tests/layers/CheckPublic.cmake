# SPDX-License-Identifier: MIT
# Fails when code outside the core includes a header private to it.
# Usage: cmake -DSOURCE_DIR=<repository root> -P CheckPublic.cmake
# The public headers are listed in viewer/PublicHeaders.cmake (of SOURCE_DIR
# unless PUBLIC_LIST names another list); desktop/ and tools/ are checked.
cmake_minimum_required(VERSION 3.20)  # IN_LIST
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
if(NOT PUBLIC_LIST)
  set(PUBLIC_LIST "${SOURCE_DIR}/viewer/PublicHeaders.cmake")
endif()
include("${PUBLIC_LIST}")
set(CORE_FOLDERS platform math scene pictures materials render photo navigation view app)

set(sources "")
foreach(user desktop tools)
  if(IS_DIRECTORY "${SOURCE_DIR}/${user}")
    file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${user}/*.h" "${SOURCE_DIR}/${user}/*.cpp")
    list(APPEND sources ${found})
  endif()
endforeach()

set(private "")
foreach(source IN LISTS sources)
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${line}")
    string(REGEX MATCH "^[^/]+" folder "${header}")
    if(NOT folder IN_LIST CORE_FOLDERS OR folder IN_LIST Q8_PUBLIC_FOLDERS OR header IN_LIST Q8_PUBLIC_HEADERS)
      continue()
    endif()
    string(APPEND private "\n  ${source}: ${header}")
  endforeach()
endforeach()

if(private)
  message(FATAL_ERROR "Private core headers included outside the core (public ones are listed in viewer/PublicHeaders.cmake):${private}")
endif()
