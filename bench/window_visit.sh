#!/usr/bin/env bash
# The real window build on a scripted visit under Xvfb at 1280 x 1024 (the window
# opens at 530 x 942): a saved record, the title, the main room and its welcome,
# the next place's offer, the book and back, the options and back, the search and
# the quiz (and its give-up question), then the window closed. Prints the
# game's own --stats line (p50 / p99 / worst frame, frames over 16.7 and 33 ms),
# exec -> first frame, and the peak resident memory, for REPS runs:
#   bench/window_visit.sh BUILD_DIR [REPS]
set -euo pipefail
build=$(cd "$1" && pwd)
reps=${2:-3}
bin="$build/desktop/pondrel"
command -v xdotool >/dev/null || { echo "window_visit: needs xdotool"; exit 1; }
work=$(mktemp -d /tmp/pondrel-window-visit.XXXXXX)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  [ -n "${KEEP_VISIT:-}" ] || rm -rf "$work"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 150 190); do [ -e "/tmp/.X11-unix/X$n" ] || break; done
  Xvfb ":$n" -screen 0 1280x1024x24 -noreset -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=":$n"
  sleep 1
fi

now_ns() { python3 -c 'import time; print(time.clock_gettime_ns(time.CLOCK_MONOTONIC))'; }
# A design point (origin bottom left) clicked in the window, whatever its size.
click() {
  local geo w h
  geo=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')
  w=${geo%x*}
  h=${geo#*x}
  xdotool mousemove --window "$win" $(( $1 * w / 540 )) $(( (960 - $2) * h / 960 )) click 1
  sleep "$3"
}

for rep in $(seq "$reps"); do
  data="$work/data$rep"
  mkdir -p "$data"
  # A saved record past the intro: the run starts at the title.
  printf 'wait 3\n' | "$bin" --headless --data-dir "$data" --clock 1700000000 --script - >/dev/null 2>&1
  start=$(now_ns)
  "$bin" --data-dir "$data" --stats 2>"$work/err$rep" &
  pid=$!
  # Asked after the start: xdotool's queries while SDL opens the window held its
  # start-up up (SDL's own init from 7 ms to 30-90 ms), so the first frame's stamp
  # measured the harness.
  sleep 1
  win=""
  for _ in $(seq 100); do
    win=$(xdotool search --pid "$pid" 2>/dev/null | head -1 || true)
    [ -n "$win" ] && break
    sleep 0.05
  done
  [ -n "$win" ] || { echo "window_visit: no window"; cat "$work/err$rep"; exit 1; }
  sleep 2.5
  click 270 500 3      # title: start
  click 270 415 2      # the welcome popup's OK
  click 476 160 2      # the next place (not bought: its offer)
  xdotool key --window "$win" Escape
  sleep 1
  click 64 160 2       # back home
  click 396 48 3       # the book
  click 40 920 3       # back to the room
  click 476 48 3       # the options
  xdotool key --window "$win" Escape
  sleep 3
  click 270 170 5      # the search, then the quiz
  xdotool key --window "$win" Escape
  sleep 2
  [ -n "${KEEP_VISIT:-}" ] && { xdotool key --window "$win" F12; sleep 0.5; }
  peak=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status")
  kill -TERM "$pid"
  wait "$pid" || true
  line=$(grep '^stats:' "$work/err$rep" || true)
  [ -n "$line" ] || { echo "window_visit: no stats line"; cat "$work/err$rep"; exit 1; }
  first=$(sed -n 's/.*first frame at \([0-9]*\) ns.*/\1/p' <<<"$line")
  awk -v s="$start" -v f="$first" -v p="$peak" -v l="${line%, first frame*}" \
    'BEGIN { printf "%s; exec -> first frame %.1f ms; peak resident %.1f MiB\n", l, (f - s) / 1e6, p / 1024 }'
done
