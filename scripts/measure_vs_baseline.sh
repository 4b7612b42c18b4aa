#!/usr/bin/env bash
# measure_vs_baseline.sh -- the real game beside the SDL floors under Xvfb: CPU, peak memory, frame rate, first frame
#
#   bash scripts/measure_vs_baseline.sh DIST BASELINE
#
# DIST holds punyura with picture/ and sound/; BASELINE is the bench/baseline program, measured in
# its three modes: the picture standing still on our own platform layer (the floor the game's
# CPU and memory are held to), and in plain SDL composed whole every frame, in a 640 x 480 window
# (--full-frame) and scaled to a fullscreen window of the screen's size (--scaled). The game is
# measured twice: in its 640 x 480 window, and taken fullscreen with F11 (held to --scaled). Each
# runs in a working folder of its own with the pointer moving over the upper right quarter of the
# playfield for MEASURE_SECONDS (10) seconds, the game sitting in Ready after a click on its title.
# Prints figures and exits 0 whether or not the game meets its goals; exits 1 when something
# could not be measured. KEEP_MEASURE_DIRS=1 leaves the working folders (and their Log.txt) behind.
# MEASURE_RUNS=N (1) runs the four N times in turn and prints the medians, for a busy machine.
# MEASURE_SCREEN=WxH (1024x768) is the size of the X server's screen, and so of the fullscreen ones.
set -euo pipefail

readonly CPU_GOAL=1.1      # game CPU / baseline CPU, at most
readonly FULL_FRAME_CPU_GOAL=0.75  # game CPU / the full-frame baseline's CPU, at most
readonly SCALED_CPU_GOAL=1.2       # the fullscreen game's CPU / baseline --scaled's CPU, at most
readonly MEMORY_GOAL=1.15  # game peak RSS / baseline peak RSS, at most
readonly FPS_GOAL=60       # both, give or take FPS_TOLERANCE
readonly FPS_TOLERANCE=0.5
readonly MOVE_INTERVAL_NS=50000000  # between pointer moves

die() {
  echo "measure_vs_baseline: $*" >&2
  exit 1
}

