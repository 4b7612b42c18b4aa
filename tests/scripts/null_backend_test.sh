#!/usr/bin/env bash
# null_backend_test.sh -- the null backend plays a whole game headless from the test hooks' input and ends as the game does
#
#   bash tests/scripts/null_backend_test.sh PUNYURA_NULL DIST     (DIST: the built game's picture/ and sound/)
#
# Three shots straight up into the water lead to the result screen, which saves score.txt; then
# Escape ends the game with status 255. No window, no sound, no waiting for the clock.
set -uo pipefail

program=$(realpath "$1")
dist=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$dist/picture" "$dist/sound" "$work/"
cd "$work" || exit 1

# frame:buttons:x:y from each frame on: click the title, then three short shots straight up.
script="0:0:320:240,6:1:320:240,7:0:320:240,12:0:90:100"
frame=12
for shot in 1 2 3; do
  script+=",$((frame + 3)):1:90:100,$((frame + 4)):0:90:100"
  frame=$((frame + 65))
done
script+=",$((frame + 40)):256:90:100"
printf '0\n' > score.txt  # the result screen's save leaves "0" without the line break

PUNYURA_TEST_SEED=1797000000 PUNYURA_TEST_INPUT=$script timeout 60 "$program"
status=$?
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
[ $status -eq 255 ] || fail "ended with status $status, not 255 (Escape)"
[ "$(cat score.txt)" = 0 ] || fail "score.txt holds '$(cat score.txt)': the result screen did not save it"
grep -q '^presented [0-9]* frames' Log.txt || fail "Log.txt says no frames were presented"
grep -q '^random seed 1797000000$' Log.txt || fail "the test hook's seed was not taken"
[ $failures -eq 0 ] && echo "the null backend played a whole game to the result screen and left on Escape"
[ $failures -eq 0 ]
