# The shared mixer and its sound files, over small files the tests write and a device they pull
# through themselves; and the mixer's two threads under ThreadSanitizer.
set(AUDIO_TESTS_DIR ${CMAKE_CURRENT_SOURCE_DIR}/audio)
find_program(OGGENC oggenc REQUIRED)  # Debian: vorbis-tools
find_package(Threads REQUIRED)

add_executable(audio_tests
  ${AUDIO_TESTS_DIR}/test_sound_files.cpp ${AUDIO_TESTS_DIR}/test_mixer.cpp
  ${AUDIO_TESTS_DIR}/test_effect_cache.cpp ${AUDIO_TESTS_DIR}/audio_fixture.cpp)
target_link_libraries(audio_tests PRIVATE platform_mixer GTest::gtest_main)
target_compile_definitions(audio_tests PRIVATE PUNYURA_OGGENC="${OGGENC}")
gtest_discover_tests(audio_tests DISCOVERY_TIMEOUT 30 PROPERTIES LABELS audio TIMEOUT 120)

# The mixer's own sources built again with the sanitizer: a race between the device's thread
# and the game's is a fault whether or not it shows in the samples.
get_target_property(AUDIO_FILE_SOURCES platform_sound_files SOURCES)
list(TRANSFORM AUDIO_FILE_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/platform/audio/)
add_executable(mixer_thread_tests ${AUDIO_TESTS_DIR}/test_mixer_threads.cpp ${AUDIO_TESTS_DIR}/audio_fixture.cpp
  ${CMAKE_SOURCE_DIR}/platform/audio/mixer.cpp ${AUDIO_FILE_SOURCES})
target_include_directories(mixer_thread_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_include_directories(mixer_thread_tests SYSTEM PRIVATE ${PUNYURA_STB})
target_compile_definitions(mixer_thread_tests PRIVATE PUNYURA_OGGENC="${OGGENC}")
target_compile_options(mixer_thread_tests PRIVATE -fsanitize=thread -g)
target_link_options(mixer_thread_tests PRIVATE -fsanitize=thread)
target_link_libraries(mixer_thread_tests PRIVATE GTest::gtest_main Threads::Threads)
add_test(NAME audio.MixerThreads COMMAND mixer_thread_tests)
set_tests_properties(audio.MixerThreads PROPERTIES LABELS audio TIMEOUT 120
  ENVIRONMENT "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1")
