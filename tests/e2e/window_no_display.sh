#!/usr/bin/env bash
# With no display at all the window build says so and ends, instead of playing
# on in SDL's invisible fallback where nobody can see or stop it.
# Usage: bash window_no_display.sh <pondrel binary> <build dir>
set -euo pipefail
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
code=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_CONFIG_HOME="$work/config" SDL_AUDIODRIVER=dummy \
  timeout 20 "$bin" --data-dir "$work/data" >"$work/out" 2>"$work/err" || code=$?
if [ "$code" -eq 124 ]; then echo "FAIL: the game played on with no display"; cat "$work/err"; exit 1; fi
[ "$code" -ne 0 ] || { echo "FAIL: no display, yet status 0"; cat "$work/err"; exit 1; }
grep -q "^pondrel: cannot open a window: .*(try --headless)$" "$work/err" || { echo "FAIL: no reason given:"; cat "$work/err"; exit 1; }
echo "no display: status $code, $(grep '^pondrel:' "$work/err")"
