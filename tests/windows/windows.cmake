# The Windows build under Wine (ctest -L windows): the cross-build, the release's files, and the
# real punyura.exe and its installer played in Xvfb under openbox by the end-to-end driver. The
# build compiles a tree of its own, so it runs alone; the prefix is made once a run, and the cases
# take it one at a time (one wineserver, one named mutex).
find_program(WINE wine REQUIRED)          # Debian: wine, wine64 (bash scripts/setup.sh windows)
find_program(MINGW_OBJDUMP x86_64-w64-mingw32-objdump REQUIRED)  # Debian: g++-mingw-w64-x86-64-posix
set(WINDOWS_TESTS_DIR ${CMAKE_CURRENT_SOURCE_DIR}/windows)
set(WINDOWS_OUT ${CMAKE_BINARY_DIR}/windows)
set(WINDOWS_STAGE ${WINDOWS_OUT}/punyura)
set(WINDOWS_TEST_ROOT ${CMAKE_CURRENT_BINARY_DIR}/windows-test)

add_test(NAME windows.build COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/build_windows.sh ${CMAKE_BINARY_DIR})
set_tests_properties(windows.build PROPERTIES FIXTURES_SETUP windows_build RUN_SERIAL TRUE TIMEOUT 900
                                              LABELS windows)

set(WINDOWS_WINE_ENVIRONMENT
  "WINEPREFIX=${WINDOWS_TEST_ROOT}/prefix" "WINEDEBUG=-all"
  # No Mono or Gecko to offer, and no crash dialog or menu entries on the test machine.
  "WINEDLLOVERRIDES=mscoree,mshtml=;winedbg.exe,winemenubuilder.exe=d"
  "LC_ALL=C.UTF-8")

# The release as a player downloads it: what the zip holds, the program's imports and version,
# and its two options answered under Wine.
add_test(NAME windows.release
  COMMAND bash ${WINDOWS_TESTS_DIR}/release_test.sh ${WINDOWS_OUT} ${PUNYURA_VERSION} ${MINGW_OBJDUMP})
set_tests_properties(windows.release PROPERTIES FIXTURES_REQUIRED "windows_build;windows_prefix"
  RESOURCE_LOCK wine_prefix ENVIRONMENT "${WINDOWS_WINE_ENVIRONMENT}" TIMEOUT 120 LABELS windows)

add_test(NAME windows.prefix
  COMMAND bash ${WINDOWS_TESTS_DIR}/make_prefix.sh ${WINDOWS_TEST_ROOT}/prefix ${WINDOWS_TEST_ROOT}/launcher
          ${WINDOWS_STAGE})
set_tests_properties(windows.prefix PROPERTIES FIXTURES_SETUP windows_prefix FIXTURES_REQUIRED windows_build
  RESOURCE_LOCK wine_prefix ENVIRONMENT "${WINDOWS_WINE_ENVIRONMENT}" TIMEOUT 180 LABELS windows)
# 700 MB of prefix go when the run is over.
add_test(NAME windows.prefix_removed COMMAND ${CMAKE_COMMAND} -E rm -rf ${WINDOWS_TEST_ROOT}/prefix)
set_tests_properties(windows.prefix_removed PROPERTIES FIXTURES_CLEANUP windows_prefix
  RESOURCE_LOCK wine_prefix LABELS windows)

add_executable(windows_tests ${WINDOWS_TESTS_DIR}/windows_fixture.cpp ${WINDOWS_TESTS_DIR}/test_windows_game.cpp
  ${WINDOWS_TESTS_DIR}/test_installer.cpp ${WINDOWS_TESTS_DIR}/test_sound.cpp ${E2E_DIR}/e2e_fixture.cpp)
target_include_directories(windows_tests PRIVATE ${WINDOWS_TESTS_DIR})
# The sound case decodes the music with the mixer's own readers, natively.
target_link_libraries(windows_tests PRIVATE e2e_driver platform_sound_files GTest::gtest_main)

set(PUNYURA_WINDOWS_CASES
  WindowsWindow.ShowsTheLinuxBuildsTitleFramePixelForPixel
  WindowsWindow.PlaysAWholeGameAndKeepsItsScoreBesideTheProgram
  WindowsWindow.ASecondCopyCallsUpTheFirstAndTheCloseButtonEndsItWithZero
  WindowsWindow.AScriptedGameEndsInTheRecordOfTheNativeBuild
  WindowsWindow.GoesFullScreenAndBackWithThePointerMappedOntoThePlayfield
  WindowsSound.PlaysTheMusicAsTheMixerDoes
  Installer.InstallsSilentlyPlaysFromTheStartMenuAndUninstallsKeepingTheScore)
set(windows_display 600)
foreach(case IN LISTS PUNYURA_WINDOWS_CASES)
  math(EXPR windows_display "${windows_display} + 10")
  add_test(NAME windows.${case}
    COMMAND ${XVFB_RUN} -a -n ${windows_display} -s "-screen 0 1024x768x24"
            $<TARGET_FILE:windows_tests> --gtest_filter=${case})
  set_tests_properties(windows.${case} PROPERTIES
    FIXTURES_REQUIRED "windows_build;windows_prefix" RESOURCE_LOCK wine_prefix
    ENVIRONMENT "${WINDOWS_WINE_ENVIRONMENT};PUNYURA_DIST=${WINDOWS_TEST_ROOT}/launcher;PUNYURA_WINDOWS_STAGE=${WINDOWS_STAGE};PUNYURA_LINUX_DIST=${PUNYURA_DIST};PUNYURA_REPLAY_NATIVE=$<TARGET_FILE:web_replay_native>;PUNYURA_CAPTURE_DESKTOP=${CMAKE_SOURCE_DIR}/tests/web/capture_desktop.sh;PUNYURA_E2E_ARTIFACTS=${CMAKE_CURRENT_BINARY_DIR}/windows-artifacts"
    TIMEOUT 180
    LABELS windows
    FAIL_REGULAR_EXPRESSION "\\[  PASSED  \\] 0 tests")
endforeach()

