#!/usr/bin/env bash
# build_windows.sh -- cross-builds the Windows release into BUILD/windows from the native build's pictures, sounds and icon
#
#   bash scripts/build_windows.sh [BUILD]     (default: build; BUILD/dist and BUILD/icons must be built)
#
# BUILD/win32 is a tree of its own, a Release build with Debian's MinGW-w64: BUILD/windows then
# holds punyura/ (the folder a player unzips), punyura-windows.zip and punyura-setup.exe.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
[ -f "$build/dist/picture/title.png" ] && [ -f "$build/icons/punyura.ico" ] || {
  echo "build_windows.sh: no generated pictures or icon in $build (make windows builds them first)" >&2
  exit 1
}
if [ ! -f "$build/win32/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build/win32" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/platform/win32/mingw-w64.cmake" \
    -DPUNYURA_ASSETS="$build/dist" -DPUNYURA_WINDOWS_ICON="$build/icons/punyura.ico" \
    -DPUNYURA_WINDOWS_OUT="$build/windows"
fi
cmake --build "$build/win32" -j"${JOBS:-2}"
echo "build_windows.sh: the zip and the installer are in $build/windows"
