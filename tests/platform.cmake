# Pixel tests of the drawing core on plain memory, through the platform calls over a backend of
# pictures and glyphs made in memory.
add_executable(drawing_tests
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/test_drawing.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/memory_backend.cpp
  ${CMAKE_SOURCE_DIR}/platform/text_format.cpp ${CMAKE_SOURCE_DIR}/platform/colour.cpp)
target_include_directories(drawing_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/platform)
target_link_libraries(drawing_tests PRIVATE platform_soft GTest::gtest_main)
gtest_discover_tests(drawing_tests DISCOVERY_TIMEOUT 30 PROPERTIES LABELS drawing TIMEOUT 120)
