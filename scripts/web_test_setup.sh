#!/usr/bin/env bash
# web_test_setup.sh -- installs the browser tests' npm packages (playwright-core, as the lock file pins it) into a folder
#
#   bash scripts/web_test_setup.sh [FOLDER]     (default: build/web-test)
#
# Nothing is installed again while the lock file is unchanged. No browser is downloaded: the
# tests drive Debian's /usr/bin/chromium (bash scripts/setup.sh web-test installs it).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
folder=$(realpath -m "${1:-$root/build/web-test}")
mkdir -p "$folder"
if [ -d "$folder/node_modules/playwright-core" ] && cmp -s "$root/tests/web/package-lock.json" "$folder/package-lock.json"; then
  exit 0
fi
cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$folder/"
cd "$folder"
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
