#!/usr/bin/env bash
# web_play.sh -- serves the browser version on this machine and prints its address
#
#   bash scripts/web_play.sh [WEB_FOLDER [PORT]]     (defaults: build/web, 8640)
#
# Any static web server will do; this one is Python's own, bound to localhost (the one-copy
# lock of the page needs a secure origin, which localhost is). Ctrl+C stops it.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
web=$(realpath "${1:-$root/build/web}")
port=${2:-8640}
[ -f "$web/punyura.wasm" ] || { echo "web_play.sh: no web build in $web (make web builds it)" >&2; exit 1; }
echo "ぷにゅら砲 is at http://localhost:$port/ (Ctrl+C stops the server)"
exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory "$web"
