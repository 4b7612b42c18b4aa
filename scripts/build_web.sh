#!/usr/bin/env bash
# build_web.sh -- builds the browser version into BUILD/web from the native build's pictures and sounds
#
#   bash scripts/build_web.sh [BUILD]     (default: build; BUILD/dist must hold the generated assets)
#
# Debian's Emscripten 3.1.6 under the machine's Node.js needs NODE_PATH to find its JavaScript
# modules. The web tree (BUILD/wasm) is a Release build: the page is what players download.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
[ -f "$build/dist/picture/title.png" ] || {
  echo "build_web.sh: no generated pictures in $build/dist (make web builds them first)" >&2
  exit 1
}
# The page's icons are drawn natively, like the menu icons.
cmake --build "$build" --target web_icons
export NODE_PATH=/usr/share/nodejs
if [ ! -f "$build/wasm/CMakeCache.txt" ]; then
  emcmake cmake -S "$root" -B "$build/wasm" -DCMAKE_BUILD_TYPE=Release \
    -DPUNYURA_ASSETS="$build/dist" -DPUNYURA_WEB_OUT="$build/web"
fi
cmake --build "$build/wasm" -j"${JOBS:-2}"
echo "build_web.sh: the page is in $build/web"
