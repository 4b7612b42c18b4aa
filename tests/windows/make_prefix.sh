#!/usr/bin/env bash
# make_prefix.sh -- the Wine prefix and the launcher folder every Windows case of a test run shares, made once
#
#   bash tests/windows/make_prefix.sh PREFIX LAUNCHER STAGE
#
# PREFIX: a new 64-bit prefix (wineboot in a virtual X server of its own, 7 to 11 s). LAUNCHER:
# the folder the end-to-end driver starts punyura from, holding a punyura that runs the
# punyura.exe of the working folder under Wine, and picture/ and sound/ linked from STAGE, the
# unzipped game, for the cases to link into each game folder.
set -euo pipefail

prefix=$(realpath -m "$1") launcher=$(realpath -m "$2") stage=$(realpath "$3")
rm -rf "$prefix" "$launcher"
mkdir -p "$launcher"
export WINEPREFIX=$prefix WINEDEBUG=-all
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml=;winedbg.exe,winemenubuilder.exe=d"}
xvfb-run -a -s "-screen 0 1024x768x24" wineboot -i
# Everything written out before the cases start their own wineservers.
wineserver -w
[ -f "$prefix/system.reg" ] || { echo "make_prefix.sh: wineboot made no prefix in $prefix" >&2; exit 1; }

cat > "$launcher/punyura" <<'SCRIPT'
#!/bin/sh
# punyura -- the unzipped game in the working folder, under Wine: the Unix process is the game's
exec wine "$PWD/punyura.exe" "$@"
SCRIPT
chmod +x "$launcher/punyura"
ln -s "$stage/picture" "$launcher/picture"
ln -s "$stage/sound" "$launcher/sound"
echo "make_prefix.sh: prefix $prefix, launcher $launcher"
