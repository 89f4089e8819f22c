#!/usr/bin/env bash
# The game in a browser: installs what the browser build needs, builds it into
# build/web/ and serves it at http://127.0.0.1:8000 (--no-serve: only builds).
set -euo pipefail
cd "$(dirname "$0")"
serve=1
case "${1:-}" in
  "") ;;
  --no-serve) serve=0 ;;
  *) echo "usage: ./web.sh [--no-serve]" >&2; exit 2 ;;
esac
./scripts/web-build.sh
[ "$serve" -eq 1 ] || exit 0
echo "web.sh: the game is at http://127.0.0.1:8000/ (Ctrl+C stops the server)" >&2
exec python3 -m http.server 8000 --bind 127.0.0.1 --directory build/web
