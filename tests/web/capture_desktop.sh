#!/usr/bin/env bash
# capture_desktop.sh -- the desktop game's frame as raw RGB: run under its test hooks in a virtual X server and held on screen
#
#   capture_desktop.sh DIST FOLDER SEED SCRIPT HOLD OUT.rgb
#
# Runs DIST/punyura in FOLDER (given picture/ and sound/ from DIST, no score.txt) with
# PUNYURA_TEST_SEED, _INPUT and _HOLD set, waits until it holds the frame, and writes the window's
# 640 x 480 pixels to OUT.rgb, three bytes a pixel. Needs $DISPLAY (xvfb-run), xdotool, ImageMagick.
set -euo pipefail

dist=$(realpath "$1") folder=$2 seed=$3 script=$4 hold=$5 out=$6
rm -rf "$folder"
mkdir -p "$folder"
ln -s "$dist/picture" "$folder/picture"
ln -s "$dist/sound" "$folder/sound"
cd "$folder"
PUNYURA_TEST_SEED=$seed PUNYURA_TEST_INPUT=$script PUNYURA_TEST_HOLD=$hold XDG_RUNTIME_DIR=$PWD \
  SDL_AUDIODRIVER=dummy "$dist/punyura" > game.out 2>&1 &
game=$!
trap 'kill $game 2>/dev/null || true' EXIT
for _ in $(seq 200); do
  grep -q "test hook: holding" Log.txt 2>/dev/null && break
  kill -0 $game 2>/dev/null || { echo "capture_desktop.sh: the game ended early" >&2; cat Log.txt >&2; exit 1; }
  sleep 0.1
done
grep -q "test hook: holding" Log.txt || { echo "capture_desktop.sh: the game never held its frame" >&2; exit 1; }
window=$(xdotool search --sync --pid $game | head -n 1)
# The frame is on screen once the window shows it; a moment for the X server to have it.
sleep 0.3
import -window "$window" -depth 8 "rgb:$out"
size=$(stat -c %s "$out")
[ "$size" -eq $((640 * 480 * 3)) ] || { echo "capture_desktop.sh: captured $size bytes, not 640 x 480 x 3" >&2; exit 1; }
