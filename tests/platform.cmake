# Pixel tests of the SDL backend's drawing: the real backend on SDL's dummy video driver.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PLATFORM_TEST_SDL REQUIRED IMPORTED_TARGET sdl2 SDL2_image)

add_executable(platform_tests
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/test_drawing.cpp ${CMAKE_SOURCE_DIR}/platform/text_format.cpp)
target_link_libraries(platform_tests PRIVATE platform_sdl PkgConfig::PLATFORM_TEST_SDL GTest::gtest_main)
# Each case in a process of its own; each process keeps its log and lock in a folder of its own.
gtest_discover_tests(platform_tests DISCOVERY_TIMEOUT 30
  PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" TIMEOUT 120)
