# The generated pictures and sounds, checked after the build has made them into build/dist.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ASSET_TEST_SDL REQUIRED IMPORTED_TARGET sdl2 SDL2_image)

add_executable(asset_tests ${CMAKE_CURRENT_SOURCE_DIR}/test_assets.cpp)
target_link_libraries(asset_tests PRIVATE GTest::gtest_main PkgConfig::ASSET_TEST_SDL platform_sound_files)
target_compile_definitions(asset_tests PRIVATE
  PUNYURA_DIST_DIR="${PUNYURA_DIST}"
  MAKE_ASSETS_PATH="$<TARGET_FILE:make_assets>")
add_dependencies(asset_tests assets)

add_test(NAME assets COMMAND asset_tests)
set_tests_properties(assets PROPERTIES TIMEOUT 120)
