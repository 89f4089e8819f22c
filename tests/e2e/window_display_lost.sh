#!/usr/bin/env bash
# The X server going away under the window (ended, a session logging out, a
# remote display dropping) ends the game with one line and status 1, its saves
# on the disk and its data directory free for the next start, instead of a
# crash on the way out.
# Usage: bash window_display_lost.sh <pondrel binary> <build dir>
set -euo pipefail
bin="$1"

. "$(dirname "$0")/lib/xvfb.sh"
begin_window_test
start_xvfb "$work/xvfb.log" 191 240
start_at_scene "$bin" CSceneOption
wait_state "the options, ready" 's["scene"] == "CSceneOption" and ready and not pop'
# Music off: a save, on the disk before the display goes.
cp "$work/data/uCPondrel.101" "$work/before.101"
click 430 838
for _ in $(seq 200); do cmp -s "$work/data/uCPondrel.101" "$work/before.101" || break; sleep 0.1; done
cmp -s "$work/data/uCPondrel.101" "$work/before.101" && { echo "FAIL: music off saved nothing"; exit 1; }
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=""
code=0
for _ in $(seq 200); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && { echo "FAIL: the game goes on without its display"; exit 1; }
wait "$game_pid" || code=$?
game_pid=""
[ "$code" -eq 1 ] || { echo "FAIL: the game ended with status $code without its display"; cat "$work/game.err"; exit 1; }
grep -q "the display went away" "$work/game.err" || { echo "FAIL: no line says why the game ended"; cat "$work/game.err"; exit 1; }
# The next start takes the directory and reads the record it left.
bgm=$(printf 'dump\n' | "$bin" --headless --data-dir "$work/data" --scene CSceneOption --script - 2>"$work/next.err" |
  python3 -c 'import json, sys; print(json.loads(sys.stdin.readline())["record"]["opt_bgm"])') ||
  { echo "FAIL: the next start did not run"; cat "$work/next.err"; exit 1; }
[ "$bgm" = 0 ] || { echo "FAIL: the next start has the music on again (opt_bgm $bgm)"; exit 1; }
echo "window display lost: ok (status $code, the next start read the record)"
