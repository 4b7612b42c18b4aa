#!/usr/bin/env bash
# command_line_test.sh -- the real game as a terminal user meets it: its options, its lines on standard error, its lock
#
#   bash tests/scripts/command_line_test.sh DIST VERSION     (DIST: the built game; VERSION: the project's)
#
# The options (of the program and of the installed launcher) and a start with no display run with
# no X server at all; the refused second copy and the lock's place and removal run the game in an
# Xvfb of their own. Every case runs in a folder of its own with XDG_RUNTIME_DIR and TMPDIR of its
# own, so no lock of a real run is met.
set -uo pipefail

with_display=0
if [ "${1:-}" = --with-display ]; then  # the second half, run under xvfb-run by the first
  with_display=1
  shift
fi
root=$(cd "$(dirname "$0")/../.." && pwd)
dist=$(realpath "$1")
version=$2
game=$dist/punyura
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
uid=$(id -u)

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A fresh case folder: the game's folder (picture/ and sound/ linked in), a runtime folder and a
# temporary folder. Sets $folder, $runtime and $temporary.
fresh() {
  local case=$work/$1
  folder=$case/game runtime=$case/runtime temporary=$case/tmp
  mkdir -p "$folder" "$runtime" "$temporary"
  chmod 700 "$runtime"
  ln -s "$dist/picture" "$folder/picture"
  ln -s "$dist/sound" "$folder/sound"
}
# What the case left in its folders besides picture/ and sound/: nothing, for an answer given at once.
left_behind() {
  (cd "$folder" && ls -A | grep -vx 'picture\|sound'; ls -A "$runtime" "$temporary" | grep -v ':$' | grep .)
}
# Runs the game in $folder with no display: status in $status, standard output and error in $out and $err.
run_without_display() {
  (cd "$folder" && exec env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" TMPDIR="$temporary" \
     SDL_AUDIODRIVER=dummy timeout 10 "$game" "$@") >"$work/out" 2>"$work/err"
  status=$?
  out=$(cat "$work/out") err=$(cat "$work/err")
}

if [ $with_display = 0 ]; then
  # --help and --version answer at once on standard output, without a display, and touch nothing.
  # option | what standard output must hold (a grep pattern)
  for entry in "--help|^Usage: punyura" "-h|^Usage: punyura" "--version|^punyura $version\$" "-v|^punyura $version\$" \
               "--version --help|^Usage: punyura"; do
    option=${entry%%|*} want=${entry#*|}
    fresh "answer${option// /}"
    # shellcheck disable=SC2086
    run_without_display $option
    [ "$status" = 0 ] || fail "punyura $option ended with $status, not 0 ($err)"
    grep -q -- "$want" <<<"$out" || fail "punyura $option printed '$out', not /$want/"
    [ -z "$err" ] || fail "punyura $option said on standard error: $err"
    [ -z "$(left_behind)" ] || fail "punyura $option left behind: $(left_behind)"
  done
  fresh help
  run_without_display --help
  for file in score.txt Log.txt picture/ sound/ '~/.local/share/punyura' Escape; do
    grep -qF -- "$file" <<<"$out" || fail "punyura --help does not speak of $file"
  done
  [ "$(wc -L <<<"$out")" -le 100 ] || fail "punyura --help has lines wider than a terminal"
  # A full disk on standard output is a failure, not an answer given.
  (cd "$folder" && env -u DISPLAY "$game" --version >/dev/full 2>"$work/err")
  status=$?
  [ "$status" = 1 ] && grep -q "^punyura: cannot write" "$work/err" ||
    fail "punyura --version into a full disk ended with $status: $(cat "$work/err")"

  # The installed launcher hands options to the game before it makes the player's data folder.
  fresh launcher
  prefix=$work/launcher/usr
  mkdir -p "$prefix/games" "$prefix/lib/games/punyura" "$work/launcher/home"
  cp "$root/packaging/punyura.sh" "$prefix/games/punyura"
  ln -s "$game" "$prefix/lib/games/punyura/punyura"
  for option in --version --bogus; do
    said=$(cd "$folder" && env -u DISPLAY -u XDG_DATA_HOME HOME="$work/launcher/home" sh "$prefix/games/punyura" $option 2>&1)
    status=$?
    want=$([ $option = --version ] && echo 0 || echo 2)
    [ "$status" = "$want" ] || fail "the launcher with $option ended with $status, not $want: $said"
    [ -z "$(ls -A "$work/launcher/home")" ] || fail "the launcher with $option made $(find "$work/launcher/home")"
  done

  # Anything else is a usage hint on standard error and status 2, and nothing starts.
  for arguments in "-x" "--helpme" "--help=all" "-hv" "-" "--" "score.txt" "--version --bogus"; do
    fresh "wrong${arguments// /}"
    # shellcheck disable=SC2086
    run_without_display $arguments
    [ "$status" = 2 ] || fail "punyura $arguments ended with $status, not 2"
    [ -z "$out" ] || fail "punyura $arguments printed on standard output: $out"
    grep -q "^punyura: " <<<"$err" && grep -q "Usage: punyura" <<<"$err" ||
      fail "punyura $arguments gave no usage hint on standard error: '$err'"
    [ "$(wc -l <<<"$err")" -le 2 ] || fail "punyura $arguments: more than a short hint: $err"
    [ -z "$(left_behind)" ] || fail "punyura $arguments left behind: $(left_behind)"
  done

  # No display: one line of the game's own says so, whatever SDL says beside it; the lock goes.
  fresh no-display
  run_without_display
  [ "$status" = 255 ] || fail "with no display the game ended with $status, not 255"
  grep -qx "punyura: cannot open a window: no display (DISPLAY is not set)" <<<"$err" ||
    fail "with no display the terminal showed: '$err'"
  [ "$(grep -c '^punyura: ' <<<"$err")" = 1 ] || fail "with no display, more than one line of the game's: $err"
  grep -q "^cannot start video" "$folder/Log.txt" || fail "with no display, Log.txt does not say why"
  [ -z "$(ls -A "$runtime")" ] || fail "a start that failed left its lock behind: $(ls -A "$runtime")"
  # A display that is named but not there.
  (cd "$folder" && env -u WAYLAND_DISPLAY DISPLAY=:4095 XDG_RUNTIME_DIR="$runtime" SDL_AUDIODRIVER=dummy \
     timeout 10 "$game") 2>"$work/err"
  status=$?
  [ "$status" = 255 ] && grep -qx "punyura: cannot open a window: cannot reach the display :4095" "$work/err" ||
    fail "with a display that is not there the game ended with $status and said: $(cat "$work/err")"

  if [ "$failures" = 0 ]; then echo "command line without a display: all cases passed"; fi
  xvfb-run -a -n 4100 -s "-screen 0 1024x768x24" bash "$0" --with-display "$dist" "$version" ||
    failures=$((failures + 1))
  exit $((failures > 0))
fi

# Under Xvfb from here on.

# Starts the game in $folder in the background with the given environment; its pid in $pid.
# Waits for its first frame.
start() {
  (cd "$folder" && exec env "$@" SDL_AUDIODRIVER=dummy "$game") >"$folder.out" 2>&1 &
  pid=$!
  for _ in $(seq 200); do
    grep -q '^first frame presented' "$folder/Log.txt" 2>/dev/null && return 0
    kill -0 $pid 2>/dev/null || break
    sleep 0.05
  done
  fail "the game did not show its first frame: $(cat "$folder/Log.txt" "$folder.out" 2>/dev/null)"
  return 1
}
# Ends the game as Ctrl+C in its terminal would; its status in $status.
stop() {
  kill -INT $pid
  status=
  for _ in $(seq 100); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.05
  done
  wait $pid
  status=$?
}
# The lock is held while the game runs: flock(1) cannot take it.
held() { [ -f "$1" ] && ! flock -n "$1" true; }

# In the runtime folder while the game runs, gone when it ends; a second copy is refused and says so.
fresh runtime
if start XDG_RUNTIME_DIR="$runtime" TMPDIR="$temporary"; then
  held "$runtime/punyura.lock" || fail "no lock held in \$XDG_RUNTIME_DIR while the game runs: $(ls -A "$runtime")"
  [ -z "$(ls -A "$temporary")" ] || fail "a lock in the temporary folder beside the runtime one: $(ls -A "$temporary")"
  second=$work/runtime/second
  mkdir -p "$second"
  (cd "$second" && XDG_RUNTIME_DIR="$runtime" SDL_AUDIODRIVER=dummy timeout 10 "$game") >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" = 255 ] || fail "a second copy ended with $status, not 255"
  [ "$(cat "$work/err")" = "punyura: already running; brought its window to the front" ] ||
    fail "a second copy said on the terminal: '$(cat "$work/err")'"
  [ -z "$(cat "$work/out")" ] || fail "a second copy printed on standard output: $(cat "$work/out")"
  kill -0 $pid 2>/dev/null || fail "the running copy ended when the second one was refused"
  stop
  [ "$status" = 0 ] || fail "Ctrl+C ended the game with $status, not 0"
  [ -z "$(ls -A "$runtime")" ] || fail "the lock stayed behind in \$XDG_RUNTIME_DIR: $(ls -A "$runtime")"
fi

# Without a runtime folder, in the temporary one, named after the user; gone when the game ends.
fresh temporary
if start -u XDG_RUNTIME_DIR TMPDIR="$temporary"; then
  held "$temporary/punyura-$uid.lock" || fail "no lock held in \$TMPDIR without a runtime folder: $(ls -A "$temporary")"
  grep -q "^one-copy lock: $temporary/punyura-$uid.lock\$" "$folder/Log.txt" || fail "Log.txt does not name the lock"
  stop
  [ -z "$(ls -A "$temporary")" ] || fail "the lock stayed behind in \$TMPDIR: $(ls -A "$temporary")"
fi

# A game that crashed leaves its file, which keeps no new start out.
fresh crash
if start XDG_RUNTIME_DIR="$runtime"; then
  kill -KILL $pid
  wait $pid 2>/dev/null
  [ -f "$runtime/punyura.lock" ] || fail "the killed game's lock file is gone (nothing removed it)"
  rm "$folder/Log.txt"
  if start XDG_RUNTIME_DIR="$runtime"; then
    held "$runtime/punyura.lock" || fail "the game after a crash holds no lock"
    stop
    [ -z "$(ls -A "$runtime")" ] || fail "the lock stayed behind after the start that followed a crash"
  fi
fi

[ "$failures" = 0 ] || { echo "$failures failed with a display"; exit 1; }
echo "command line with a display: all cases passed"
