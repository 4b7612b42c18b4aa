#!/usr/bin/env bash
# web_under_debian_node.sh WORK SUITE... -- the browser tests again inside a clean Debian 12 root, on the nodejs and chromium Debian ships
#
#   WORK   a folder of its own: the root, the caches kept between runs, what a failure leaves
#   SUITE  the test files to run (tests/web/*.test.js)
#
# A fresh Debian 12 has Debian's own Node.js, which no machine of ours carries (they have a newer
# one from elsewhere): this is where the browser tests meet it. The root gets nodejs and chromium
# from Debian's mirror and nothing else; the source tree and the folders the tests' environment
# names (NODE_PATH, PUNYURA_WEB, PUNYURA_DIST, PUNYURA_REPLAY_NATIVE, as ctest sets them for the
# web tests) are seen inside, read-only, at the same paths, so the suites run as they do outside.
# Needs root and Debian's mirror; without either it fails, it never skips.
#   PUNYURA_DEBIAN_MIRROR, PUNYURA_DEBIAN_SECURITY  the mirror (default deb.debian.org)
set -euo pipefail
export LC_ALL=C

work=$(realpath -m "$1")
shift
src=$(cd "$(dirname "$0")/../.." && pwd)
mirror=${PUNYURA_DEBIAN_MIRROR:-http://deb.debian.org/debian}
security=${PUNYURA_DEBIAN_SECURITY:-http://deb.debian.org/debian-security}
artifacts=$work/artifacts
started=$SECONDS

say() { echo "[$((SECONDS - started)) s] $*"; }
fail() { echo "web_under_debian_node.sh: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || fail "must run as root (debootstrap, chroot and mount need it)"
for tool in debootstrap chroot mount umount findmnt; do
  command -v "$tool" >/dev/null || fail "$tool is missing (bash scripts/setup.sh package)"
done
[ $# -gt 0 ] || fail "no test files named"
for variable in NODE_PATH PUNYURA_WEB PUNYURA_DIST PUNYURA_REPLAY_NATIVE; do
  [ -e "${!variable:-}" ] || fail "$variable names nothing (${!variable:-unset}); ctest sets it for the web tests"
done
# shellcheck source=debian_root.sh
source "$src/tests/package/debian_root.sh"
mkdir -p "$work"
rm -rf "$artifacts"
mkdir -p "$artifacts"
trap leave_root EXIT
trap 'exit 130' INT TERM

make_root "$work" "$work/cache" "$artifacts/debootstrap.log"
installStarted=$SECONDS
say "apt-get install nodejs chromium"
apt_in_root "$artifacts/install.log" nodejs chromium
say "installed in $((SECONDS - installStarted)) s: $(grep -o '[0-9]* newly installed' "$artifacts/install.log");" \
    "$(in_root node --version), $(in_root chromium --version 2>/dev/null)"
[ "$(in_root sh -c 'command -v node')" = /usr/bin/node ] || fail "no node from Debian's nodejs in the root"

# Read-only: the root's removal can then never reach into what is seen through it.
seen=()
for path in "$src" "$NODE_PATH" "$PUNYURA_WEB" "$PUNYURA_DIST" "$(dirname "$PUNYURA_REPLAY_NATIVE")"; do
  path=$(realpath "$path")
  covered=0
  for folder in "${seen[@]}"; do
    case $path/ in "$folder"/*) covered=1 ;; esac
  done
  [ $covered -eq 1 ] && continue
  mkdir -p "$root$path"
  mount --bind "$path" "$root$path"
  mount --make-private "$root$path"
  mount -o remount,bind,ro "$root$path"
  seen+=("$path")
done
# Chromium keeps its shared memory in /dev/shm; the machine's own stays out of reach.
mount -t tmpfs -o size=512m tmpfs "$root/dev/shm"

say "node --test $*"
in_root HOME=/root TMPDIR=/tmp SDL_AUDIODRIVER=dummy NODE_PATH="$NODE_PATH" PUNYURA_WEB="$PUNYURA_WEB" \
  PUNYURA_DIST="$PUNYURA_DIST" PUNYURA_REPLAY_NATIVE="$PUNYURA_REPLAY_NATIVE" \
  node --test "$@" || fail "the browser tests failed on Debian's Node.js $(in_root node --version)"
say "the browser tests passed on Debian's Node.js $(in_root node --version)"
