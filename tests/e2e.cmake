# End-to-end tests of the real punyura binary in PUNYURA_DIST, each case in a virtual X server of its own.
find_package(X11 REQUIRED)
if(NOT X11_Xtst_FOUND)
  message(FATAL_ERROR "The end-to-end tests need XTest (Debian: libxtst-dev)")
endif()
find_package(PkgConfig REQUIRED)
pkg_check_modules(E2E_PNG REQUIRED IMPORTED_TARGET sdl2 SDL2_image)
find_program(XVFB_RUN xvfb-run REQUIRED)

set(E2E_DIR ${CMAKE_CURRENT_SOURCE_DIR}/e2e)
add_library(e2e_driver STATIC
  ${E2E_DIR}/picture.cpp ${E2E_DIR}/x_driver.cpp ${E2E_DIR}/game_process.cpp
  ${E2E_DIR}/game_session.cpp ${E2E_DIR}/screens.cpp ${E2E_DIR}/desktop.cpp)
target_include_directories(e2e_driver PUBLIC ${E2E_DIR})
target_link_libraries(e2e_driver PUBLIC X11::X11 X11::Xtst PkgConfig::E2E_PNG)

add_executable(e2e_tests
  ${E2E_DIR}/e2e_fixture.cpp ${E2E_DIR}/test_window.cpp ${E2E_DIR}/test_whole_game.cpp
  ${E2E_DIR}/test_damaged_folder.cpp ${E2E_DIR}/test_high_score_file.cpp
  ${E2E_DIR}/test_inactive_window.cpp ${E2E_DIR}/test_music_heard.cpp ${E2E_DIR}/test_scaled_window.cpp)
target_link_libraries(e2e_tests PRIVATE e2e_driver GTest::gtest_main)

# Drives the game through its screens for scripts/screenshots.sh.
add_executable(e2e_screenshots ${E2E_DIR}/screenshot_tour.cpp)
target_link_libraries(e2e_screenshots PRIVATE e2e_driver)

# Every case gets its own X server: parallel runs (ctest -j) cannot see each other's windows or
# pointer. Each starts its search for a free display number elsewhere, so that two xvfb-run -a
# starting at the same moment do not both take the same one. A case missing from this list
# never runs: add new cases here.
set(PUNYURA_E2E_CASES
  GameWindow.OpensTitledAtItsSizeAndLeavesOnEscape
  GameWindow.RunsOneCopyAtATimeAndClosesWithStatusZero
  WholeGame.ThreeMissesLeadToTheResultAndBackToTheTitle
  WholeGame.HighScoreSurvivesAGameAndARestart
  DamagedFolder.NoPictureFolderStillPlaysWithTextsOnBlack
  DamagedFolder.BrokenPicturesAndSoundsAreDoneWithout
  DamagedFolder.NoFontOnTheMachineLeavesTheTextsOut
  HighScoreFile.ANewBestIsKeptWhenTheGameIsLeftWithEscape
  HighScoreFile.LeavingWithoutANewBestLeavesTheFileUntouched)
# The window at rest, a second copy calling it up (some start a window manager, openbox), and
# the music as the mixer plays it.
set(PUNYURA_E2E_WINDOW_CASES
  Disturbed/StandingStill.ShowsItsLastFrameAgainAtOnce/CoveredAndUncovered
  Disturbed/StandingStill.ShowsItsLastFrameAgainAtOnce/HiddenAndShownAgain
  WindowAtRest.MinimisedAndRestoredByTheWindowManagerPlaysOn
  PutAway/SecondCopy.BringsTheRunningCopyToTheFrontAndEndsAtOnce/CoveredWithoutWindowManager
  PutAway/SecondCopy.BringsTheRunningCopyToTheFrontAndEndsAtOnce/MinimisedUnderWindowManager
  WindowAtRest.SecondCopyLeavesAloneAWindowThatIsNotTheRunningCopys
  MusicHeard.LoopsWithoutAGapAndStandsStillWithTheWindow)
# The window scaled, on a 1920 x 1080 screen under openbox: fullscreen and back, resized, the
# pointer mapped; and at rest in fullscreen.
set(PUNYURA_E2E_LARGE_SCREEN_CASES
  ScaledWindow.FullscreenAndResizedShowTheHeldFrameScaledAndComeBack
  ScaledWindow.AimsChargesAndFiresAtTheSamePlayfieldPointAtAnySize)
set(PUNYURA_E2E_LARGE_SCREEN_WINDOW_CASES
  Disturbed/StandingStill.ShowsItsLastFrameAgainAtOnce/CoveredAndUncoveredInFullscreen
  PutAway/SecondCopy.BringsTheRunningCopyToTheFrontAndEndsAtOnce/FullscreenCoveredUnderWindowManager)
list(APPEND PUNYURA_E2E_WINDOW_CASES ${PUNYURA_E2E_LARGE_SCREEN_WINDOW_CASES})
list(APPEND PUNYURA_E2E_CASES ${PUNYURA_E2E_WINDOW_CASES} ${PUNYURA_E2E_LARGE_SCREEN_CASES})
list(APPEND PUNYURA_E2E_LARGE_SCREEN_CASES ${PUNYURA_E2E_LARGE_SCREEN_WINDOW_CASES})
set(E2E_ARTIFACTS ${CMAKE_CURRENT_BINARY_DIR}/e2e-artifacts)
set(e2e_display 200)
foreach(case IN LISTS PUNYURA_E2E_CASES)
  math(EXPR e2e_display "${e2e_display} + 20")
  set(e2e_screen 1024x768x24)
  if(case IN_LIST PUNYURA_E2E_LARGE_SCREEN_CASES)
    set(e2e_screen 1920x1080x24)
  endif()
  add_test(NAME e2e.${case}
    COMMAND ${XVFB_RUN} -a -n ${e2e_display} -s "-screen 0 ${e2e_screen}"
            $<TARGET_FILE:e2e_tests> --gtest_filter=${case})
  set_tests_properties(e2e.${case} PROPERTIES
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;PUNYURA_DIST=${PUNYURA_DIST};PUNYURA_E2E_ARTIFACTS=${E2E_ARTIFACTS}"
    TIMEOUT 120
    LABELS e2e
    # A filter that matches nothing, or a skipped case, passes zero tests: that is a failure here.
    FAIL_REGULAR_EXPRESSION "\\[  PASSED  \\] 0 tests")
endforeach()
foreach(case IN LISTS PUNYURA_E2E_WINDOW_CASES)
  set_tests_properties(e2e.${case} PROPERTIES LABELS "e2e;window")
endforeach()
