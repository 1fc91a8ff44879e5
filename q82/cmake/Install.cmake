# SPDX-License-Identifier: MIT
# Installs libq82.so and q82.h with a pkg-config file and a CMake package config.
# Two components, one package each: "library" holds what programs load
# (libq82.so.1), "development" what builds against it, and the dump tool.
include(CMakePackageConfigHelpers)

install(TARGETS q82 EXPORT q82Targets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library NAMELINK_COMPONENT development
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES include/q82.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development)
install(TARGETS q82-dump RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT development)

set(Q82_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/q82)
install(EXPORT q82Targets NAMESPACE q82:: DESTINATION ${Q82_CMAKE_DIR} COMPONENT development)
configure_package_config_file(cmake/q82Config.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/q82Config.cmake
  INSTALL_DESTINATION ${Q82_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/q82ConfigVersion.cmake
  VERSION ${Q82_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/q82Config.cmake ${CMAKE_CURRENT_BINARY_DIR}/q82ConfigVersion.cmake
  DESTINATION ${Q82_CMAKE_DIR} COMPONENT development)

# Relocatable: the prefix is found from where the .pc file is installed.
file(RELATIVE_PATH Q82_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" Q82_PC_TO_PREFIX "${Q82_PC_TO_PREFIX}")
configure_file(cmake/q82.pc.in ${CMAKE_CURRENT_BINARY_DIR}/q82.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/q82.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)
