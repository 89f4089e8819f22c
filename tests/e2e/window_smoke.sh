#!/usr/bin/env bash
# The real binary in a window under Xvfb, driven with xdotool: it opens a
# 540 x 960 window (scaled to fit), draws what the headless run draws, takes
# keys, letterboxes in fullscreen (F11), and closes cleanly.
# Usage: bash window_smoke.sh <pondrel binary> <build dir>
set -euo pipefail
bin="$1"
build="$2"

. "$(dirname "$0")/lib/xvfb.sh"
begin_window_test
start_xvfb "$work/xvfb.log" 90 140

clock=1700000000
mkdir -p "$work/window" "$work/headless"

# What the first screen looks like headless, for comparison.
printf 'wait 0.5\nshot %s\n' "$work/headless.png" |
  "$bin" --headless --data-dir "$work/headless" --clock "$clock" --script - >"$work/headless.out" 2>"$work/headless.err"

mkdir -p "$work/pictures"
"$bin" --data-dir "$work/window" --pictures-dir "$work/pictures" >"$work/window.out" 2>"$work/window.err" &
game_pid=$!

win=""
for _ in $(seq 100); do
  win=$(xdotool search --class pondrel 2>/dev/null | head -1 || true)
  [ -n "$win" ] && break
  kill -0 "$game_pid" 2>/dev/null || { echo "FAIL: the game exited before opening a window"; cat "$work/window.err"; exit 1; }
  sleep 0.1
done
[ -n "$win" ] || { echo "FAIL: no window appeared"; cat "$work/window.err"; exit 1; }
sleep 1

geometry=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')
echo "window geometry: $geometry"

# F12 writes a new time-stamped picture into the Pictures folder (whole: it is
# renamed into place) and says so on screen.
shot() {  # $1 = name to keep the picture under
  local picture=""
  ls "$work/pictures" >"$work/pictures-before.txt"
  xdotool key --window "$win" F12
  for _ in $(seq 50); do
    picture=$(ls "$work/pictures" | grep '^pondrel-.*\.png$' | grep -vxF -f "$work/pictures-before.txt" | head -1 || true)
    [ -n "$picture" ] && break
    sleep 0.1
  done
  [ -n "$picture" ] || { echo "FAIL: F12 wrote no picture into the Pictures folder"; cat "$work/window.err"; exit 1; }
  grep -qF "window picture: $work/pictures/$picture" "$work/window.err" || { echo "FAIL: F12 did not report $picture"; exit 1; }
  cp "$work/pictures/$picture" "$work/$1.png"
}

shot windowed
# Input reaches the game without taking it down: a click, a drag, the back key.
xdotool mousemove --window "$win" 265 470 click 1
xdotool mousemove --window "$win" 265 600 mousedown 1 mousemove --window "$win" 265 300 mouseup 1
xdotool key --window "$win" Escape
sleep 0.3
kill -0 "$game_pid" 2>/dev/null || { echo "FAIL: the game died on input"; cat "$work/window.err"; exit 1; }

xdotool key --window "$win" F11
sleep 1
shot fullscreen

# Closing the window (SDL turns the terminate signal into a quit) ends the loop cleanly.
kill -TERM "$game_pid"
code=0
wait "$game_pid" || code=$?
game_pid=""
[ "$code" -eq 0 ] || { echo "FAIL: the game exited with $code"; cat "$work/window.err"; exit 1; }
[ -s "$work/window/uCPondrel.101" ] || { echo "FAIL: no save file was written"; exit 1; }

# Width and height from a PNG's header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d\n", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }
[ "$(png_size "$work/headless.png")" = "540x960" ] || { echo "FAIL: headless shot is $(png_size "$work/headless.png")"; exit 1; }
[ "$(png_size "$work/windowed.png")" = "$geometry" ] || { echo "FAIL: window shot $(png_size "$work/windowed.png") vs window $geometry"; exit 1; }
[ "$(png_size "$work/fullscreen.png")" = "1280x1024" ] || { echo "FAIL: fullscreen shot is $(png_size "$work/fullscreen.png")"; exit 1; }

if ! command -v python3 >/dev/null; then
  echo "window smoke: ok (python3 missing: the pixel comparisons were skipped)"
  exit 0
fi
python3 "$(dirname "$0")/lib/window_smoke_check.py" "$work" "$geometry"
