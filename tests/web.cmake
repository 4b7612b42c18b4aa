# The web build and its tests in headless Chromium (ctest -L web). The build is a fixture of its
# own: it compiles a whole tree, so it runs alone.
set(WEB_TESTS_DIR ${CMAKE_CURRENT_SOURCE_DIR}/web)
set(WEB_NODE_MODULES ${CMAKE_BINARY_DIR}/web-test/node_modules)

# The same game over the fake platform natively, for the replay comparison.
add_executable(web_replay_native ${WEB_TESTS_DIR}/replay_native.cpp)
target_include_directories(web_replay_native PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(web_replay_native PRIVATE -Wl,--start-group punyura_game platform_fake -Wl,--end-group)

add_test(NAME web.build COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/build_web.sh ${CMAKE_BINARY_DIR})
set_tests_properties(web.build PROPERTIES FIXTURES_SETUP web_build RUN_SERIAL TRUE TIMEOUT 900 LABELS web)

# playwright-core from npm into the build tree, as the committed lock file pins it; no browser
# is downloaded: the tests drive /usr/bin/chromium.
add_test(NAME web.playwright COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/web_test_setup.sh ${CMAKE_BINARY_DIR}/web-test)
set_tests_properties(web.playwright PROPERTIES FIXTURES_SETUP web_playwright TIMEOUT 300 LABELS web)
# The pins above run on the Node.js Debian 12 ships, which a fresh machine has: a newer pin that
# leaves it behind fails here, before any browser test.
add_test(NAME web.node_engines COMMAND node --test ${WEB_TESTS_DIR}/node_engines.test.js)
set_tests_properties(web.node_engines PROPERTIES TIMEOUT 60 LABELS web)

file(GLOB GAME_TEXT_FILES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/game/*.h ${CMAKE_SOURCE_DIR}/render/*.cpp ${CMAKE_SOURCE_DIR}/render/*.h)
set(WEB_FONT_FOLDER ${CMAKE_BINARY_DIR}/wasm/platform/web/pack/font)
add_test(NAME web.font_covers_texts
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/web/font_subset.py check
          ${WEB_FONT_FOLDER}/punyura-gothic.ttf ${GAME_TEXT_FILES})
set_tests_properties(web.font_covers_texts PROPERTIES FIXTURES_REQUIRED web_build TIMEOUT 60 LABELS web)
# The cut-down face as its licence asks: no name of the original in its name table, the licence
# and the note on the original beside it in the module's files and in the page's folder.
add_test(NAME web.font_is_renamed_and_licensed
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/web/font_subset.py check-shipped
          ${WEB_FONT_FOLDER} ${CMAKE_BINARY_DIR}/web/font)
set_tests_properties(web.font_is_renamed_and_licensed PROPERTIES FIXTURES_REQUIRED web_build TIMEOUT 60 LABELS web)

set(WEB_TEST_ENVIRONMENT
  "NODE_PATH=${WEB_NODE_MODULES}" "PUNYURA_WEB=${CMAKE_BINARY_DIR}/web" "PUNYURA_DIST=${PUNYURA_DIST}"
  "PUNYURA_REPLAY_NATIVE=$<TARGET_FILE:web_replay_native>" "SDL_AUDIODRIVER=dummy"
  "PUNYURA_WEB_ARTIFACTS=${CMAKE_CURRENT_BINARY_DIR}/web-artifacts")
# The suites that need only the browser once more, on the nodejs and chromium of a clean Debian 12
# root (tests/package/web_under_debian_node.sh): as root and with Debian's mirror, as the package
# tests are, and labelled with them. same_frame also needs the desktop game under an X server.
add_test(NAME package.WebOnDebiansNode
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/web_under_debian_node.sh ${CMAKE_CURRENT_BINARY_DIR}/web-on-debian
          ${WEB_TESTS_DIR}/page.test.js ${WEB_TESTS_DIR}/replay.test.js)
set_tests_properties(package.WebOnDebiansNode PROPERTIES
  FIXTURES_REQUIRED "web_build;web_playwright" ENVIRONMENT "${WEB_TEST_ENVIRONMENT}"
  RUN_SERIAL TRUE TIMEOUT 1200 LABELS package)
foreach(suite page phone load same_frame replay)
  add_test(NAME web.${suite} COMMAND node --test ${WEB_TESTS_DIR}/${suite}.test.js)
  set_tests_properties(web.${suite} PROPERTIES
    FIXTURES_REQUIRED "web_build;web_playwright" ENVIRONMENT "${WEB_TEST_ENVIRONMENT}"
    TIMEOUT 300 LABELS web)
endforeach()
# The title's time on an emulated slow line is the page's own, not that of the tests beside it.
set_tests_properties(web.load PROPERTIES RUN_SERIAL TRUE)