if [ "${1:-}" != "--under-xvfb" ]; then
  [ $# -eq 2 ] || die "usage: $0 DIST BASELINE"
  dist=$(realpath -e "$1") || die "no such folder: $1"
  baseline=$(realpath -e "$2") || die "no such program: $2"
  [ -x "$dist/punyura" ] || die "no game in $dist (punyura)"
  [ -x "$baseline" ] || die "$baseline is not a program"
  [ -d "$dist/picture" ] && [ -d "$dist/sound" ] || die "$dist lacks picture/ or sound/"
  for tool in xvfb-run xauth xdotool import md5sum awk realpath timeout; do
    command -v "$tool" >/dev/null 2>&1 || die "$tool is missing (bash scripts/setup.sh installs it)"
  done
  screen=${MEASURE_SCREEN:-1024x768}
  [[ "$screen" =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] || die "MEASURE_SCREEN must be WIDTHxHEIGHT, not $screen"
  # One X server for every program, so that all draw to the same kind of screen.
  exec xvfb-run -a -s "-screen 0 ${screen}x24" bash "$0" --under-xvfb "$dist" "$baseline" "$screen"
fi

dist=$2
baseline=$3
screen=$4
seconds=${MEASURE_SECONDS:-10}
runs=${MEASURE_RUNS:-1}
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || die "MEASURE_SECONDS must be a whole number of seconds, not $seconds"
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || die "MEASURE_RUNS must be a whole number, not $runs"
ticks_per_second=$(getconf CLK_TCK)
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

pid=""       # the program being measured, while it runs
workdirs=()
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
  if [ "${KEEP_MEASURE_DIRS:-0}" = 1 ]; then
    [ ${#workdirs[@]} -eq 0 ] || echo "working folders kept: ${workdirs[*]}"
  else
    for dir in "${workdirs[@]}"; do rm -rf "$dir"; done
  fi
}
trap cleanup EXIT

now_ns() { date +%s%N; }

# One sample of the process's CPU: "LIVE_NS PROCESS_TICKS MAIN_NS TID,TID,...". LIVE_NS sums the
# time on CPU of the threads alive now, the first field of each task's schedstat, which the
# scheduler keeps in nanoseconds; PROCESS_TICKS is utime + stime from /proc/PID/stat, in clock
# ticks, which also counts threads that have ended; MAIN_NS is the main thread's own, the one that
# runs the frames (the others mix the sound).
cpu_sample() {
  local live_ns=0 main_ns=0 tids="" task run stat rest
  local -a fields
  for task in /proc/"$1"/task/*; do
    # A thread may end between the listing and the read: it then counts among the ended.
    read -r run _ 2>/dev/null <"$task/schedstat" || continue
    live_ns=$((live_ns + run))
    [ "${task##*/}" != "$1" ] || main_ns=$run
    tids+="${task##*/},"
  done
  stat=$(<"/proc/$1/stat") || return 1
  rest=${stat##*) }  # past the command name, which may hold spaces
  read -r -a fields <<<"$rest"
  echo "$live_ns $((fields[11] + fields[12])) $main_ns ,$tids"
}

# cpu_ns_between START END: leaves in m_cpu_ns the CPU nanoseconds between two samples, and in
# m_main_ns the main thread's share. While no thread ends this is the live threads' sum, exact.
# A thread that ends takes its time out of that sum; then what the ended threads took is put
# back from the clock ticks (whole process less live threads, good to two ticks), and
# m_cpu_note says so.
cpu_ns_between() {
  local start_live start_ticks start_main start_tids end_live end_ticks end_main end_tids tid
  read -r start_live start_ticks start_main start_tids <<<"$1"
  read -r end_live end_ticks end_main end_tids <<<"$2"
  local tick_ns=$((1000000000 / ticks_per_second))
  local dead_start=$((start_ticks * tick_ns - start_live)) dead_end=$((end_ticks * tick_ns - end_live))
  local ended=no
  for tid in ${start_tids//,/ }; do [[ "$end_tids" == *",$tid,"* ]] || ended=yes; done
  # Rounding moves the ticks' estimate by up to two ticks; more than that is a thread that began
  # and ended inside the window.
  [ $((dead_end - dead_start)) -le $((2 * tick_ns)) ] || ended=yes
  local ns=$((end_live - start_live))
  if [ $ended = yes ]; then
    ns=$((ns + (dead_end > dead_start ? dead_end - dead_start : 0)))
    m_cpu_note="a thread ended in the window: its share counted in clock ticks"
  fi
  m_cpu_ns=$ns
  m_main_ns=$((end_main - start_main))
}

# per_window CPU_NS ELAPSED_NS: the CPU seconds scaled from the window as it ran to exactly
# $seconds seconds.
per_window() {
  awk -v d="$1" -v ns="$2" -v s="$seconds" 'BEGIN { printf "%.3f", d / 1e9 * s * 1e9 / ns }'
}

status_kb() {
  awk -v key="$2:" '$1 == key { print $2; found = 1 } END { exit !found }' "/proc/$1/status"
}

# A triangle wave from 0 up to span and back, one step per unit of phase.
triangle() {
  local phase=$(($1 % (2 * $2)))
  echo $((phase < $2 ? phase : 2 * $2 - phase))
}

screen_hash() { import -silent -window "$1" rgb:- 2>/dev/null | md5sum | cut -d' ' -f1; }

source "$(dirname "$0")/measure_common.sh"
fullscreen_playfield "$screen"

# measure NAME PROGRAM CLICK_TITLE FULLSCREEN [ARGUMENT...]: runs one program and leaves its
# figures in the m_* variables. FULLSCREEN=yes presses F11 once it plays.
measure() {
  local name=$1 program=$2 click_title=$3 fullscreen=$4
  shift 4
  local work
  work=$(mktemp -d "/tmp/punyura-measure-$name-XXXXXX")
  workdirs+=("$work")
  mkdir -m 700 "$work/xdg"
  ln -s "$dist/picture" "$work/picture"
  ln -s "$dist/sound" "$work/sound"

  (cd "$work" && SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$work/xdg" exec "$program" "$@" \
    >"$work/stdout.txt" 2>"$work/stderr.txt") &
  pid=$!

  local window="" waited=0
  until window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1) && [ -n "$window" ]; do
    kill -0 "$pid" 2>/dev/null ||
      die "$name ended before its window showed: $(cat "$work/Log.txt" "$work/stderr.txt" 2>/dev/null)"
    [ $waited -lt 200 ] || die "$name: no window of pid $pid within 20 s"
    sleep 0.1
    waited=$((waited + 1))
  done
  waited=0
  until grep -q 'first frame presented' "$work/Log.txt" 2>/dev/null; do
    kill -0 "$pid" 2>/dev/null || die "$name ended before its first frame: $(cat "$work/Log.txt" 2>/dev/null)"
    [ $waited -lt 200 ] || die "$name: no frame within 20 s"
    sleep 0.1
    waited=$((waited + 1))
  done

  if [ "$click_title" = yes ]; then
    sleep 0.5
    local title_hash
    title_hash=$(screen_hash "$window")
    xdotool mousemove --window "$window" 320 240 mousedown 1 sleep 0.1 mouseup 1
    sleep 0.5
    # The title stands still; the playfield after the click does not look like it.
    [ "$(screen_hash "$window")" != "$title_hash" ] || die "$name: the click did not leave the title"
  fi
  # Where the pointer's sweep over the playfield lies in the window.
  local vx=0 vy=0 vw=640 vh=480
  if [ "$fullscreen" = yes ]; then
    xdotool windowfocus "$window" 2>/dev/null || true
    xdotool key F11
    waited=0
    until [ "$(window_size "$window")" = "$screen" ]; do
      [ $waited -lt 50 ] || die "$name: F11 left its window at $(window_size "$window"), not the screen's $screen"
      sleep 0.1
      waited=$((waited + 1))
    done
    sleep 0.5  # the first frame at the new size is painted whole: not the steady frame
    vx=$full_vx vy=$full_vy vw=$full_vw vh=$full_vh
  fi

  # The measured window: the pointer sweeps the upper right quarter, no button pressed.
  local moves=0 start_ns end_ns start_cpu end_cpu
  start_cpu=$(cpu_sample "$pid") || die "$name is gone before its measurement"
  start_ns=$(now_ns)
  end_ns=$((start_ns + seconds * 1000000000))
  while [ "$(now_ns)" -lt $end_ns ]; do
    xdotool mousemove --window "$window" $((vx + (330 + $(triangle $((moves * 7)) 300)) * vw / 640)) \
      $((vy + (10 + $(triangle $((moves * 5)) 220)) * vh / 480))
    moves=$((moves + 1))
    # On a fixed beat, whatever one xdotool call takes.
    local wait_ns=$((start_ns + moves * MOVE_INTERVAL_NS - $(now_ns)))
    [ $wait_ns -le 0 ] || sleep "$(printf "%d.%09d" $((wait_ns / 1000000000)) $((wait_ns % 1000000000)))"
  done
  end_cpu=$(cpu_sample "$pid") || die "$name died during its measurement"
  local elapsed_ns=$(($(now_ns) - start_ns))
  m_hwm_kb=$(status_kb "$pid" VmHWM) || die "$name: no VmHWM"
  m_threads=$(status_kb "$pid" Threads) || m_threads="?"
  m_window_size=$(window_size "$window") || m_window_size="?"

  # Escape goes to the focused window through XTEST, as a real key press does.
  xdotool mousemove --window "$window" 320 240
  xdotool windowfocus "$window" 2>/dev/null || true
  xdotool key Escape
  local t=0
  while kill -0 "$pid" 2>/dev/null; do
    [ $t -lt 100 ] || die "$name did not close on Escape within 10 s"
    sleep 0.1
    t=$((t + 1))
  done
  set +e
  wait "$pid"
  m_exit=$?
  set -e
  pid=""

  m_cpu_note=""
  cpu_ns_between "$start_cpu" "$end_cpu"
  [ -z "$m_cpu_note" ] || echo "$name: $m_cpu_note"
  m_cpu_per_window=$(per_window "$m_cpu_ns" "$elapsed_ns")
  m_main_per_window=$(per_window "$m_main_ns" "$elapsed_ns")
  m_other_per_window=$(awk -v all="$m_cpu_per_window" -v main="$m_main_per_window" 'BEGIN { printf "%.3f", all - main }')
  m_window_s=$(awk -v ns=$elapsed_ns 'BEGIN { printf "%.3f", ns / 1e9 }')
  m_moves=$moves
  local log="$work/Log.txt"
  m_first_ms=$(sed -n 's/^first frame presented \([0-9.]*\) ms after start-up$/\1/p' "$log" | head -n 1)
  m_fps=$(sed -n 's/^presented [0-9]* frames in [0-9.]* s (\([0-9.]*\) fps)$/\1/p' "$log" | tail -n 1)
  m_frames=$(sed -n 's/^presented \([0-9]*\) frames in \([0-9.]*\) s .*/\1 frames in \2 s/p' "$log" | tail -n 1)
  m_renderer=$(sed -n 's/^renderer: //p' "$log" | head -n 1)
  m_output=$(sed -n 's/^output \([0-9]*x[0-9]*\),.*/\1/p' "$log" | head -n 1)  # the plain SDL modes' drawable
  # The game's: its window's pixels and how the playfield was shown in them, as it played last.
  m_layout=$(sed -n 's/^window [0-9]*x[0-9]* (\([0-9]*x[0-9]*\) pixels): the playfield at /\1, the playfield at /p' "$log" | tail -n 1)
  # Update and draws, composing, presenting, events: the means PlatformShutdown logs, in us.
  local number='\([0-9.]*\) ([0-9.]*) us'
  m_parts=$(sed -n "s/^frame parts over the last [0-9]* frames, [^:]*: update and draws $number, composing $number, presenting $number, events $number\$/\\1 \\2 \\3 \\4/p" "$log" | tail -n 1)
  [ -n "$m_first_ms" ] || die "$name: no first-frame line in Log.txt: $(cat "$log")"
  [ -n "$m_fps" ] || die "$name: no frame statistics in Log.txt: $(cat "$log")"
  [ -n "$m_parts" ] || die "$name: no frame parts in Log.txt: $(cat "$log")"
}

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Each program's figures a run go into lists named after its key: g the game, s the game in
# fullscreen, b the baseline on our platform layer, f the baseline --full-frame, p the baseline
# --scaled (plain SDL both).
keys=(g s b f p)
lists=(cpus hwms fpss firsts parts mains others)  # parts: one "update composing presenting events" a run
for key in "${keys[@]}"; do
  for list in "${lists[@]}"; do declare -a "${key}_$list=()"; done
done

# keep KEY: adds the figures just measured to KEY's lists, and keeps the details of its last run.
keep() {
  local -n cpus=$1_cpus hwms=$1_hwms fpss=$1_fpss firsts=$1_firsts parts=$1_parts mains=$1_mains others=$1_others
  cpus+=("$m_cpu_per_window") hwms+=("$m_hwm_kb") fpss+=("$m_fps") firsts+=("$m_first_ms")
  parts+=("$m_parts") mains+=("$m_main_per_window") others+=("$m_other_per_window")
  printf -v "$1_frames" '%s' "$m_frames"
  printf -v "$1_window" '%s' "$m_window_s"
  printf -v "$1_moves" '%s' "$m_moves"
  printf -v "$1_exit" '%s' "$m_exit"
  printf -v "$1_renderer" '%s' "$m_renderer"
  printf -v "$1_threads" '%s' "$m_threads"
  printf -v "$1_output" '%s' "$m_output"
  printf -v "$1_layout" '%s' "$m_layout"
  printf -v "$1_window_size" '%s' "$m_window_size"
}

# medians KEY: KEY_cpu, KEY_hwm, KEY_fps, KEY_first, KEY_main and KEY_other over its runs.
medians() {
  local -n cpus=$1_cpus hwms=$1_hwms fpss=$1_fpss firsts=$1_firsts mains=$1_mains others=$1_others
  printf -v "$1_cpu" '%s' "$(median "${cpus[@]}")"
  printf -v "$1_hwm" '%s' "$(median "${hwms[@]}")"
  printf -v "$1_fps" '%s' "$(median "${fpss[@]}")"
  printf -v "$1_first" '%s' "$(median "${firsts[@]}")"
  printf -v "$1_main" '%s' "$(median "${mains[@]}")"
  printf -v "$1_other" '%s' "$(median "${others[@]}")"
}

# Turn about, so that a burst of other work on the machine falls on every program alike.
for ((run = 1; run <= runs; ++run)); do
  measure game "$dist/punyura" yes no
  keep g
  measure game-fullscreen "$dist/punyura" yes yes
  keep s
  measure baseline "$baseline" no no
  keep b
  measure baseline-full-frame "$baseline" no no --full-frame
  keep f
  measure baseline-scaled "$baseline" no no --scaled
  keep p
  # A window the X server never made fullscreen would flatter the scaled floor.
  [ "$m_window_size" = "$screen" ] && [ "$p_output" = "$screen" ] ||
    die "baseline --scaled drew $p_output into a window of $m_window_size, not the screen's $screen"
  [[ "$s_layout" == "$screen, the playfield at ${full_vw}x${full_vh} "* ]] ||
    die "the game in fullscreen showed \"$s_layout\", not its playfield at ${full_vw}x${full_vh} on the screen's $screen"
done
for key in "${keys[@]}"; do medians "$key"; done

awk -v seconds="$seconds" \
  -v gc="$g_cpu" -v bc="$b_cpu" -v gmt="$g_main" -v bmt="$b_main" -v got="$g_other" -v bot="$b_other" -v gm="$g_hwm" -v bm="$b_hwm" \
  -v gf="$g_fps" -v bf="$b_fps" -v gt="$g_first" -v bt="$b_first" \
  -v fc="$f_cpu" -v fmt="$f_main" -v full_goal="$FULL_FRAME_CPU_GOAL" \
  -v cpu_goal="$CPU_GOAL" -v mem_goal="$MEMORY_GOAL" -v fps_goal="$FPS_GOAL" -v fps_tol="$FPS_TOLERANCE" '
function verdict(ok) { return ok ? "met" : "MISSED" }
function fps_ok(f) { return f >= fps_goal - fps_tol && f <= fps_goal + fps_tol }
BEGIN {
  cpu_ratio = bc > 0 ? gc / bc : -1
  mem_ratio = bm > 0 ? gm / bm : -1
  printf "\n%-32s %12s %12s %14s   %s\n", "", "game", "baseline", "game/baseline", "goal"
  printf "%-32s %12.3f %12.3f %13s   %s\n", "CPU s per " seconds " s (on CPU)", gc, bc,
         cpu_ratio < 0 ? "-" : sprintf("%.2f x", cpu_ratio),
         "<= " cpu_goal " x: " (cpu_ratio < 0 ? "no baseline CPU" : verdict(cpu_ratio <= cpu_goal))
  printf "%-32s %12.3f %12.3f %13s\n", "  of it, the main thread", gmt, bmt,
         (bmt > 0 ? sprintf("%.2f x", gmt / bmt) : "-")
  printf "%-32s %12.3f %12.3f %13s\n", "  of it, the other threads", got, bot,
         (bot > 0 ? sprintf("%.2f x", got / bot) : "-")
  printf "%-32s %12.3f %12.3f %13s   %s\n", "  beside baseline --full-frame", gc, fc,
         (fc > 0 ? sprintf("%.2f x", gc / fc) : "-"),
         "<= " full_goal " x: " (fc > 0 ? verdict(gc / fc <= full_goal) : "no baseline CPU")
  # The plain floor plays no sound: the main threads alone compare the frames and nothing else.
  printf "%-32s %12.3f %12.3f %13s\n", "    the main thread beside it", gmt, fmt,
         (fmt > 0 ? sprintf("%.2f x", gmt / fmt) : "-")
  printf "%-32s %12.1f %12.1f %13s   %s\n", "peak RSS, VmHWM (MiB)", gm / 1024, bm / 1024,
         sprintf("%.2f x", mem_ratio), "<= " mem_goal " x: " verdict(mem_ratio <= mem_goal)
  printf "%-32s %12.2f %12.2f %13s   %s\n", "fps (Log.txt, whole run)", gf, bf, "",
         fps_goal " +- " fps_tol ": game " verdict(fps_ok(gf)) ", baseline " verdict(fps_ok(bf))
  printf "%-32s %12.1f %12.1f %13s\n", "first frame after init (ms)", gt, bt, ""
}'
# The median over the runs of one part: part_median INDEX RUN_PARTS...
part_median() {
  local index=$1 run
  shift
  local -a values=() fields
  for run in "$@"; do
    read -r -a fields <<<"$run"
    values+=("${fields[index]}")
  done
  median "${values[@]}"
}
names=("update and draws" "composing" "presenting" "events")
echo
printf '%-32s %12s %12s %14s\n' "a frame, us (Log.txt means)" "game" "baseline" "game-baseline"
for i in 0 1 2 3; do
  gp[i]=$(part_median "$i" "${g_parts[@]}")
  bp[i]=$(part_median "$i" "${b_parts[@]}")
  awk -v n="  ${names[i]}" -v g="${gp[i]}" -v b="${bp[i]}" 'BEGIN { printf "%-32s %12.1f %12.1f %14.1f\n", n, g, b, g - b }'
done
# The game's own work is its update, draws and composing beyond the baseline's. Presenting and
# the events wait for the X server, so the baseline's frame is its CPU over its frames; beside
# it the own work gives the CPU ratio again, with less of the machine's noise in it.
awk -v gu="${gp[0]}" -v gc="${gp[1]}" -v bu="${bp[0]}" -v bc="${bp[1]}" -v bcpu="$b_cpu" -v s="$seconds" 'BEGIN {
  own = gu + gc - bu - bc
  floor = bcpu * 1e6 / (s * 60)
  printf "the game'"'"'s own work: %.1f us a frame beside the baseline'"'"'s %.1f us of CPU: %.2f x\n", own, floor, (floor + own) / floor
}'
# The plain SDL floors compose and copy every pixel of every frame; the game, which copies only
# what changed, is held to the full-frame one above. The scaled one is the floor of a game
# scaled to a fullscreen window, which the game in fullscreen is held to below.
echo
printf '%-32s %12s %12s %14s %8s %12s %12s\n' "baseline in plain SDL" "CPU s" "main thread" "peak RSS MiB" "fps" \
  "composing us" "presenting us"
for key in f p; do
  declare -n cpu=${key}_cpu main=${key}_main hwm=${key}_hwm fps=${key}_fps parts=${key}_parts output=${key}_output
  [ $key = f ] && mode="--full-frame, window" || mode="--scaled, fullscreen"
  awk -v n="  $mode $output" -v c="$cpu" -v m="$main" -v r="$hwm" -v f="$fps" \
    -v comp="$(part_median 1 "${parts[@]}")" -v pres="$(part_median 2 "${parts[@]}")" \
    -v fps_goal="$FPS_GOAL" -v fps_tol="$FPS_TOLERANCE" 'BEGIN {
    printf "%-32s %12.3f %12.3f %14.1f %8.2f %12.1f %12.1f   fps %s\n", n, c, m, r / 1024, f, comp, pres,
           (f >= fps_goal - fps_tol && f <= fps_goal + fps_tol) ? "met" : "MISSED"
  }'
  unset -n cpu main hwm fps parts output
done
echo
# The scaled floor plays no sound either: the main threads compare the frames alone again.
awk -v screen="$screen" -v seconds="$seconds" -v sc="$s_cpu" -v smt="$s_main" -v pc="$p_cpu" -v pmt="$p_main" -v sf="$s_fps" \
  -v goal="$SCALED_CPU_GOAL" '
function verdict(ok) { return ok ? "met" : "MISSED" }
BEGIN {
  printf "%-32s %12s %12s %14s   %s\n", "game fullscreen (F11), " screen, "game", "--scaled", "game/--scaled", "goal"
  printf "%-32s %12.3f %12.3f %13s   %s\n", "  CPU s per " seconds " s (on CPU)", sc, pc,
         (pc > 0 ? sprintf("%.2f x", sc / pc) : "-"), "<= " goal " x: " (pc > 0 ? verdict(sc / pc <= goal) : "no baseline CPU")
  printf "%-32s %12.3f %12.3f %13s\n", "    the main thread beside it", smt, pmt, (pmt > 0 ? sprintf("%.2f x", smt / pmt) : "-")
  # The switch itself costs a few frames: the first picture at the new size is painted whole.
  printf "%-32s %12.2f %12s %13s   %s\n", "  fps (Log.txt, whole run)", sf, "", "", "the switch to fullscreen included"
}'
echo
echo "game:     $g_frames, renderer $g_renderer, $g_threads threads, window ${g_window} s with $g_moves pointer moves, exit status $g_exit"
echo "game fullscreen: $s_frames, window $s_window_size ($s_layout), ${s_window} s with $s_moves pointer moves, exit status $s_exit"
echo "baseline: $b_frames, renderer $b_renderer, $b_threads threads, window ${b_window} s with $b_moves pointer moves, exit status $b_exit"
echo "baseline --full-frame: $f_frames, renderer $f_renderer, $f_threads threads, output $f_output, window ${f_window} s, exit status $f_exit"
echo "baseline --scaled: $p_frames, renderer $p_renderer, $p_threads threads, output $p_output, window ${p_window} s, exit status $p_exit"
# Other work on the machine shows in every figure here, the CPU ratio most of all.
if [ "$runs" -gt 1 ]; then
  echo "medians of $runs runs; CPU s per run, game: ${g_cpus[*]}; fullscreen: ${s_cpus[*]}; baseline: ${b_cpus[*]}; --full-frame: ${f_cpus[*]}; --scaled: ${p_cpus[*]}"
  echo "the main thread's CPU s per run, game: ${g_mains[*]}; fullscreen: ${s_mains[*]}; baseline: ${b_mains[*]}; --full-frame: ${f_mains[*]}; --scaled: ${p_mains[*]}"
fi
echo "load average: $load_before before, $(cut -d' ' -f1-3 /proc/loadavg) after, on $(nproc) cores"
echo "CPU: time on CPU of all threads (/proc/PID/task/*/schedstat, ns) over the measured window, scaled to exactly $seconds s;"
echo "the other threads are SDL's sound mixer (the game plays its music, the baseline silence; plain SDL opens no sound); peak RSS: VmHWM just before Escape;"
echo "fps: first frame to shutdown as Log.txt counts it; first frame: from the top of PlatformInit, as Log.txt says."
