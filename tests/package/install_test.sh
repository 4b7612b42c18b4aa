#!/usr/bin/env bash
# install_test.sh WORK PLAYER DISPLAY -- the package installed into a clean Debian 12 root, played from its menu entry, upgraded, removed and purged
#
#   WORK     package.Build's folder: first/*.deb and newer/*.deb; the root, the caches and what a
#            failure leaves behind go here too
#   PLAYER   the package_player program: the XTest player of the installed game
#   DISPLAY  the number of the virtual X server to start
#
# A debootstrap minbase root of bookworm is made from Debian's mirror into a folder of WORK and
# removed at the end, also on failure. The package is installed in it with apt-get, two players
# get accounts there, and the game is started the way the menu entry says, as those players,
# with its window on an Xvfb outside the root that the player program drives. Needs root (for
# debootstrap, chroot and mount) and Debian's mirror; without either it fails, it never skips.
#   PUNYURA_DEBIAN_MIRROR, PUNYURA_DEBIAN_SECURITY  the mirror (default deb.debian.org)
set -euo pipefail
export LC_ALL=C  # one sort order for every list compared here

work=$(realpath "$1")
player=$(realpath "$2")
display=$3
src=$(cd "$(dirname "$0")/../.." && pwd)
mirror=${PUNYURA_DEBIAN_MIRROR:-http://deb.debian.org/debian}
security=${PUNYURA_DEBIAN_SECURITY:-http://deb.debian.org/debian-security}
artifacts=$work/artifacts
cache=$work/cache
started=$SECONDS

say() { echo "[$((SECONDS - started)) s] $*"; }
fail() { echo "install_test.sh: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || fail "must run as root (debootstrap, chroot and mount need it)"
for tool in debootstrap chroot mount umount findmnt xvfb-run dpkg-deb; do
  command -v "$tool" >/dev/null || fail "$tool is missing (bash scripts/setup.sh package)"
done
first=$(ls "$work"/first/*.deb 2>/dev/null) || fail "no package in $work/first (package.Build makes it)"
newer=$(ls "$work"/newer/*.deb 2>/dev/null) || fail "no package in $work/newer (package.Build makes it)"
# shellcheck source=debian_root.sh
source "$src/tests/package/debian_root.sh"
rm -rf "$artifacts"
mkdir -p "$artifacts"
# Homes, with the players' scores and logs, from a failed run.
keep_from_root() { cp -a "$root/home" "$artifacts/homes" 2>/dev/null; }
trap leave_root EXIT
trap 'exit 130' INT TERM

make_root "$work" "$cache" "$artifacts/debootstrap.log"

# Two players, each with a runtime folder as a login gives one, and a folder to start the game
# from that is not the data folder. The second keeps its data under an XDG_DATA_HOME of its own.
for name in player1 player2; do
  in_root useradd --create-home --shell /bin/sh "$name"
  uid=$(in_root id -u "$name")
  install -d -m 700 -o "$uid" -g "$uid" "$root/run/user/$uid"
  install -d -o "$uid" -g "$uid" "$root/home/$name/elsewhere"
done
snapshot() {
  (cd "$root" && find . -xdev \( -path ./proc -o -path ./dev -o -path ./tmp -o -path ./run -o -path ./home \
     -o -path ./root -o -path ./var/log -o -path ./var/cache -o -path ./var/lib/dpkg -o -path ./var/lib/apt \) \
     -prune -o ! -type d -print | sort)
}

say "apt-get install ./$(basename "$first")"
cp "$first" "$newer" "$root/tmp/"
installStarted=$SECONDS
apt_in_root "$artifacts/install.log" "./tmp/$(basename "$first")"
say "installed in $((SECONDS - installStarted)) s: $(grep -o '[0-9]* newly installed' "$artifacts/install.log")"

# The installed files are the package's: dpkg lists what the .deb holds, every listed file is on
# disk with its recorded checksum, and the package's own folders hold nothing it does not list.
check_files() {
  local deb=$1 listed onDisk extra changed
  listed=$(in_root dpkg-query -L punyura | grep -v '^/\.$' | sort)
  [ "$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' | grep -v '^/$' | sort)" = "$listed" ] ||
    fail "dpkg -L and the contents of $(basename "$deb") differ"
  changed=$(in_root dpkg --verify punyura) && [ -z "$changed" ] ||
    fail "installed files differ from the package's checksums: $changed"
  while read -r path; do
    [ -e "$root$path" ] || fail "$path is listed by dpkg -L but not on disk"
  done <<<"$listed"
  for folder in /usr/share/games/punyura /usr/lib/games/punyura /usr/share/doc/punyura; do
    onDisk=$(cd "$root" && find ".$folder" | sed 's/^\.//' | sort)
    extra=$(comm -23 <(echo "$onDisk") <(echo "$listed"))
    [ -z "$extra" ] || fail "on disk but not in the package's list: $extra"
  done
}
check_files "$first"

# The players' part; the X server lives as long as the player program.
play() {
  local stage=$1 filter=$2
  say "playing: $stage"
  PUNYURA_DIST=$work/menu PUNYURA_PACKAGE_ROOT=$root PUNYURA_E2E_ARTIFACTS=$artifacts/$stage \
    xvfb-run -a -n "$display" -s "-screen 0 1024x768x24" "$player" --gtest_filter="$filter" ||
    fail "the installed game did not play as it should ($stage); see above"
}
# What the player program starts: the menu entry's command inside the root. Its pictures are the
# installed ones, which the screens are compared with.
rm -rf "$work/menu"
mkdir -p "$work/menu"
ln -s "$src/tests/package/start_from_menu.sh" "$work/menu/punyura"
ln -s "$root/usr/share/games/punyura/picture" "$work/menu/picture"
play first-install 'InstalledGame.FromTheMenu*:InstalledGame.TwoPlayers*'

say "apt-get install ./$(basename "$newer") over it"
in_root DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "./tmp/$(basename "$newer")" \
  >"$artifacts/upgrade.log" 2>&1 || { tail -30 "$artifacts/upgrade.log" >&2; fail "the upgrade failed"; }
[ "$(in_root dpkg-query -W -f='${Version}' punyura)" = "$(dpkg-deb -f "$newer" Version)" ] ||
  fail "the newer build was not installed"
check_files "$newer"
kept() {
  [ "$(cat "$root/home/player1/.local/share/punyura/score.txt")" = 7 ] || fail "player1's score.txt was lost ($1)"
  [ "$(cat "$root/home/player2/games/punyura/score.txt")" = 0 ] || fail "player2's score.txt was lost ($1)"
}
kept "upgrade"
play upgrade 'InstalledGame.PlaysOnAfterAnUpgrade'

# Removing and purging take the package's files and nothing else: what stays is the system as it
# was with the package, less the package's own files; the players' data stays whole.
listedFiles=$(while read -r path; do [ -d "$root$path" ] || echo ".$path"; done <<<"$(in_root dpkg-query -L punyura)")
before=$(snapshot)
expected=$(comm -23 <(echo "$before") <(sort <<<"$listedFiles"))
say "dpkg -r punyura"
in_root dpkg -r punyura >"$artifacts/remove.log" 2>&1 || fail "dpkg -r failed"
kept "dpkg -r"
[ "$(snapshot)" = "$expected" ] || fail "dpkg -r left other files than expected: $(diff <(echo "$expected") <(snapshot) | head)"
say "dpkg -P punyura"
in_root dpkg -P punyura >"$artifacts/purge.log" 2>&1 || fail "dpkg -P failed"
kept "dpkg -P"
[ "$(snapshot)" = "$expected" ] || fail "dpkg -P took other files than the package's: $(diff <(echo "$expected") <(snapshot) | head)"
for folder in /usr/share/games/punyura /usr/lib/games/punyura /usr/share/doc/punyura; do
  [ ! -e "$root$folder" ] || fail "$folder is still there after the purge"
done
[ -z "$(in_root dpkg-query -W -f='${Status}' punyura 2>/dev/null | grep -v not-installed)" ] ||
  fail "dpkg still knows the package after the purge"
say "package test passed"
