#!/usr/bin/env bash
# measure_script_test.sh -- the measurement beside the baseline, run short: every program measured and printed, a bad screen size refused
#
#   bash tests/scripts/measure_script_test.sh DIST BASELINE   (DIST: the built game; BASELINE: bench/baseline)
#
# One second a program on a screen of a size no default has (800x600), so that the scaled
# floor's window and the game's after F11 show they took the screen's size. The figures themselves are not held to
# anything: a busy machine moves them. Each must be there, a number, and the ratios worked out.
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
dist=$1
baseline=$2
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

said=$(MEASURE_SECONDS=1 MEASURE_SCREEN=800x600 bash "$root/scripts/measure_vs_baseline.sh" "$dist" "$baseline" 2>&1)
got=$?
[ "$got" = 0 ] || fail "the measurement ended with $got"
number='[0-9]+\.[0-9]+'
expected=(
  "^CPU s per 1 s \(on CPU\) +$number +$number +$number x"
  "^  beside baseline --full-frame +$number +$number +$number x +<= 0\.75 x: (met|MISSED)"
  "^    the main thread beside it +$number +$number +$number x"
  "^peak RSS, VmHWM \(MiB\) +$number +$number +$number x"
  "^the game's own work: "
  "^  --full-frame, window 640x480 +$number +$number +$number +$number +$number +$number +fps (met|MISSED)"
  "^  --scaled, fullscreen 800x600 +$number +$number +$number +$number +$number +$number +fps (met|MISSED)"
  "^  CPU s per 1 s \(on CPU\) +$number +$number +$number x +<= 1\.2 x: (met|MISSED)"
  "^game fullscreen: [0-9]+ frames .* window 800x600 \(800x600, the playfield at 800x600 from \(0, 0\), .* exit status 255$"
  "^baseline --full-frame: [0-9]+ frames .* output 640x480, .* exit status 0$"
  "^baseline --scaled: [0-9]+ frames .* output 800x600, .* exit status 0$"
)
if [ "$got" = 0 ]; then
  for line in "${expected[@]}"; do
    grep -Eq -- "$line" <<<"$said" || fail "no line /$line/"
  done
fi

# A screen size that is none is refused before anything starts.
said_bad=$(MEASURE_SCREEN=800 bash "$root/scripts/measure_vs_baseline.sh" "$dist" "$baseline" 2>&1)
got=$?
[ "$got" = 1 ] && grep -q "MEASURE_SCREEN must be WIDTHxHEIGHT" <<<"$said_bad" ||
  fail "MEASURE_SCREEN=800: ended with $got, saying '$said_bad'"

if [ "$failures" = 0 ]; then
  echo "measure_vs_baseline.sh: all cases passed"
else
  echo "what the measurement printed:"
  echo "$said"
fi
exit $((failures > 0))
