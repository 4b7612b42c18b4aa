#!/usr/bin/env bash
# play_script_test.sh -- make play's starter: a normal end stays quiet, a game that could not start says why and fails
#
#   bash tests/scripts/play_script_test.sh DIST     (DIST: the built game, picture/ and sound/ beside it)
#
# Each case runs scripts/play.sh over a stand-in game that writes the Log.txt a real run would and
# ends with a given status; the last case starts the real game with no display at all.
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
dist=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A stand-in dist: the real pictures and sounds, and a punyura that logs LOG and exits with STATUS.
stand_in=$work/dist
mkdir -p "$stand_in"
cp -r "$dist/picture" "$dist/sound" "$stand_in/"
cat > "$stand_in/punyura" <<'GAME'
#!/usr/bin/env bash
[ "${KEEP_LOG:-0}" = 1 ] || : > Log.txt
printf '%b' "$LOG" >> Log.txt
exit "$STATUS"
GAME
chmod +x "$stand_in/punyura"

# status | what the game logged | play.sh's status | what play.sh must say (a grep pattern, or empty for nothing)
cases=(
  "255|punyura platform (SDL2) starting\nfirst frame presented 80.0 ms after start-up\n|0|"
  "0|punyura platform (SDL2) starting\nfirst frame presented 80.0 ms after start-up\n|0|"
  "255|punyura platform (SDL2) starting\ncannot start video: no display\n|1|did not start:.*cannot start video: no display"
  "255|another copy is already running (/tmp/punyura-0.lock is locked): not starting\n|0|already running"
  "134|punyura platform (SDL2) starting\nfirst frame presented 80.0 ms after start-up\n|134|ended with status 134"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r status log want_status want_said <<<"$entry"
  play=$work/play-$status-$want_status
  said=$(STATUS=$status LOG=$log bash "$root/scripts/play.sh" "$stand_in" "$play" 2>&1)
  got=$?
  [ "$got" = "$want_status" ] || fail "game status $status, log '$log': play.sh ended with $got, not $want_status"
  if [ -z "$want_said" ]; then
    [ -z "$said" ] || fail "game status $status: play.sh said '$said' on a normal end"
  else
    tr '\n' ' ' <<<"$said" | grep -q -- "$want_said" || fail "game status $status: play.sh said '$said', not /$want_said/"
  fi
done

# A refused second copy appends its line to the running copy's log, which holds the first frame.
play=$work/play-second
mkdir -p "$play"
printf 'first frame presented 80.0 ms after start-up\n' > "$play/Log.txt"
said=$(KEEP_LOG=1 STATUS=255 LOG='another copy is already running (x is locked): not starting\n' \
       bash "$root/scripts/play.sh" "$stand_in" "$play" 2>&1) || fail "second copy beside a running one: play.sh failed: $said"

# The score and log stay in the play folder while picture/ and sound/ come fresh from the build.
play=$work/play-kept
mkdir -p "$play/picture"
echo 41 > "$play/score.txt"
touch "$play/picture/stale.png"
STATUS=255 LOG='first frame presented 1.0 ms after start-up\n' bash "$root/scripts/play.sh" "$stand_in" "$play" >/dev/null 2>&1
[ "$(cat "$play/score.txt")" = 41 ] || fail "score.txt was not kept"
[ ! -e "$play/picture/stale.png" ] && [ -f "$play/picture/title.png" ] || fail "picture/ was not taken fresh"

# The real game with no display: it cannot start, and the player is told why.
play=$work/play-real
said=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy bash "$root/scripts/play.sh" "$dist" "$play" 2>&1)
got=$?
[ "$got" = 1 ] || fail "the real game with no display: play.sh ended with $got, not 1 ($said)"
grep -q "cannot start video" <<<"$said" || fail "the real game with no display: play.sh said '$said'"

[ "$failures" = 0 ] && echo "play.sh: all cases passed"
exit $((failures > 0))
