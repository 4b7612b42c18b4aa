#!/usr/bin/env bash
# sanitizer_soak.sh SOURCE BUILD -- builds the game with ASan + UBSan and runs the random soak
set -euo pipefail
src=$1
build=$2
cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DPUNYURA_SANITIZE=ON -DPUNYURA_BENCH=OFF >/dev/null
cmake --build "$build" --target soak_tests -j"$(nproc)" >/dev/null
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$build/tests/soak_tests"
