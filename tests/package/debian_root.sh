# debian_root.sh -- a clean Debian 12 root for the package tests, made with debootstrap and removed whole; sourced, not run
#
# The caller defines say MESSAGE and fail MESSAGE (which exits), sets mirror and security
# (Debian's mirror and its security archive), started ($SECONDS at its start) and artifacts (what
# a failed run leaves), and sets leave_root as its EXIT trap. Needs root, debootstrap and
# Debian's mirror.

root=

# The EXIT trap: the root goes, whatever happened. On a failure the caller's keep_from_root, when
# it has one, copies out first what is worth looking at.
leave_root() {
  local status=$?
  set +e
  if [ -n "$root" ]; then
    [ $status -eq 0 ] || ! declare -F keep_from_root >/dev/null || keep_from_root
    remove_root "$root" || status=1
  fi
  say "root removed; $((SECONDS - started)) s in all"
  [ $status -eq 0 ] || echo "What the failed run left: $artifacts" >&2
  exit $status
}

# Everything started inside a root is ended, every mount into it is undone, and it is removed
# only when nothing of the machine's own is mounted into it any more.
remove_root() {
  local dir=$1 proc target
  for proc in /proc/[0-9]*; do
    [ "$(readlink "$proc/root" 2>/dev/null)" != "$dir" ] || kill -KILL "${proc#/proc/}" 2>/dev/null || true
  done
  findmnt -rn -o TARGET | grep -F "$dir/" | sort -r | while read -r target; do
    umount "$target" || umount -l "$target"
  done
  if grep -qF "$dir/" <<<"$(findmnt -rn -o TARGET)"; then  # read whole: grep -q would cut findmnt's pipe
    echo "debian_root.sh: still mounted inside $dir; left in place" >&2
    return 1
  fi
  rm -rf --one-file-system "$dir"
}

# make_root WORK CACHE LOG: a bookworm minbase root in a new folder WORK/root.XXXXXX, named by
# $root, with apt pointed at the mirror, no service to start, /proc, /dev and the X server's
# socket folder of the machine seen inside. CACHE keeps debootstrap's and apt's packages between
# runs; LOG gets debootstrap's output. Roots that earlier, killed runs left in WORK go first.
make_root() {
  local work=$1 cache=$2 log=$3 stale
  for stale in "$work"/root.*; do
    [ ! -d "$stale" ] || remove_root "$stale" || fail "cannot remove $stale, left by an earlier run"
  done
  mkdir -p "$cache/debootstrap" "$cache/apt"
  root=$(mktemp -d "$work/root.XXXXXX")
  chmod 755 "$root"  # the top of a system, which its users must be able to pass
  rootCache=$cache
  say "debootstrap bookworm minbase from $mirror"
  debootstrap --variant=minbase --cache-dir="$cache/debootstrap" bookworm "$root" "$mirror" \
    >"$log" 2>&1 || { tail -20 "$log" >&2; fail "debootstrap failed"; }
  cat >"$root/etc/apt/sources.list" <<SOURCES
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security bookworm-security main
SOURCES
  # No service starts inside the root.
  printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
  chmod 755 "$root/usr/sbin/policy-rc.d"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  mount -t proc proc "$root/proc"
  mount --bind /dev "$root/dev"
  mount --make-private "$root/dev"
  # The X server runs outside; its socket folder is seen inside.
  mkdir -p /tmp/.X11-unix "$root/tmp/.X11-unix"
  chmod 1777 /tmp/.X11-unix
  mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
  mount --make-private "$root/tmp/.X11-unix"
}

in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }

# apt_in_root LOG ARGUMENTS...: apt-get update, then apt-get install ARGUMENTS inside the root,
# from the packages an earlier run kept where it can; output in LOG, its end shown on failure.
apt_in_root() {
  local log=$1
  shift
  cp "$rootCache"/apt/*.deb "$root/var/cache/apt/archives/" 2>/dev/null || true
  in_root DEBIAN_FRONTEND=noninteractive sh -c 'apt-get update -q && apt-get install -y -q --no-install-recommends "$@"' \
    sh "$@" >"$log" 2>&1 || { tail -30 "$log" >&2; fail "apt-get install $* failed"; }
  cp "$root"/var/cache/apt/archives/*.deb "$rootCache/apt/" 2>/dev/null || true
}
