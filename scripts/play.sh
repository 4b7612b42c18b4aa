#!/usr/bin/env bash
# play.sh -- starts the built game in the play folder, where its high score and log are kept
#
#   bash scripts/play.sh [DIST [PLAY_FOLDER]]     (defaults: build/dist, play)
#
# The play folder lies outside the build tree, so score.txt and Log.txt survive make clean and
# any rebuild; its picture/ and sound/ are taken fresh from the build each time. Leaving the game
# with Escape (exit status 255) is a normal end and is not reported as a failure; a game that
# could not start (no display, say) also ends with 255, and that is told apart by its Log.txt.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
dist=$(realpath "${1:-$root/build/dist}")
play=${2:-$root/play}

[ -x "$dist/punyura" ] || { echo "play.sh: no game built in $dist (make play builds it)" >&2; exit 1; }
mkdir -p "$play"
for folder in picture sound; do
  rm -rf "${play:?}/$folder"
  cp -r "$dist/$folder" "$play/$folder"
done

cd "$play"
status=0
"$dist/punyura" || status=$?
case $status in
  0) exit 0 ;;  # the window closed
  255)
    if [ ! -f Log.txt ] || grep -q '^first frame presented' Log.txt; then
      exit 0  # Escape (or a game whose log could not be kept: nothing to tell)
    elif grep -q '^another copy is already running' Log.txt; then
      echo "play.sh: the game is already running; its window was brought to the front"
      exit 0
    fi
    echo "play.sh: the game did not start:" >&2
    sed 's/^/  /' Log.txt >&2
    exit 1 ;;
  *) echo "play.sh: the game ended with status $status; see $play/Log.txt" >&2; exit "$status" ;;
esac
