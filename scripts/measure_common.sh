# measure_common.sh -- what scripts/measure_vs_baseline.sh and scripts/count_instructions.sh share, sourced by both

# The window's size as the X server has it: SDL's own idea of it can be larger (a fullscreen
# window no window manager took up).
window_size() {
  xdotool getwindowgeometry --shell "$1" | awk -F= '$1 == "WIDTH" { w = $2 } $1 == "HEIGHT" { h = $2 } END { print w "x" h }'
}

# fullscreen_playfield WxH: the playfield's place in a fullscreen window of that size, as the
# game fits it (the largest 4:3 rectangle, centred), in full_vx, full_vy, full_vw and full_vh.
fullscreen_playfield() {
  local width=${1%x*} height=${1#*x}
  if [ $((width * 3)) -le $((height * 4)) ]; then
    full_vw=$width full_vh=$((width * 3 / 4))
  else
    full_vw=$((height * 4 / 3)) full_vh=$height
  fi
  full_vx=$(((width - full_vw) / 2)) full_vy=$(((height - full_vh) / 2))
}
