# SPDX-License-Identifier: MIT
# Turns CHANGELOG.md into a Debian changelog (native package):
#   cmake -DIN=CHANGELOG.md -DOUT=changelog -DSOURCE=<package>
#         -DMAINTAINER="Name <mail>" -P DebianChangelog.cmake
# A release is a heading "## <version> - <YYYY-MM-DD>", its items "- " lines
# continued by lines indented two spaces; everything before the first release
# is the file's own introduction.
file(STRINGS ${IN} lines ENCODING UTF-8)

# "Sun, 13 Dec 2026 12:00:00 +0000" for YYYY-MM-DD: Debian wants the weekday,
# which Sakamoto's method gives without asking the system's clock.
function(debian_date iso out)
  string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" _ "${iso}")
  if(NOT CMAKE_MATCH_0)
    message(FATAL_ERROR "${IN}: the date '${iso}' is not YYYY-MM-DD")
  endif()
  math(EXPR y "${CMAKE_MATCH_1}")
  math(EXPR m "${CMAKE_MATCH_2}")
  math(EXPR d "${CMAKE_MATCH_3}")
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR i "${m} - 1")
  list(GET offsets ${i} offset)
  set(year ${y})
  if(m LESS 3)
    math(EXPR year "${y} - 1")
  endif()
  math(EXPR weekday "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${d}) % 7")
  set(days Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET days ${weekday} day)
  list(GET months ${i} month)
  set(${out} "${day}, ${CMAKE_MATCH_3} ${month} ${CMAKE_MATCH_1} 12:00:00 +0000" PARENT_SCOPE)
endfunction()

set(text "")
set(trailer "")
foreach(line IN LISTS lines)
  if(line MATCHES "^## ([^ ]+) - (.+)$")
    debian_date("${CMAKE_MATCH_2}" date)
    string(APPEND text "${trailer}${SOURCE} (${CMAKE_MATCH_1}) unstable; urgency=medium\n\n")
    set(trailer "\n -- ${MAINTAINER}  ${date}\n\n")
  elseif(trailer STREQUAL "")
    # The introduction before the first release.
  elseif(line MATCHES "^- (.+)$")
    string(APPEND text "  * ${CMAKE_MATCH_1}\n")
  elseif(line MATCHES "^  ([^ ].*)$")
    string(APPEND text "    ${CMAKE_MATCH_1}\n")
  elseif(NOT line STREQUAL "")
    message(FATAL_ERROR "${IN}: a release holds only '- ' items and their indented lines, not '${line}'")
  endif()
endforeach()
if(trailer STREQUAL "")
  message(FATAL_ERROR "${IN}: no release heading '## <version> - <YYYY-MM-DD>'")
endif()
string(REGEX REPLACE "\n\n$" "\n" trailer "${trailer}")
file(WRITE ${OUT} "${text}${trailer}")
