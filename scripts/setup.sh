#!/usr/bin/env bash
# setup.sh -- installs the Debian packages a make target needs, when they are missing
#
#   bash scripts/setup.sh [--for COMMAND] PURPOSE...     PURPOSE: play test web web-test package windows
#
# COMMAND (say "make test") is named in what it tells before installing anything.
#
# play      what building and playing the game needs: compiler, CMake, SDL2, stb (its PNG
#           decoder, font rasteriser and Ogg Vorbis decoder are built into the game), fontconfig,
#           cairo (the picture generator) and the font
# test      windows (and so play), plus the test and benchmark tools (GoogleTest, Google
#           Benchmark, clang and its sanitizer runtime, Xvfb, xdotool, ImageMagick, XTest, and openbox: a window
#           manager for the end-to-end cases that minimise, restore and activate the window),
#           SDL2_image (the asset and end-to-end tests read and write their PNGs with it),
#           DejaVu Sans (composite glyphs for the test of the font reader), strace, which
#           shows a saved file and its folder reaching the disk in order, and the Ogg Vorbis
#           encoder for the mixer's tests; the Windows cases run the real punyura.exe under Wine
# web       play's generator and stb, plus Emscripten, fontTools and the Ogg Vorbis encoder for
#           the browser build
# web-test  web, plus Chromium for the browser tests (playwright-core comes from npm)
# windows   play's generator and stb (the pictures, sounds and icon come from the native build),
#           plus MinGW-w64 (the -posix compilers), NSIS for the installer, fontTools and the Ogg
#           Vorbis encoder for the zip's face and music, and Wine (64-bit only; wine32 is not needed)
# package   play, plus the Debian packaging tools (dpkg-shlibdeps, dpkg-buildflags, file) and what
#           the package test needs (lintian, debootstrap, desktop-file-validate, appstreamcli, Xvfb)
#
# Waits for the package manager's lock when another apt or an unattended upgrade holds it,
# and never asks a question when it runs without a terminal.
set -euo pipefail

declare -A needs=(
  [play]="build-essential cmake pkg-config libsdl2-dev libstb-dev libfontconfig-dev libx11-dev
          libcairo2-dev fonts-ipafont-gothic"
  [test]="libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-utils libxtst-dev openbox
          imagemagick clang libclang-rt-14-dev libsdl2-image-dev fonts-dejavu-core strace vorbis-tools"
  [web]="emscripten python3 python3-fonttools vorbis-tools"
  [web-test]="chromium npm"
  [windows]="g++-mingw-w64-x86-64-posix nsis wine wine64 python3 python3-fonttools vorbis-tools"
  [package]="dpkg-dev file lintian debootstrap debian-archive-keyring desktop-file-utils appstream xvfb xauth"
)
declare -A builds_on=([test]="windows" [windows]="play" [web]="play" [web-test]="web" [package]="play")

command_name=""
if [ "${1:-}" = --for ]; then
  command_name=$2
  shift 2
fi
[ $# -gt 0 ] || set -- play
[ -n "$command_name" ] || command_name="$*"
wanted=()
add_purpose() {
  local purpose=$1
  [ -n "${needs[$purpose]+x}" ] || { echo "setup.sh: no such purpose: $purpose" >&2; exit 2; }
  [ -z "${builds_on[$purpose]:-}" ] || add_purpose "${builds_on[$purpose]}"
  wanted+=(${needs[$purpose]})
}
for purpose in "$@"; do add_purpose "$purpose"; done

# npm comes with NodeSource's nodejs on some machines and is then no package of its own.
if command -v npm >/dev/null 2>&1; then
  filtered=()
  for p in "${wanted[@]}"; do [ "$p" = npm ] || filtered+=("$p"); done
  wanted=("${filtered[@]}")
fi

missing=()
for p in $(printf '%s\n' "${wanted[@]}" | sort -u); do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup.sh: $command_name needs these Debian packages, which are missing; installing them:"
echo "  ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  # Without a terminal nobody can type a password: sudo must then not ask for one.
  if [ -t 0 ]; then sudo=(sudo); else sudo=(sudo -n); fi
else
  echo "setup.sh: this is not root and there is no sudo; as root, run:" >&2
  echo "  apt-get install ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
lock_wait=600  # seconds: an unattended upgrade on a fresh machine can hold the lock that long
apt() {
  local started=$SECONDS said=0 log status
  log=$(mktemp)
  while :; do
    status=0
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=$lock_wait -o Dpkg::Options::=--force-confdef \
      -o Dpkg::Options::=--force-confold "$@" 2>"$log" || status=$?
    if [ $status -ne 0 ] && grep -q 'Could not get lock\|Unable to lock\|is held by process' "$log" &&
       [ $((SECONDS - started)) -lt $lock_wait ]; then
      if [ $said -eq 0 ]; then
        echo "setup.sh: another package manager holds the lock; waiting for it (up to ${lock_wait} s)"
        said=1
      fi
      sleep 5
      continue
    fi
    cat "$log" >&2
    rm -f "$log"
    return $status
  done
}
apt update -q
apt install -y -q --no-install-recommends "${missing[@]}"
