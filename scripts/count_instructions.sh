#!/usr/bin/env bash
# count_instructions.sh -- instructions per frame of the game in Ready and of the baselines, counted by callgrind under Xvfb
#
#   bash scripts/count_instructions.sh DIST BASELINE [SECONDS]
#
# Wall-clock CPU on a shared machine moves with whatever else runs; callgrind counts the
# instructions each program carries out (all its threads, the libraries included), which moves
# only with the code. The programs run as scripts/measure_vs_baseline.sh runs them: the game
# clicked past its title and sitting in Ready, the pointer sweeping the upper right quarter of
# the playfield; the baseline on our platform layer and its plain SDL --full-frame mode beside
# it. With COUNT_FULLSCREEN=1 the game taken fullscreen with F11 and baseline --scaled are
# counted too, on a screen of COUNT_SCREEN (1920x1080; 1024x768 otherwise). Counting starts
# once the frame loop is steady and lasts SECONDS (20) of wall time, which under valgrind is
# some hundred frames; the figure is the instructions over the frames presented in that
# stretch. Callgrind counts the program's own instructions, its libraries' included, not the
# kernel's or the X server's. KEEP_COUNT_DIRS=1 leaves the callgrind files behind for callgrind_annotate.
set -euo pipefail

die() {
  echo "count_instructions: $*" >&2
  exit 1
}

