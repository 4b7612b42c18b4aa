#!/usr/bin/env bash
# build_deb.sh -- builds the game in a tree of its own with Debian's build flags and makes the .deb
#
#   bash packaging/build_deb.sh BUILD [VERSION]     VERSION: the package's; default the project's
#
# Prints the path of the package on stdout, and the build's own output on stderr. JOBS (default 2)
# compile jobs.
set -euo pipefail

src=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "$1")
version=${2:-}

# Debian's hardening flags, as its own package builds get them; CMake reads no CPPFLAGS.
cd "$src"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPUNYURA_TESTS=OFF -DPUNYURA_BENCH=OFF \
      -DCMAKE_C_FLAGS="$cppflags $(dpkg-buildflags --get CFLAGS)" \
      -DCMAKE_CXX_FLAGS="$cppflags $(dpkg-buildflags --get CXXFLAGS)" \
      -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
      -DPUNYURA_PACKAGE_VERSION="$version" >&2
cmake --build "$build" -j"${JOBS:-2}" >&2
rm -rf "$build/deb"
(cd "$build" && cpack -G DEB >&2)
ls "$build"/deb/punyura_*.deb
