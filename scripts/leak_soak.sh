#!/usr/bin/env bash
# leak_soak.sh SOURCE BUILD DIST TESTS DISPLAY -- builds the game with ASan + UBSan in BUILD and plays it twenty games under Xvfb, leak-checked at the close
set -euo pipefail
src=$(realpath "$1")
build=$2
dist=$(realpath "$3")
tests=$4
display=$5
cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPUNYURA_SANITIZE=ON \
      -DPUNYURA_TESTS=OFF -DPUNYURA_BENCH=OFF >/dev/null
cmake --build "$build" --target punyura -j"$(nproc)" >/dev/null
# Drawing the pictures and sounds again with the sanitizers would give the same files, slower.
ln -sfn "$dist/picture" "$build/dist/picture"
ln -sfn "$dist/sound" "$build/dist/sound"

export PUNYURA_DIST=$build/dist
export SDL_AUDIODRIVER=dummy
# The slow unwinder at every allocation: SDL and its helpers keep no frame pointers, and the
# fast one stops at their first frame, short of the line of ours that asked for the memory.
export ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0
export LSAN_OPTIONS=suppressions=$src/scripts/leak_soak.supp:print_suppressions=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
exec xvfb-run -a -n "$display" -s "-screen 0 1024x768x24" "$tests" --gtest_filter=TwentyGames.LeaveNoLeakAtTheClose
