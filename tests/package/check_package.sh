#!/usr/bin/env bash
# check_package.sh lintian|menu|metainfo|versions FOLDER [VERSION] -- what Debian's own checkers say of the package in FOLDER, of its menu entry and its software-centre metadata, and whether its versions agree
#
# lintian:  no error and no warning (info tags are shown, not counted).
# menu:     desktop-file-validate accepts the entry without a word, and the icon it names is there
#           at every size a desktop asks for.
# metainfo: one AppStream file in /usr/share/metainfo, named after its id, that appstreamcli
#           accepts with --strict, alone and with the package's tree around it, whose desktop
#           entry and binary are there.
# versions: VERSION (the project's, from the top CMakeLists.txt) is the package's, and what
#           punyura --version, the manual page, the changelog's latest entry and the metadata's
#           release say.
set -euo pipefail
mode=$1
deb=$(ls "$2"/*.deb 2>/dev/null) || { echo "check_package.sh: no package in $2 (package.Build makes it)" >&2; exit 1; }
unpacked() {
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  dpkg-deb -x "$deb" "$scratch"
}
metainfo_file() {
  local files
  files=$(find "$scratch/usr/share/metainfo" -type f 2>/dev/null)
  [ "$(wc -w <<<"$files")" = 1 ] ||
    { echo "check_package.sh: /usr/share/metainfo should hold one file; it holds: ${files:-nothing}" >&2; exit 1; }
  echo "$files"
}

case $mode in
  lintian)
    lintian --fail-on error,warning --display-info "$deb"
    ;;
  menu)
    unpacked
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
  metainfo)
    unpacked
    file=$(metainfo_file)
    said=$(appstreamcli validate --strict --no-net "$file" 2>&1) || { echo "$said" >&2; exit 1; }
    # The whole tree as a software centre's indexer reads it: the metadata beside its desktop entry.
    said=$(appstreamcli validate-tree --strict --no-net "$scratch" 2>&1) || { echo "$said" >&2; exit 1; }
    id=$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$file")
    [ "$(basename "$file")" = "$id.metainfo.xml" ] || { echo "check_package.sh: $file is not named after its id $id" >&2; exit 1; }
    launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$file")
    [ -f "$scratch/usr/share/applications/$launchable" ] ||
      { echo "check_package.sh: the metadata launches $launchable, which the package does not hold" >&2; exit 1; }
    binary=$(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$file")
    [ -x "$scratch/usr/games/$binary" ] || [ -x "$scratch/usr/bin/$binary" ] ||
      { echo "check_package.sh: the metadata provides $binary, which is not on the PATH the package installs" >&2; exit 1; }
    echo "metadata valid: $id, launches $launchable, provides $binary"
    ;;
  versions)
    version=${3:?check_package.sh versions FOLDER VERSION}
    unpacked
    file=$(metainfo_file)
    said=()
    said+=("package|$(dpkg-deb -f "$deb" Version)")
    # Both the program and the launcher on the PATH, which hands the option over.
    said+=("punyura --version|$("$scratch/usr/lib/games/punyura/punyura" --version)")
    said+=("/usr/games/punyura --version|$("$scratch/usr/games/punyura" --version)")
    said+=("manual page|$(zcat "$scratch/usr/share/man/man6/punyura.6.gz" | sed -n 's/^\.TH .*"punyura \([^"]*\)".*/\1/p')")
    zcat "$scratch/usr/share/doc/punyura/changelog.gz" >"$scratch/changelog"
    said+=("changelog|$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)")
    said+=("metadata release|$(sed -n 's|.*<release version="\([^"]*\)".*|\1|p' "$file" | head -1)")
    wrong=0
    for entry in "${said[@]}"; do
      where=${entry%%|*} got=${entry#*|}
      got=${got#punyura }
      [ "$got" = "$version" ] || { echo "check_package.sh: $where says '$got', not $version" >&2; wrong=1; }
    done
    [ $wrong -eq 0 ]
    echo "package, punyura --version, manual page, changelog and metadata all say $version"
    ;;
  *)
    echo "usage: check_package.sh lintian|menu|metainfo|versions FOLDER [VERSION]" >&2
    exit 2
    ;;
esac
