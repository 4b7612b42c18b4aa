# Tests of the drawing core on plain memory: its pixel maths and spans, and its drawing through the
# platform calls over a backend of pictures and glyphs made in memory.
add_executable(drawing_tests
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/test_drawing.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/test_spans.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/test_raster.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/test_frames.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/test_viewport.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/test_scale_frame.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/memory_backend.cpp
  ${CMAKE_SOURCE_DIR}/platform/text_format.cpp ${CMAKE_SOURCE_DIR}/platform/colour.cpp)
target_include_directories(drawing_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/platform)
target_link_libraries(drawing_tests PRIVATE platform_soft platform_plain GTest::gtest_main)
gtest_discover_tests(drawing_tests DISCOVERY_TIMEOUT 30 PROPERTIES LABELS drawing TIMEOUT 120)

# The face every backend draws its texts from, read a glyph at a time: over the machine's
# IPAGothic and DejaVu Sans (whose accented letters are composite glyphs) and damaged copies.
add_executable(face_file_tests ${CMAKE_CURRENT_SOURCE_DIR}/platform/test_face_file.cpp
  ${CMAKE_SOURCE_DIR}/platform/common/face_file.cpp)
target_include_directories(face_file_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_include_directories(face_file_tests SYSTEM PRIVATE ${PUNYURA_STB})
target_link_libraries(face_file_tests PRIVATE GTest::gtest_main)
gtest_discover_tests(face_file_tests DISCOVERY_TIMEOUT 30 PROPERTIES LABELS drawing TIMEOUT 120)

# What the SDL backend adds to the core (PNG decoding, the machine's font, the window showing the
# frame): the real backend on SDL's dummy video driver, with the decoders every backend shares.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PLATFORM_TEST_SDL REQUIRED IMPORTED_TARGET sdl2)
add_executable(sdl_backend_tests
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/test_sdl_backend.cpp
  ${CMAKE_SOURCE_DIR}/platform/text_format.cpp ${CMAKE_SOURCE_DIR}/platform/colour.cpp)
target_link_libraries(sdl_backend_tests PRIVATE platform_sdl PkgConfig::PLATFORM_TEST_SDL GTest::gtest_main)
# Each case in a process of its own; each process keeps its log and lock in a folder of its own,
# and takes SDL's dummy video and audio drivers unless told otherwise.
gtest_discover_tests(sdl_backend_tests DISCOVERY_TIMEOUT 30 PROPERTIES TIMEOUT 120 LABELS drawing)
# The same window through an OpenGL renderer (Mesa's, which Xvfb brings): the frame's changed
# parts go into a texture the GL driver holds, not one in plain memory.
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

# The game, its drawing and the platform headers they include are plain ISO C++, so that they
# build on any platform's compiler: natively with GCC's pedantic errors, and for the browser with
# Emscripten's clang over its C library's POSIX names alone (no M_PI, nothing BSD or GNU adds).
file(GLOB PORTABLE_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/render/*.cpp ${CMAKE_SOURCE_DIR}/platform/*.cpp)
set(PORTABLE_FLAGS -std=c++20 -pedantic-errors -Wall -Wextra -Werror -I${CMAKE_SOURCE_DIR} -fsyntax-only)
add_test(NAME game_compiles_as_iso_cpp COMMAND ${CMAKE_CXX_COMPILER} ${PORTABLE_FLAGS} ${PORTABLE_SOURCES})
set_tests_properties(game_compiles_as_iso_cpp PROPERTIES LABELS portable TIMEOUT 300)
if(EMXX)
  add_test(NAME game_compiles_with_emscripten
    COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
            ${EMXX} -U_GNU_SOURCE -D_POSIX_C_SOURCE=200809L ${PORTABLE_FLAGS} ${PORTABLE_SOURCES})
  set_tests_properties(game_compiles_with_emscripten PROPERTIES LABELS "portable;web" TIMEOUT 300)
endif()
# What these compilers take without a word but others refuse: attributes, builtins and inline
# assembly, pragmas but "once", and headers that are not C++'s own (unistd.h). The one attribute
# the game has, PUNYURA_PRINTF, is defined in platform/system.h with its fallback.
file(GLOB PORTABLE_FILES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/game/*.h ${CMAKE_SOURCE_DIR}/render/*.cpp
  ${CMAKE_SOURCE_DIR}/render/*.h ${CMAKE_SOURCE_DIR}/platform/*.cpp ${CMAKE_SOURCE_DIR}/platform/*.h)
set(EXTENSION_PATTERN
  "__attribute__|__builtin_|__declspec|__extension__|__typeof__|\\btypeof\\b|\\basm\\b|__asm"
  "|^\\s*#\\s*pragma\\s+(?!once\\b)|^\\s*#\\s*include_next|^\\s*#\\s*include\\s*<[^>]*\\.h>")
string(JOIN "" EXTENSION_PATTERN ${EXTENSION_PATTERN})
add_test(NAME game_uses_no_compiler_extension
  COMMAND bash -c "! grep -nP \"$0\" \"$@\" | grep -v ':#define PUNYURA_PRINTF'" ${EXTENSION_PATTERN} ${PORTABLE_FILES})
set_tests_properties(game_uses_no_compiler_extension PROPERTIES LABELS portable TIMEOUT 60)
# The one-copy lock between many copies at once, in processes of their own.
add_executable(lock_tests ${CMAKE_CURRENT_SOURCE_DIR}/platform/test_lock.cpp)
# The lock is POSIX's; the log its lines go to is the shared one the SDL backend takes in.
target_link_libraries(lock_tests PRIVATE -Wl,--start-group platform_sdl platform_posix -Wl,--end-group
                      PkgConfig::PLATFORM_TEST_SDL GTest::gtest_main)
gtest_discover_tests(lock_tests DISCOVERY_TIMEOUT 30 PROPERTIES TIMEOUT 120 LABELS lock)
