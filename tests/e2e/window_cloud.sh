#!/usr/bin/env bash
# The cloud folder through the options screen in the window build, under Xvfb,
# clicked with xdotool: one data directory saves, a second one sharing the cloud
# folder loads and ends the application from the popup, and its next start has
# the first one's progress.
# Usage: bash window_cloud.sh <pondrel binary> <build dir>
set -euo pipefail
bin="$1"

. "$(dirname "$0")/lib/xvfb.sh"
begin_window_test
start_xvfb "$work/xvfb.log" 141 190
cloud="$work/cloud"
mkdir -p "$work/a" "$work/b"

win=""
w=0
h=0
# open NAME: the options screen in a window on data directory NAME.
open_options() {
  "$bin" --data-dir "$work/$1" --cloud-dir "$cloud" --scene CSceneOption >"$work/$1.out" 2>"$work/$1.err" &
  game_pid=$!
  win=""
  for _ in $(seq 100); do
    win=$(xdotool search --class pondrel 2>/dev/null | head -1 || true)
    [ -n "$win" ] && break
    kill -0 "$game_pid" 2>/dev/null || { echo "FAIL: $1 exited before opening a window"; cat "$work/$1.err"; exit 1; }
    sleep 0.1
  done
  [ -n "$win" ] || { echo "FAIL: no window for $1"; exit 1; }
  sleep 1
  read -r w h < <(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
}
# click X Y: a click at a design point (origin bottom left).
click() {
  local x y
  x=$(( $1 * w / 540 ))
  y=$(( (960 - $2) * h / 960 ))
  xdotool mousemove --window "$win" "$x" "$y" mousedown 1
  sleep 0.1
  xdotool mouseup 1
  sleep 0.2
}

# a: music off, then the cloud save confirmed; the simulated network answers in 0.6 s.
open_options a
click 430 838
click 336 562
sleep 1.2
click 174 411
sleep 2
[ -s "$cloud/uCPondrel.101" ] || { echo "FAIL: nothing reached the cloud folder"; cat "$work/a.err"; exit 1; }
cmp -s "$work/a/uCPondrel.101" "$cloud/uCPondrel.101" || { echo "FAIL: the cloud does not hold a's save"; exit 1; }
kill -TERM "$game_pid"
wait "$game_pid" || true
game_pid=""

# b: the cloud load confirmed, then the popup's button ends the application.
open_options b
click 456 562
sleep 1.2
click 174 411
sleep 2
click 270 411
code=0
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game_pid" 2>/dev/null; then echo "FAIL: b did not end after the load"; cat "$work/b.err"; exit 1; fi
wait "$game_pid" || code=$?
game_pid=""
[ "$code" -eq 0 ] || { echo "FAIL: b exited with $code"; cat "$work/b.err"; exit 1; }
cmp -s "$work/b/uCPondrel.101" "$cloud/uCPondrel.101" || { echo "FAIL: b's save is not the loaded one"; exit 1; }

# b's next start has a's progress.
bgm=$(printf 'dump\n' | "$bin" --headless --data-dir "$work/b" --scene CSceneOption --script - 2>/dev/null |
  python3 -c 'import json, sys; print(json.loads(sys.stdin.readline())["record"]["opt_bgm"])')
[ "$bgm" = 0 ] || { echo "FAIL: b restarted with opt_bgm $bgm, not a's 0"; exit 1; }
echo "window cloud round trip: ok"
