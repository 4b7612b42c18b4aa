#!/usr/bin/env bash
# measure_windows.sh -- the Windows game under Wine beside the Win32 floor: frame rate, CPU in Ready, time to the first frame; the release's sizes
#
#   bash bench/win32/measure_windows.sh [BUILD]     (default: build; make windows first)
#
# Figures, not checks. Runs in an Xvfb of its own with openbox, in a fresh Wine prefix it removes
# afterwards. CPU is that of every process of the prefix (the program, wineserver and Wine's own
# services, which do the work of its window) over 10 s: the game in Ready (the title clicked
# away), the floor as it runs. The first start is Wine's first in the prefix (no wineserver yet);
# the later ones find a wineserver running. MEASURE_RUNS=N takes medians over N runs.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build}")
stage=$build/windows/punyura
floor=$build/win32/bench/win32/win32-floor.exe
[ -f "$stage/punyura.exe" ] && [ -f "$floor" ] || { echo "measure_windows.sh: run make windows first" >&2; exit 1; }
runs=${MEASURE_RUNS:-1}

if [ -z "${MEASURE_WINDOWS_INSIDE:-}" ]; then
  echo "sizes: punyura-windows.zip $(stat -c %s "$build/windows/punyura-windows.zip") bytes," \
       "punyura-setup.exe $(stat -c %s "$build/windows/punyura-setup.exe") bytes," \
       "punyura.exe $(stat -c %s "$stage/punyura.exe") bytes"
  exec env MEASURE_WINDOWS_INSIDE=1 xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all LC_ALL=C.UTF-8
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe,winemenubuilder.exe=d"
trap 'wineserver -k 2>/dev/null || true; kill $wm 2>/dev/null || true; rm -rf "$work"' EXIT
HOME=$work openbox >/dev/null 2>&1 &
wm=$!
wineboot -i >/dev/null 2>&1
wineserver -w

ticks=$(getconf CLK_TCK)
# CPU seconds, so far, of every process of this prefix.
prefix_cpu() {
  local total=0 pid
  for pid in $(pgrep -f . || true); do
    { tr "\0" "\n" < /proc/$pid/environ; } 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" || continue
    local stat
    stat=$(cat /proc/$pid/stat 2>/dev/null) || continue
    stat=${stat##*) }
    set -- $stat
    total=$((total + ${12} + ${13}))
  done
  echo "$total"
}

# PROGRAM FOLDER CLICK: starts it, waits for its first frame; prints "ms-to-first-frame cpu-seconds fps".
run_once() {
  local program=$1 folder=$2 click=$3
  rm -f "$folder/Log.txt"
  local started
  started=$(date +%s%N)
  (cd "$folder" && exec wine "$program" >/dev/null 2>&1) &
  local pid=$!
  local first=""
  for _ in $(seq 3000); do
    if grep -q "first frame presented" "$folder/Log.txt" 2>/dev/null; then first=$(date +%s%N); break; fi
    sleep 0.005
  done
  [ -n "$first" ] || { echo "measure_windows.sh: $program showed no frame" >&2; return 1; }
  local window
  # Wine makes hidden windows of its own for the process too: the one shown is the program's.
  window=$(xdotool search --sync --onlyvisible --pid $pid 2>/dev/null | head -n 1)
  if [ "$click" = yes ] && [ -n "$window" ]; then
    sleep 1
    xdotool mousemove --window "$window" 320 240 click 1
  fi
  sleep 2
  local before after
  before=$(prefix_cpu)
  sleep 10
  after=$(prefix_cpu)
  [ -n "$window" ] && { xdotool key --window "$window" Escape || true; }
  wait $pid || true
  local fps
  fps=$(sed -n 's/^presented .*(\([0-9.]*\) fps)/\1/p' "$folder/Log.txt")
  echo "$(((first - started) / 1000000)) $(echo "scale=2; ($after - $before) / $ticks" | bc) $fps"
}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

game=$work/game
cp -r "$stage" "$game"
cp "$floor" "$game/"
# Wine's first start in the prefix, then the later ones with its wineserver kept running.
wineserver -k 2>/dev/null || true
first_start=$(run_once punyura.exe "$game" yes | cut -d' ' -f1)
wineserver -w
wineserver -p  # a server that stays between the runs, as on a desktop that has run Wine before
: > "$work/game.txt"
: > "$work/floor.txt"
for _ in $(seq "$runs"); do
  run_once punyura.exe "$game" yes >> "$work/game.txt"
  run_once win32-floor.exe "$game" no >> "$work/floor.txt"
done
for what in game floor; do
  start=$(cut -d' ' -f1 < "$work/$what.txt" | median)
  cpu=$(cut -d' ' -f2 < "$work/$what.txt" | median)
  fps=$(cut -d' ' -f3 < "$work/$what.txt" | median)
  printf '%-6s first frame %5s ms after start (later start), CPU %5s s over 10 s, %s fps\n' "$what" "$start" "$cpu" "$fps"
  eval "${what}_cpu=$cpu"
done
echo "game's first frame on Wine's first start in a new prefix: $first_start ms"
echo "CPU ratio game / floor: $(echo "scale=2; $game_cpu / $floor_cpu" | bc)"
