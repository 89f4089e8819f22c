#!/usr/bin/env bash
# The mouse wheel in the window: over the cat book's list each click moves the
# list one step (90 design points, with no fling after it), wheel down brings
# the later cats (which lie above the first one) into view, a quick run of
# clicks adds up, and turning back brings the same picture again; at the list's
# start, over the book's cover and over a screen without a list the wheel moves
# nothing and opens nothing. One game, each turn once. Waits on the game's
# state file and on the screen's pixels, not on fixed times.
# Usage: bash window_wheel.sh <pondrel binary> <build dir>
set -euo pipefail
bin="$1"

. "$(dirname "$0")/lib/xvfb.sh"
begin_window_test
command -v python3 >/dev/null || { echo "skipped: python3 is needed to read the screen"; exit 77; }
check="$(dirname "$0")/lib/wheel_check.py"
start_xvfb "$work/xvfb.log" 90 140
start_at_scene "$bin" CSceneBook
wait_state "the book, ready" 's["scene"] == "CSceneBook" and ready and not pop'
read -r wx wy ww wh < <(xdotool getwindowgeometry "$window_id" |
  sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p; s/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p' | paste -sd ' ')
box="$wx $wy $ww $wh"

# settled OUT: the screen once two grabs 0.2 s apart are the same (the list has stopped).
settled() {
  screen_png "$work/a.png"
  for _ in $(seq 50); do
    sleep 0.2
    screen_png "$work/b.png"
    cmp -s "$work/a.png" "$work/b.png" && { mv "$work/b.png" "$1"; return 0; }
    mv "$work/b.png" "$work/a.png"
  done
  echo "FAIL: the screen never settled"; exit 1
}
# changed FROM: waits (up to 5 s) until the list on screen differs from FROM.
changed() {
  for _ in $(seq 50); do
    screen_png "$work/now.png"
    # shellcheck disable=SC2086
    [ "$(python3 "$check" differ "$1" "$work/now.png" $box)" -gt 0 ] && return 0
    sleep 0.1
  done
  return 1
}
# turn WHAT BUTTON CLICKS FROM OUT: clicks the wheel (4 up, 5 down) over the
# pointer's place, waits for the list to move away from FROM and to stop.
turn() {
  xdotool click --repeat "$3" --delay 40 "$2"
  changed "$4" || { echo "FAIL: $1 moved nothing"; exit 1; }
  settled "$5"
}
# moved WHAT FROM TO STEPS: the list in TO stands STEPS wheel steps (90 design
# points each, positive: down the screen) from where FROM shows it.
moved() {
  local shift share bar
  # shellcheck disable=SC2086
  read -r shift share bar < <(python3 "$check" shift "$2" "$3" $box $(( 90 * $4 )))
  python3 -c "import sys; sys.exit(not (abs($shift - 90 * $4) <= 3 and $share >= 0.8 and abs($bar - 90 * $4) <= 12))" ||
    { echo "FAIL: $1 moved the list $shift design points ($share of its rows match; the scroll bar says $bar), not $(( 90 * $4 ))"; exit 1; }
  echo "$1: the list moved $shift design points (the scroll bar says $bar)"
}
# still WHAT FROM: nothing on screen moves for a second after the turn (a step
# takes 0.15 s), and the book is still ready with no popup.
still() {
  xdotool click "$2"
  sleep 1
  screen_png "$work/still.png"
  local n
  # shellcheck disable=SC2086
  n=$(python3 "$check" differ "$3" "$work/still.png" $box)
  [ "$n" -eq 0 ] || { echo "FAIL: $1 changed $n sampled pixels of the list"; exit 1; }
  wait_state "the book after $1" 's["scene"] == "CSceneBook" and ready and not pop'
}

settled "$work/start.png"
# The pointer over the list (the window's middle).
xdotool mousemove --window "$window_id" $(( ww / 2 )) $(( wh / 2 ))
# The list starts at its first cat, its lowest row: wheel up has nowhere to go.
still "wheel up at the list's start" 4 "$work/start.png"
turn "one click down" 5 1 "$work/start.png" "$work/down1.png"
moved "one click down" "$work/start.png" "$work/down1.png" 1
turn "three quick clicks down" 5 3 "$work/down1.png" "$work/down4.png"
moved "three quick clicks down" "$work/down1.png" "$work/down4.png" 3
turn "four clicks up" 4 4 "$work/down4.png" "$work/back.png"
back=$(python3 "$check" differ "$work/start.png" "$work/back.png" $box)
[ "$back" -eq 0 ] || { echo "FAIL: four clicks up did not bring the list back ($back sampled pixels differ)"; exit 1; }

# Over the cover above the list: nothing.
xdotool mousemove --window "$window_id" $(( ww / 2 )) $(( wh / 8 ))
still "wheel down over the cover" 5 "$work/start.png"

# Over a screen without a list (the main room, by the back key, with its
# welcome popup up): nothing opens, nothing closes.
xdotool key Escape
wait_state "the main room's welcome" 's["scene"] == "CSceneMain" and not s["transition"] and pop == [(0, 1)]'
main_state=$(python3 -c 'import json, sys; s = json.load(open(sys.argv[1])); print(s["scene"], s["state"], s["popups"])' "$state")
xdotool mousemove --window "$window_id" $(( ww / 2 )) $(( wh / 2 )) click 5 click 4 click 5
sleep 1
now_state=$(python3 -c 'import json, sys; s = json.load(open(sys.argv[1])); print(s["scene"], s["state"], s["popups"])' "$state")
[ "$now_state" = "$main_state" ] || { echo "FAIL: the wheel over the main room changed it: $main_state -> $now_state"; exit 1; }
kill -0 "$game_pid" || { echo "FAIL: the game ended"; cat "$work/game.err"; exit 1; }
echo "window wheel: ok"