if [ "${1:-}" != "--under-xvfb" ]; then
  [ $# -ge 2 ] && [ $# -le 3 ] || die "usage: $0 DIST BASELINE [SECONDS]"
  dist=$(realpath -e "$1") || die "no such folder: $1"
  baseline=$(realpath -e "$2") || die "no such program: $2"
  [ -x "$dist/punyura" ] || die "no game in $dist (punyura)"
  for tool in xvfb-run xdotool valgrind callgrind_control awk; do
    command -v "$tool" >/dev/null 2>&1 || die "$tool is missing"
  done
  # The search for a free display starts at a number of our own, well clear of the ones tests
  # take: xvfb-run sees only the lock files of its own /tmp, and a program that meets another
  # server of the same number elsewhere on the machine is turned away by it.
  fullscreen=${COUNT_FULLSCREEN:-0}
  [ "$fullscreen" = 1 ] && screen=${COUNT_SCREEN:-1920x1080} || screen=${COUNT_SCREEN:-1024x768}
  [[ "$screen" =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] || die "COUNT_SCREEN must be WIDTHxHEIGHT, not $screen"
  exec xvfb-run -a -n $((1000 + RANDOM % 20000)) -s "-screen 0 ${screen}x24" \
    bash "$0" --under-xvfb "$dist" "$baseline" "${3:-20}" "$screen" "$fullscreen"
fi

dist=$2
baseline=$3
seconds=$4
screen=$5
fullscreen=$6
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || die "SECONDS must be a whole number, not $seconds"
source "$(dirname "$0")/measure_common.sh"
fullscreen_playfield "$screen"

pid=""
workdirs=()
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
  if [ "${KEEP_COUNT_DIRS:-0}" = 1 ]; then
    [ ${#workdirs[@]} -eq 0 ] || echo "working folders kept: ${workdirs[*]}"
  else
    for dir in "${workdirs[@]}"; do rm -rf "$dir"; done
  fi
}
trap cleanup EXIT

# count NAME PROGRAM CLICK_TITLE FULLSCREEN [ARGUMENT...]: leaves instructions per frame in
# c_per_frame. FULLSCREEN=yes presses F11 once the game plays.
count() {
  local name=$1 program=$2 click_title=$3 fullscreen=$4
  shift 4
  local work
  work=$(mktemp -d "/tmp/punyura-count-$name-XXXXXX")
  workdirs+=("$work")
  mkdir -m 700 "$work/xdg"
  ln -s "$dist/picture" "$work/picture"
  ln -s "$dist/sound" "$work/sound"
  # Without a session bus libdbus forks as SDL starts, to launch one, and callgrind follows the
  # child into a file of its own: a bus that is plainly not there is given up with no fork.
  (cd "$work" && SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$work/xdg" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" exec valgrind --tool=callgrind \
    --callgrind-out-file="$work/callgrind.%p" "$program" "$@" >"$work/stdout.txt" 2>"$work/stderr.txt") &
  pid=$!

  local window="" waited=0
  until window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1) && [ -n "$window" ]; do
    kill -0 "$pid" 2>/dev/null || die "$name ended before its window showed: $(cat "$work/stderr.txt")"
    [ $waited -lt 1200 ] || die "$name: no window within 120 s"
    sleep 0.1
    waited=$((waited + 1))
  done
  until grep -q 'first frame presented' "$work/Log.txt" 2>/dev/null; do
    kill -0 "$pid" 2>/dev/null || die "$name ended before its first frame"
    sleep 0.2
  done
  if [ "$click_title" = yes ]; then
    sleep 2
    xdotool mousemove --window "$window" 320 240 mousedown 1 sleep 0.5 mouseup 1
  fi
  sleep 3  # the first frames of Ready load pictures and render texts: not the steady frame
  local vx=0 vy=0 vw=640 vh=480
  if [ "$fullscreen" = yes ]; then
    xdotool windowfocus "$window" 2>/dev/null || true
    xdotool key F11
    local t=0
    until [ "$(window_size "$window")" = "$screen" ]; do
      [ $t -lt 600 ] || die "$name: F11 left its window at $(window_size "$window"), not $screen"
      sleep 0.1
      t=$((t + 1))
    done
    sleep 3  # its first picture at the new size is painted whole
    vx=$full_vx vy=$full_vy vw=$full_vw vh=$full_vh
  fi

  # Zero the counters, sweep the pointer for the counted stretch, then dump.
  callgrind_control -z "$pid" >/dev/null 2>&1
  local moves=0 end_s=$((SECONDS + seconds))
  while [ $SECONDS -lt $end_s ]; do
    xdotool mousemove --window "$window" $((vx + (330 + $(triangle $((moves * 7)) 300)) * vw / 640)) \
      $((vy + (10 + $(triangle $((moves * 5)) 220)) * vh / 480))
    moves=$((moves + 1))
    sleep 0.05
  done
  callgrind_control -d "$pid" >/dev/null 2>&1
  # Escape goes to the focused window through XTEST, as a real key press does.
  xdotool mousemove --window "$window" 320 240
  xdotool windowfocus "$window" 2>/dev/null || true
  xdotool key Escape
  local t=0
  while kill -0 "$pid" 2>/dev/null; do
    [ $t -lt 600 ] || die "$name did not close on Escape within 60 s"
    sleep 0.1
    t=$((t + 1))
  done
  wait "$pid" || true
  pid=""
  local dump
  dump=$(ls "$work"/callgrind.*.1 2>/dev/null | head -n 1)
  [ -n "$dump" ] || die "$name: no callgrind dump in $work"
  # The dump covers the zeroed counters to the dump: its total and its frames, the calls of
  # PresentFrame, or of KeepFrameClock where the frames are shown without it (the plain SDL floors).
  read -r c_total c_frames < <(awk '
    /^(summary|totals):/ { total = $2 }
    /^c?fn=/ {
      s = $0; sub(/^c?fn=/, "", s); id = ""; name = s
      if (match(s, /^\([0-9]+\)/)) { id = substr(s, 1, RLENGTH); name = substr(s, RLENGTH + 2) }
      if (name != "" && id != "") names[id] = name
      if (name == "") name = names[id]
      called = ""
      if ($0 ~ /^cfn=/ && name ~ /^PresentFrame/) called = "present"
      if ($0 ~ /^cfn=/ && name ~ /^KeepFrameClock/) called = "clock"
    }
    /^calls=/ { if (called != "") { split(substr($0, 7), a, " "); calls[called] += a[1] } called = "" }
    END { print total, (calls["present"] > 0 ? calls["present"] : calls["clock"] + 0) }' "$dump")
  [ "${c_frames:-0}" -gt 0 ] || die "$name: no frame in the counted stretch"
  c_per_frame=$((c_total / c_frames))
  echo "$name: $c_total instructions over $c_frames frames: $c_per_frame per frame ($dump)"
}

triangle() {
  local phase=$(($1 % (2 * $2)))
  echo $((phase < $2 ? phase : 2 * $2 - phase))
}

count game "$dist/punyura" yes no
g=$c_per_frame
count baseline "$baseline" no no
b=$c_per_frame
count baseline-full-frame "$baseline" no no --full-frame
f=$c_per_frame
awk -v g="$g" -v b="$b" -v f="$f" 'BEGIN {
  printf "instructions per frame: game %d, baseline %d, game/baseline %.3f\n", g, b, g / b
  printf "instructions per frame: game %d, baseline --full-frame %d, game/--full-frame %.3f\n", g, f, g / f
}'
if [ "$fullscreen" = 1 ]; then
  count game-fullscreen "$dist/punyura" yes yes
  s=$c_per_frame
  count baseline-scaled "$baseline" no no --scaled
  p=$c_per_frame
  awk -v s="$s" -v p="$p" -v screen="$screen" 'BEGIN {
    printf "instructions per frame on %s: game fullscreen %d, baseline --scaled %d, game/--scaled %.3f\n", screen, s, p, s / p
  }'
fi
