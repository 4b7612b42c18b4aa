#!/usr/bin/env bash
# start_from_menu.sh -- runs the installed menu entry's command inside the package test's root, as one of its players
#
# Environment: PUNYURA_PACKAGE_ROOT (the root), PUNYURA_PLAYER (an account in it, default
# player1), PUNYURA_PLAYER_DATA_HOME (that player's XDG_DATA_HOME, unset by default), and the
# DISPLAY and XAUTHORITY of the X server outside. The game gets what a desktop session hands a
# program started from its menu: a login's variables, the X display, a runtime folder, and a
# working folder that is not the game's data folder (~/elsewhere). Every step is an exec, so the
# process started here ends up being the game itself.
set -euo pipefail

root=${PUNYURA_PACKAGE_ROOT:?the package test sets PUNYURA_PACKAGE_ROOT}
name=${PUNYURA_PLAYER:-player1}
entry=$root/usr/share/applications/punyura.desktop

command=$(sed -n 's/^Exec=//p' "$entry")
[ -n "$command" ] || { echo "start_from_menu.sh: no Exec line in $entry" >&2; exit 127; }
# Field codes stand for files or links handed over by the desktop; a start from the menu hands none.
command=$(sed 's/ *%[fFuUdDnNickvm]//g' <<<"$command")

read -r uid gid home < <(awk -F: -v name="$name" '$1 == name { print $3, $4, $6 }' "$root/etc/passwd")
[ -n "${uid:-}" ] || { echo "start_from_menu.sh: no player $name in $root" >&2; exit 127; }

environment=(HOME="$home" USER="$name" LOGNAME="$name" SHELL=/bin/sh LANG=C.UTF-8
             PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
             DISPLAY="${DISPLAY:?no X server}" XDG_RUNTIME_DIR="/run/user/$uid")
if [ -n "${XAUTHORITY:-}" ]; then
  install -m 600 -o "$uid" -g "$gid" "$XAUTHORITY" "$root$home/.Xauthority"
  environment+=(XAUTHORITY="$home/.Xauthority")
fi
[ -z "${PUNYURA_PLAYER_DATA_HOME:-}" ] || environment+=(XDG_DATA_HOME="$PUNYURA_PLAYER_DATA_HOME")

# $command is split into words as the desktop splits an Exec line without quotes.
# shellcheck disable=SC2086
exec chroot --userspec="$uid:$gid" --groups="$gid" "$root" /usr/bin/env -i "${environment[@]}" \
  /bin/sh -c 'cd "$1" && shift && exec "$@"' sh "$home/elsewhere" $command
