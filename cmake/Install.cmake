# SPDX-License-Identifier: MIT
# Installs the viewer, its help file, the desktop integration and the manual
# pages (component "viewer", package q8orvi). Included at the end of the
# top-level list, after the targets it names exist; q8l and q82 install
# themselves.

# The help file is data: an installed viewer finds it in ../share/q8orvi from
# its own folder, so the program and its data stay in bin and share.
if(TARGET Q8Orvi)
  install(TARGETS Q8Orvi RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT viewer)
  install(FILES $<TARGET_FILE_DIR:Q8Orvi>/Q8Orvi.qch DESTINATION ${CMAKE_INSTALL_DATADIR}/q8orvi COMPONENT viewer)
endif()

add_subdirectory(${PROJECT_SOURCE_DIR}/desktop/packaging ${PROJECT_BINARY_DIR}/desktop/packaging)
add_subdirectory(${PROJECT_SOURCE_DIR}/docs/man ${PROJECT_BINARY_DIR}/docs/man)
