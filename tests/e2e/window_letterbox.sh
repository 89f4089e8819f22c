#!/usr/bin/env bash
# The window keeps the portrait design's shape: letterboxed at its default size,
# resized to 800 x 700, in fullscreen (F11) and back, each right as soon as the
# window has its new size; and the window's place, size and fullscreen come back
# on the next start. Once on a bare X server, once under a window manager
# (openbox), since fullscreen and placement go through it when there is one.
# Every step waits for what the screen shows, not for a fixed time.
# Usage: bash window_letterbox.sh <pondrel binary> <build dir>
set -euo pipefail
bin="$1"

. "$(dirname "$0")/lib/xvfb.sh"
begin_window_test
command -v python3 >/dev/null || { echo "skipped: python3 is needed to read the screen"; exit 77; }
command -v xwininfo >/dev/null || { echo "skipped: xwininfo (x11-utils) is not installed"; exit 77; }
lib="$(dirname "$0")/lib"

# The client area as "X Y W H".
client() {
  xwininfo -id "$window_id" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                                   /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}

# Waits (up to 10 s) until the client area has size $1 (WxH, or "any") and the
# screen shows the design letterboxed in it.
expect_letterbox() {
  local want="$1" what="$2" geometry="" why=""
  for _ in $(seq 100); do
    geometry=$(client)
    if [ "$want" = any ] || [ "$(echo "$geometry" | awk '{print $3 "x" $4}')" = "$want" ]; then
      screen_png "$work/screen.png"
      # shellcheck disable=SC2086
      why=$(python3 "$lib/letterbox_check.py" "$work/screen.png" $geometry) && {
        cp "$work/screen.png" "$work/$what.png"
        echo "$what: client $geometry, letterboxed"
        return 0
      }
    else
      why="client is $geometry, not $want"
    fi
    sleep 0.1
  done
  echo "FAIL ($wm_name) $what: $why"
  cat "$work/game.err"
  exit 1
}

start_game() {
  "$bin" --data-dir "$work/data" "$@" >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
  wait_for_window
}

quit_game() {
  kill -TERM "$game_pid"
  local code=0
  wait "$game_pid" || code=$?
  game_pid=""
  [ "$code" -eq 0 ] || { echo "FAIL ($wm_name): the game exited with $code"; cat "$work/game.err"; exit 1; }
}

# The window manager's own event handling needs a moment before a move is seen in the client's place.
expect_client_at() {
  for _ in $(seq 100); do
    [ "$(client | awk '{print $1, $2}')" = "$1" ] && return 0
    sleep 0.1
  done
  echo "FAIL ($wm_name) $2: client at $(client), expected at $1"
  exit 1
}

round() {
  wm_name="$1"
  rm -rf "$work/config" "$work/data"
  export XDG_CONFIG_HOME="$work/config"

  # With no sound card (here an ALSA device that does not exist, so a machine
  # with one stays quiet too) the start says so in one line, not ALSA's eight.
  SDL_AUDIODRIVER=alsa AUDIODEV=pondrel-test-no-such-card start_game
  expect_letterbox any "$wm_name-default"
  if grep -q "^ALSA lib" "$work/game.err" || [ "$(grep -c "no sound device" "$work/game.err")" -ne 1 ]; then
    echo "FAIL ($wm_name): the start without a sound card printed:"; cat "$work/game.err"; exit 1
  fi
  if [ "$wm_name" = openbox ]; then
    # The window manager keeps the smallest size the game asks for.
    xdotool windowsize "$window_id" 100 100
    expect_letterbox 270x480 "$wm_name-smallest"
  fi
  xdotool windowsize "$window_id" 800 700
  expect_letterbox 800x700 "$wm_name-resized"
  xdotool key --window "$window_id" F11
  expect_letterbox 1280x1024 "$wm_name-fullscreen"
  xdotool key --window "$window_id" F11
  expect_letterbox 800x700 "$wm_name-back"
  xdotool windowmove "$window_id" 200 100
  local place
  for _ in $(seq 50); do
    place=$(client | awk '{print $1, $2}')
    [ "$place" != "$last_place" ] && [ "${place%% *}" -ge 200 ] && break
    sleep 0.1
  done
  quit_game
  [ -s "$work/config/pondrel/window" ] || { echo "FAIL ($wm_name): no window placement was kept"; exit 1; }

  # The next start: the same place and size.
  start_game
  expect_letterbox 800x700 "$wm_name-restored"
  expect_client_at "$place" "restored"
  xdotool key --window "$window_id" F11
  expect_letterbox 1280x1024 "$wm_name-fullscreen-again"
  quit_game

  # Ended in fullscreen: starts in fullscreen, and F11 goes back to the same window.
  start_game
  expect_letterbox 1280x1024 "$wm_name-restored-fullscreen"
  xdotool key --window "$window_id" F11
  expect_letterbox 800x700 "$wm_name-restored-back"
  expect_client_at "$place" "back from a restored fullscreen"
  quit_game
  grep -q '^fullscreen=0$' "$work/config/pondrel/window" || { echo "FAIL ($wm_name): fullscreen kept after leaving it"; exit 1; }
}

last_place=""
start_xvfb "$work/xvfb.log" 90 140
round bare
start_window_manager
round openbox
# LETTERBOX_SHOTS=DIR keeps the screens it looked at.
[ -n "${LETTERBOX_SHOTS:-}" ] && cp "$work"/*.png "$LETTERBOX_SHOTS"/
echo "window letterbox: ok"
