#!/usr/bin/env bash
# screenshots.sh -- plays the built game once under Xvfb and keeps its title, charging and result screens in docs/screenshots/
# Usage: scripts/screenshots.sh [DIST_FOLDER [OUTPUT_FOLDER]]   (defaults: build/dist, docs/screenshots)
# Builds nothing: the game, its pictures and the tests' e2e_screenshots driver must be built already.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
dist=${1:-$root/build/dist}
out=${2:-$root/docs/screenshots}
# The driver is built with the tests, beside the dist folder; E2E_SCREENSHOTS names another one.
driver=${E2E_SCREENSHOTS:-$dist/../tests/e2e_screenshots}

if [ ! -x "$dist/punyura" ] || [ ! -e "$dist/picture/title.png" ]; then
  echo "screenshots.sh: no built game with its pictures in $dist (make build)" >&2
  exit 1
fi
if [ ! -x "$driver" ]; then
  echo "screenshots.sh: no driver at $driver (built with the tests: make build)" >&2
  exit 1
fi
mkdir -p "$out"
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x768x24" "$driver" "$dist" "$out"
