# Tests of the drawing core on plain memory: its pixel maths and spans, and its drawing through the
# platform calls over a backend of pictures and glyphs made in memory.
add_executable(drawing_tests
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/test_drawing.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/test_spans.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/test_raster.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/test_frames.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/memory_backend.cpp
  ${CMAKE_SOURCE_DIR}/platform/text_format.cpp ${CMAKE_SOURCE_DIR}/platform/colour.cpp)
target_include_directories(drawing_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/platform)
target_link_libraries(drawing_tests PRIVATE platform_soft GTest::gtest_main)
gtest_discover_tests(drawing_tests DISCOVERY_TIMEOUT 30 PROPERTIES LABELS drawing TIMEOUT 120)

# What the SDL backend adds to the core (PNG decoding, the machine's font, the window showing the
# frame): the real backend on SDL's dummy video driver.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PLATFORM_TEST_SDL REQUIRED IMPORTED_TARGET sdl2 SDL2_image)
add_executable(sdl_backend_tests
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/test_sdl_backend.cpp
  ${CMAKE_SOURCE_DIR}/platform/text_format.cpp ${CMAKE_SOURCE_DIR}/platform/colour.cpp)
target_link_libraries(sdl_backend_tests PRIVATE platform_sdl PkgConfig::PLATFORM_TEST_SDL GTest::gtest_main)
# Each case in a process of its own; each process keeps its log and lock in a folder of its own,
# and takes SDL's dummy video and audio drivers unless told otherwise.
gtest_discover_tests(sdl_backend_tests DISCOVERY_TIMEOUT 30 PROPERTIES TIMEOUT 120 LABELS drawing)
# The same window through an OpenGL renderer (Mesa's, which Xvfb brings), where the frame's
# changed parts are copied into the texture instead of drawn in it.
find_program(XVFB_RUN xvfb-run REQUIRED)
add_test(NAME SdlBackend.TheWindowShowsEveryPixelOfEachFrameTheCoreDrew.OpenGl
  COMMAND ${XVFB_RUN} -a -n 860 -s "-screen 0 1024x768x24"
          $<TARGET_FILE:sdl_backend_tests> --gtest_filter=SdlBackend.TheWindowShows*)
set_tests_properties(SdlBackend.TheWindowShowsEveryPixelOfEachFrameTheCoreDrew.OpenGl PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=x11;SDL_RENDER_DRIVER=opengl;SDL_AUDIODRIVER=dummy" TIMEOUT 120
  LABELS drawing FAIL_REGULAR_EXPRESSION "\\[  PASSED  \\] 0 tests")

# The core has no platform type in it: it must build for the browser as it is, with Debian's
# Emscripten (bash scripts/setup.sh web), with its SSE2 paths as WebAssembly SIMD and without.
find_program(EMXX em++)
if(EMXX)
  file(GLOB CORE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/soft/*.cpp)
  foreach(simd IN ITEMS "-msimd128;-msse2" "-mno-simd128")
    list(GET simd 0 name)
    add_test(NAME drawing_core_compiles_with_emscripten${name}
      COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
              ${EMXX} -O2 ${simd} -std=c++20 -Wall -Wextra -Werror -I${CMAKE_SOURCE_DIR}
              -fsyntax-only ${CORE_SOURCES})
    set_tests_properties(drawing_core_compiles_with_emscripten${name} PROPERTIES LABELS "drawing;web" TIMEOUT 300)
  endforeach()
endif()

# The one-copy lock between many copies at once, in processes of their own.
add_executable(lock_tests ${CMAKE_CURRENT_SOURCE_DIR}/platform/test_lock.cpp)
target_link_libraries(lock_tests PRIVATE platform_sdl PkgConfig::PLATFORM_TEST_SDL GTest::gtest_main)
gtest_discover_tests(lock_tests DISCOVERY_TIMEOUT 30 PROPERTIES TIMEOUT 120 LABELS lock)
