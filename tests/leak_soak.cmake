# Twenty games in one run of the real binary: a build with LeakSanitizer checked at the close, and the regular build's memory.
if(NOT TARGET e2e_driver OR PUNYURA_SANITIZE)
  return()
endif()

add_executable(twenty_games_tests ${CMAKE_CURRENT_SOURCE_DIR}/e2e/e2e_fixture.cpp
                                  ${CMAKE_CURRENT_SOURCE_DIR}/e2e/test_twenty_games.cpp)
target_link_libraries(twenty_games_tests PRIVATE e2e_driver GTest::gtest_main)

# Display numbers start well clear of e2e.cmake's (220 and up, in steps of 20).
set(TWENTY_GAMES_ENVIRONMENT
    "SDL_AUDIODRIVER=dummy;PUNYURA_E2E_ARTIFACTS=${CMAKE_CURRENT_BINARY_DIR}/twenty-games-artifacts")

# The sanitized game is built in a folder of its own; it plays with this build's pictures and sounds.
add_test(NAME soak.TwentyGamesLeaveNoLeak
         COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/leak_soak.sh ${CMAKE_SOURCE_DIR}
                 ${CMAKE_BINARY_DIR}/leak ${PUNYURA_DIST} $<TARGET_FILE:twenty_games_tests> 700)
# Builds a whole sanitized tree and plays it slowly: alone, so that no test with a deadline runs
# beside it and it meets its own.
set_tests_properties(soak.TwentyGamesLeaveNoLeak PROPERTIES
  ENVIRONMENT "${TWENTY_GAMES_ENVIRONMENT}"
  RUN_SERIAL TRUE
  TIMEOUT 600
  LABELS "soak;e2e"
  FAIL_REGULAR_EXPRESSION "\\[  PASSED  \\] 0 tests")

add_test(NAME soak.TwentyGamesKeepTheirMemory
  COMMAND ${XVFB_RUN} -a -n 720 -s "-screen 0 1024x768x24"
          $<TARGET_FILE:twenty_games_tests> --gtest_filter=TwentyGames.KeepTheirMemory)
set_tests_properties(soak.TwentyGamesKeepTheirMemory PROPERTIES
  ENVIRONMENT "${TWENTY_GAMES_ENVIRONMENT};PUNYURA_DIST=${PUNYURA_DIST}"
  TIMEOUT 300
  LABELS "soak;e2e"
  FAIL_REGULAR_EXPRESSION "\\[  PASSED  \\] 0 tests")
