#!/usr/bin/env bash
# The cloud folder through the options screen in the window build, under Xvfb,
# clicked with xdotool: one data directory saves, a second one sharing the cloud
# folder loads and ends the application from the popup, and its next start has
# the first one's progress. Each click waits for the screen or popup it needs in
# the game's state file, not for a fixed time.
# Usage: bash window_cloud.sh <pondrel binary> <build dir>
set -euo pipefail
bin="$1"

. "$(dirname "$0")/lib/xvfb.sh"
begin_window_test
start_xvfb "$work/xvfb.log" 141 190
cloud="$work/cloud"
mkdir -p "$work/a" "$work/b"

# open NAME: the options screen in a window on data directory NAME, ready.
open_options() {
  rm -f "$state"
  "$bin" --data-dir "$work/$1" --cloud-dir "$cloud" --scene CSceneOption --state-file "$state" \
    >"$work/$1.out" 2>"$work/$1.err" &
  game_pid=$!
  wait_for_window || { cat "$work/$1.err"; exit 1; }
  wait_state "$1's options" 's["scene"] == "CSceneOption" and ready and not pop'
}

# a: music off, then the cloud save confirmed; the simulated network answers in 0.6 s.
open_options a
click 430 838
click 336 562
wait_state "the save question" "pop == [(0, 1)]"
click 174 411
wait_state "the saved page" "pop == [(2, 1)]"
[ -s "$cloud/uCPondrel.101" ] || { echo "FAIL: nothing reached the cloud folder"; cat "$work/a.err"; exit 1; }
cmp -s "$work/a/uCPondrel.101" "$cloud/uCPondrel.101" || { echo "FAIL: the cloud does not hold a's save"; exit 1; }
kill -TERM "$game_pid"
wait "$game_pid" || true
game_pid=""

# b: the cloud load confirmed, then the popup's button ends the application.
open_options b
click 456 562
wait_state "the load question" "pop == [(1, 1)]"
click 174 411
wait_state "the loaded page" "pop == [(4, 1)]"
click 270 411
# The game says it has ended in its state file, then closes its window and
# the engine: the process is then given as long as any wait here.
wait_state "b's end after the load" 's["ended"]'
code=0
for _ in $(seq 200); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game_pid" 2>/dev/null; then echo "FAIL: b said it ended but did not exit"; cat "$work/b.err"; exit 1; fi
wait "$game_pid" || code=$?
game_pid=""
[ "$code" -eq 0 ] || { echo "FAIL: b exited with $code"; cat "$work/b.err"; exit 1; }
cmp -s "$work/b/uCPondrel.101" "$cloud/uCPondrel.101" || { echo "FAIL: b's save is not the loaded one"; exit 1; }

# b's next start has a's progress.
bgm=$(printf 'dump\n' | "$bin" --headless --data-dir "$work/b" --scene CSceneOption --script - 2>/dev/null |
  python3 -c 'import json, sys; print(json.loads(sys.stdin.readline())["record"]["opt_bgm"])')
[ "$bgm" = 0 ] || { echo "FAIL: b restarted with opt_bgm $bgm, not a's 0"; exit 1; }
echo "window cloud round trip: ok"
