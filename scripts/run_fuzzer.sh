#!/usr/bin/env bash
# run_fuzzer.sh SOURCE BUILD [SECONDS] -- builds the score-file fuzzer with clang and runs it briefly
set -euo pipefail
src=$1
build=$2
seconds=${3:-20}
mkdir -p "$build/corpus"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$src" "$src/tests/fuzz/fuzz_score_reader.cpp" "$src/game/score_file.cpp" -o "$build/fuzz_score_reader"
# New finds go to the build folder; the committed seeds stay as they are.
"$build/fuzz_score_reader" -max_total_time="$seconds" -max_len=4096 "$build/corpus" "$src/tests/fuzz/corpus"
