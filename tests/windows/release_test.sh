#!/usr/bin/env bash
# release_test.sh -- the Windows release as a player downloads it: the zip's files, the program's imports and version, its options under Wine
#
#   bash tests/windows/release_test.sh OUT VERSION OBJDUMP     (OUT: build/windows; WINEPREFIX set)
set -uo pipefail

out=$1 version=$2 objdump=$3
exe=$out/punyura/punyura.exe
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

files=$(/usr/bin/python3 -c 'import sys, zipfile; print("\n".join(zipfile.ZipFile(sys.argv[1]).namelist()))' \
  "$out/punyura-windows.zip") || fail "punyura-windows.zip cannot be read"
for file in punyura/punyura.exe punyura/README.txt punyura/picture/title.png punyura/picture/haikei.png \
            punyura/sound/bgm.ogg punyura/sound/fire.wav punyura/font/punyura-gothic.ttf \
            punyura/font/punyura-gothic-LICENSE.txt punyura/font/punyura-gothic-README.txt; do
  grep -qx "$file" <<<"$files" || fail "the zip lacks $file"
done
# The music as a WAV would be most of the download.
grep -q 'bgm\.wav$' <<<"$files" && fail "the zip holds the music as a WAV"

# Linked statically: nothing but Windows' own DLLs, or the program does not start on a machine
# without MinGW's runtime.
imports=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
[ -n "$imports" ] || fail "objdump finds no imports in punyura.exe"
for dll in $imports; do
  case "${dll,,}" in
    kernel32.dll | user32.dll | gdi32.dll | winmm.dll | shell32.dll | msvcrt.dll | advapi32.dll) ;;
    *) fail "punyura.exe needs $dll, which Windows does not have" ;;
  esac
done
for program in "$exe" "$out/punyura-setup.exe"; do
  grep -q 'file format pei-x86-64' <<<"$("$objdump" -f "$program")" || fail "$(basename "$program") is not a 64-bit program"
done

# The one project version in the version information Explorer shows.
/usr/bin/python3 - "$exe" "$version" <<'PY' || fail "punyura.exe carries no FileVersion $version"
import sys
data = open(sys.argv[1], 'rb').read()
key = 'FileVersion\0'.encode('utf-16-le')
at = data.find(key)
value = data[at + len(key):at + len(key) + 64].lstrip(b'\0').decode('utf-16-le', 'ignore').split('\0')[0]
sys.exit(0 if at >= 0 and value == sys.argv[2] else 1)
PY

answer=$(wine "$exe" --version 2>/dev/null | tr -d '\r')
[ "$answer" = "punyura $version" ] || fail "--version under Wine printed '$answer'"
# Read whole before it is searched: grep -q leaving at its first match would cut the pipe under
# the program, and pipefail take that for no usage.
usage=$(wine "$exe" --help 2>/dev/null | tr -d '\r')
grep -q '^Usage: punyura' <<<"$usage" || fail "--help under Wine printed no usage"
wine "$exe" --bogus >/dev/null 2>&1
status=$?
[ $status -eq 2 ] || fail "an unknown option ended with $status, not 2"
# No desktop to open a window on: said, logged, and over with 255 rather than running unseen.
folder=$(mktemp -d)
cp "$exe" "$folder/"
(cd "$folder" && env -u DISPLAY timeout 60 wine punyura.exe >/dev/null 2>"$folder/stderr.txt")
status=$?
[ $status -eq 255 ] || fail "without a display the game ended with $status, not 255"
grep -q 'cannot open a window' "$folder/stderr.txt" || fail "without a display the game said nothing on stderr"
grep -q 'cannot create the window' "$folder/Log.txt" 2>/dev/null || fail "without a display Log.txt says nothing"
rm -rf "$folder"
wineserver -k 2>/dev/null

[ $failures -eq 0 ] && echo "the zip, the program's imports and version and its options are as a player needs them"
[ $failures -eq 0 ]
