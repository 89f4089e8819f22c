#!/usr/bin/env bash
# Runs one browser script of this folder with puppeteer-core installed from the committed
# lockfile and the system Chromium. Usage: run.sh SCRIPT [ARGS...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
script=$1
shift
chromium=${PONDREL_CHROMIUM:-/usr/bin/chromium}
for tool in "$chromium" node npm; do
  command -v "$tool" >/dev/null || { echo "no $tool (scripts/web-deps.sh installs the browser tests' tools)"; exit 77; }
done
# Install only when the lockfile changed since the last install.
if ! cmp -s "$here/package-lock.json" "$here/node_modules/.installed-lock.json" 2>/dev/null; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error >&2)
  cp "$here/package-lock.json" "$here/node_modules/.installed-lock.json"
fi
exec node "$here/$script" "$@"
