#!/usr/bin/env bash
# check_package.sh lintian|menu FOLDER -- what Debian's own checkers say of the package in FOLDER, and of its menu entry
#
# lintian: no error and no warning (info tags are shown, not counted).
# menu:    desktop-file-validate accepts the entry without a word, and the icon it names is there
#          at every size a desktop asks for.
set -euo pipefail
mode=$1
deb=$(ls "$2"/*.deb 2>/dev/null) || { echo "check_package.sh: no package in $2 (package.Build makes it)" >&2; exit 1; }

case $mode in
  lintian)
    lintian --fail-on error,warning --display-info "$deb"
    ;;
  menu)
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    dpkg-deb -x "$deb" "$scratch"
    entry=$scratch/usr/share/applications/punyura.desktop
    [ -f "$entry" ] || { echo "check_package.sh: the package holds no menu entry" >&2; exit 1; }
    said=$(desktop-file-validate "$entry" 2>&1) || { echo "$said" >&2; exit 1; }
    [ -z "$said" ] || { echo "desktop-file-validate: $said" >&2; exit 1; }
    icon=$(sed -n 's/^Icon=//p' "$entry")
    missing=0
    for size in 16 32 48 64 128 256; do
      file=$scratch/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
      [ -f "$file" ] || { echo "check_package.sh: no ${size}x${size} icon $icon.png" >&2; missing=1; }
    done
    [ $missing -eq 0 ]
    echo "menu entry valid; Exec=$(sed -n 's/^Exec=//p' "$entry"), icon $icon at 16 to 256 px"
    ;;
  *)
    echo "usage: check_package.sh lintian|menu FOLDER" >&2
    exit 2
    ;;
esac
