#!/usr/bin/env bash
# build_packages.sh WORK -- makes the package as make package does into WORK/first/, and a newer build of it into WORK/newer/
#
# The newer build is the same game one step up in version (VERSION+1), for the upgrade test.
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
work=$(realpath -m "$1")

rm -rf "$work/first" "$work/newer"
mkdir -p "$work/first" "$work/newer"
first=$(bash "$src/packaging/build_deb.sh" "$work/tree")
cp "$first" "$work/first/"
version=$(dpkg-deb -f "$first" Version)
newer=$(bash "$src/packaging/build_deb.sh" "$work/tree" "$version+1")
cp "$newer" "$work/newer/"
newerVersion=$(dpkg-deb -f "$newer" Version)
dpkg --compare-versions "$newerVersion" gt "$version" ||
  { echo "build_packages.sh: $newerVersion is not newer than $version" >&2; exit 1; }
ls -l "$work"/first/*.deb "$work"/newer/*.deb
