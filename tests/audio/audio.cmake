# The shared mixer and its sound files, over small files the tests write and a device they pull
# through themselves; and the same built with the sanitizers.
set(AUDIO_TESTS_DIR ${CMAKE_CURRENT_SOURCE_DIR}/audio)
find_program(OGGENC oggenc REQUIRED)  # Debian: vorbis-tools
find_package(Threads REQUIRED)

add_executable(audio_tests
  ${AUDIO_TESTS_DIR}/test_sound_files.cpp ${AUDIO_TESTS_DIR}/test_mixer.cpp
  ${AUDIO_TESTS_DIR}/test_effect_cache.cpp ${AUDIO_TESTS_DIR}/audio_fixture.cpp)
target_link_libraries(audio_tests PRIVATE platform_mixer GTest::gtest_main)
target_compile_definitions(audio_tests PRIVATE PUNYURA_OGGENC="${OGGENC}")
gtest_discover_tests(audio_tests DISCOVERY_TIMEOUT 30 PROPERTIES LABELS audio TIMEOUT 120)

# The mixer's own sources built again with the sanitizers: the same cases with AddressSanitizer
# and UBSan, where a read past a block or a ring shows; and the device's thread against the
# game's with ThreadSanitizer, where a race is a fault whether or not it shows in the samples.
# Not in a tree built with the sanitizers already.
if(NOT PUNYURA_SANITIZE)
  get_target_property(AUDIO_FILE_SOURCES platform_sound_files SOURCES)
  list(TRANSFORM AUDIO_FILE_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/platform/audio/)
  set(MIXER_SOURCES ${AUDIO_TESTS_DIR}/audio_fixture.cpp ${CMAKE_SOURCE_DIR}/platform/audio/mixer.cpp ${AUDIO_FILE_SOURCES})
  foreach(check IN ITEMS address thread)
    if(check STREQUAL address)
      set(name audio_address_tests)
      add_executable(${name} ${AUDIO_TESTS_DIR}/test_sound_files.cpp ${AUDIO_TESTS_DIR}/test_mixer.cpp
        ${AUDIO_TESTS_DIR}/test_effect_cache.cpp ${MIXER_SOURCES})
      set(flags -fsanitize=address,undefined -fno-sanitize-recover=undefined)
    else()
      set(name mixer_thread_tests)
      add_executable(${name} ${AUDIO_TESTS_DIR}/test_mixer_threads.cpp ${MIXER_SOURCES})
      set(flags -fsanitize=thread)
    endif()
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_include_directories(${name} SYSTEM PRIVATE ${PUNYURA_STB})
    target_compile_definitions(${name} PRIVATE PUNYURA_OGGENC="${OGGENC}")
    target_compile_options(${name} PRIVATE ${flags} -g)
    target_link_options(${name} PRIVATE ${flags})
    target_link_libraries(${name} PRIVATE GTest::gtest_main Threads::Threads)
  endforeach()
  add_test(NAME audio.UnderAddressSanitizer COMMAND audio_address_tests)
  add_test(NAME audio.MixerThreads COMMAND mixer_thread_tests)
  set_tests_properties(audio.UnderAddressSanitizer audio.MixerThreads PROPERTIES LABELS audio TIMEOUT 120
    ENVIRONMENT "TSAN_OPTIONS=halt_on_error=1;ASAN_OPTIONS=detect_leaks=1")
endif()
