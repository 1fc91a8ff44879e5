# SPDX-License-Identifier: MIT
# Runs the program with each command line of the table below and checks its
# exit code, standard output and standard error. -DPROGRAM= names the
# program, -DVERSION= the version it must report.
# Without any display: the answers must come before a window could be made.
set(no_display ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM)
set(offscreen ${CMAKE_COMMAND} -E env --unset=DISPLAY QT_QPA_PLATFORM=offscreen)
set(failures 0)

# check(<name> <exit code> <stdout regex> <stderr regex> <command...>)
function(check name code out err)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr
                  TIMEOUT 60)
  if(NOT result STREQUAL code OR NOT stdout MATCHES "${out}" OR NOT stderr MATCHES "${err}")
    message(SEND_ERROR "${name}: exit ${result} (wanted ${code})\nstdout: [${stdout}]\nstderr: [${stderr}]")
  endif()
endfunction()

set(usage "Usage: [^\n]*Q8Orvi \\[options\\] \\[SCENE\\.q8l\\.\\.\\.\\]\n.*--help.*--version")
check("--version" 0 "^Q8Orvi ${VERSION}\n$" "^$" ${no_display} ${PROGRAM} --version)
check("-v" 0 "^Q8Orvi ${VERSION}\n$" "^$" ${no_display} ${PROGRAM} -v)
check("--help" 0 "^${usage}" "^$" ${no_display} ${PROGRAM} --help)
check("-h after a scene" 0 "^${usage}" "^$" ${no_display} ${PROGRAM} scene.q8l -h)
check("Qt's option before --version" 0 "^Q8Orvi ${VERSION}\n$" "^$"
      ${offscreen} ${PROGRAM} -platform offscreen --version)
check("unknown option" 2 "^$" "Unknown option 'frobnicate'.*${usage}" ${offscreen} ${PROGRAM} --frobnicate scene.q8l)
check("unknown option after Qt's" 2 "^$" "Unknown option 'x'.*${usage}" ${offscreen} ${PROGRAM} -platform offscreen -x)
