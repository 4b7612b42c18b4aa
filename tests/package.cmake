# The Debian package: built as make package builds it, checked by lintian, desktop-file-validate and appstreamcli, its versions compared, then installed and played in a clean Debian root.
if(NOT TARGET e2e_driver)
  return()
endif()

add_executable(package_player ${CMAKE_CURRENT_SOURCE_DIR}/e2e/e2e_fixture.cpp
                              ${CMAKE_CURRENT_SOURCE_DIR}/package/test_installed_game.cpp)
target_link_libraries(package_player PRIVATE e2e_driver GTest::gtest_main)

set(PACKAGE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/package)
set(PACKAGE_WORK ${CMAKE_CURRENT_BINARY_DIR}/package-test)

# Builds a whole tree: alone, so that no test with a deadline runs beside it.
add_test(NAME package.Build COMMAND bash ${PACKAGE_DIR}/build_packages.sh ${PACKAGE_WORK})
set_tests_properties(package.Build PROPERTIES
  FIXTURES_SETUP punyura_debs RUN_SERIAL TRUE TIMEOUT 1200 LABELS package)

add_test(NAME package.Lintian
         COMMAND bash ${PACKAGE_DIR}/check_package.sh lintian ${PACKAGE_WORK}/first)
add_test(NAME package.MenuEntry
         COMMAND bash ${PACKAGE_DIR}/check_package.sh menu ${PACKAGE_WORK}/first)
add_test(NAME package.Metainfo
         COMMAND bash ${PACKAGE_DIR}/check_package.sh metainfo ${PACKAGE_WORK}/first)
add_test(NAME package.Versions
         COMMAND bash ${PACKAGE_DIR}/check_package.sh versions ${PACKAGE_WORK}/first ${PROJECT_VERSION})
set_tests_properties(package.Lintian package.MenuEntry package.Metainfo package.Versions PROPERTIES
  FIXTURES_REQUIRED punyura_debs TIMEOUT 300 LABELS package)

# Downloads and unpacks a Debian root and plays in it: alone, with a deadline of its own.
# Display numbers clear of the end-to-end tests' (200 to 720).
add_test(NAME package.InstallPlayUpgradeRemove
         COMMAND bash ${PACKAGE_DIR}/install_test.sh ${PACKAGE_WORK} $<TARGET_FILE:package_player> 800)
set_tests_properties(package.InstallPlayUpgradeRemove PROPERTIES
  FIXTURES_REQUIRED punyura_debs RUN_SERIAL TRUE TIMEOUT 2400 LABELS package
  FAIL_REGULAR_EXPRESSION "\\[  PASSED  \\] 0 tests")
