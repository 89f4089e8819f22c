# Sourced by the window tests.

# Skips the test (77) without Xvfb and xdotool; makes the scratch directory $work
# and a clean-up that ends the game ($game_pid), the X server and removes $work.
# The window's kept place and size live in $work too, never in the user's own
# config folder (a window left fullscreen there would start every test so).
begin_window_test() {
  if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
    echo "skipped: Xvfb or xdotool is not installed (./scripts/deps.sh --test installs them)"
    exit 77
  fi
  work=$(mktemp -d)
  state="$work/state.json"
  export XDG_CONFIG_HOME="$work/config"
  xvfb_pid=""
  game_pid=""
  trap end_window_test EXIT
}
end_window_test() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}

# Starts Xvfb on a free display between FIRST and LAST (1280 x 1024), exports
# DISPLAY and a silent SDL audio driver, and leaves the server's pid in xvfb_pid.
# The screen's pixels are kept in $work/fb for screen_png.
# -noreset: without it the server starts over each time its last client leaves,
# and a game started just after the one before it ended (nothing else connected,
# as on a bare server) then finds no display at all ("x11 not available").
# start_xvfb LOG FIRST LAST
start_xvfb() {
  local display="" n
  for n in $(seq "$2" "$3"); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || { echo "FAIL: no free X display"; exit 1; }
  mkdir -p "$work/fb"
  Xvfb "$display" -screen 0 1280x1024x24 -fbdir "$work/fb" -noreset -nolisten tcp >"$1" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
  sleep 0.5
  export DISPLAY="$display"
  export SDL_AUDIODRIVER=dummy
}

# What the X screen shows now (window manager's frames included), as a PNG.
# screen_png OUT
screen_png() {
  python3 "$(dirname "${BASH_SOURCE[0]}")/xwd2png.py" "$work/fb/Xvfb_screen0" "$1"
}

# Starts Debian's openbox as the window manager (wm_pid); skips (77) without it.
start_window_manager() {
  command -v openbox >/dev/null || { echo "skipped: openbox is not installed (./scripts/deps.sh --test installs it)"; exit 77; }
  openbox --sm-disable >"$work/wm.log" 2>&1 &
  wm_pid=$!
  # It names itself on the root window early in its start, before it frames
  # windows, and a window mapped in between may stay unmapped: it is ready once
  # it has framed a probe window (xmessage, of x11-utils), a new probe each try.
  local probe framed="" id
  for _ in $(seq 10); do
    xmessage -name pondrel-wm-probe -geometry +0+0 ready >/dev/null 2>&1 &
    probe=$!
    for _ in $(seq 20); do
      id=$(xdotool search --onlyvisible --classname pondrel-wm-probe 2>/dev/null | head -1 || true)
      if [ -n "$id" ] && xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; then framed=1; break; fi
      sleep 0.1
    done
    kill "$probe" 2>/dev/null || true
    wait "$probe" 2>/dev/null || true
    [ -n "$framed" ] && return 0
  done
  echo "FAIL: openbox did not start"; cat "$work/wm.log"; exit 1
}

# The game's window id (window_id), waiting for it to be shown while $game_pid runs.
wait_for_window() {
  window_id=""
  for _ in $(seq 100); do
    window_id=$(xdotool search --onlyvisible --class pondrel 2>/dev/null | head -1 || true)
    [ -n "$window_id" ] && return 0
    kill -0 "$game_pid" 2>/dev/null || { echo "FAIL: the game exited before opening a window"; return 1; }
    sleep 0.1
  done
  echo "FAIL: no window appeared"
  return 1
}

# start_at_scene BIN SCENE: the window build on a fresh data directory, started
# at SCENE with the state file, once its window shows (game_pid, window_id).
start_at_scene() {
  "$1" --data-dir "$work/data" --scene "$2" --state-file "$state" >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
  wait_for_window
}

# The game's state file (--state-file "$state"): the screen, its state, popups,
# members, editing and answer text, rewritten on every change.
# wait_state WHAT CONDITION [THEN]: waits (up to 20 s) until the Python expression
# CONDITION holds of the state `s` (with `pop`, the popups' (kind, state), and
# `ready`, state 1 outside a fade); prints THEN of it when given.
wait_state() {
  local out
  for _ in $(seq 200); do
    if [ -s "$state" ] && out=$(python3 - "$state" "$2" "${3:-''}" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
pop = [(p["kind"], p["state"]) for p in s["popups"]]
ready = s["state"] == 1 and not s["transition"]
if not eval(sys.argv[2]):
    sys.exit(1)
print(eval(sys.argv[3]))
PY
    ); then
      [ -n "$out" ] && echo "$out"
      return 0
    fi
    kill -0 "$game_pid" 2>/dev/null || { echo "FAIL: the game ended while waiting for $1"; cat "$work"/*.err; exit 1; }
    sleep 0.1
  done
  echo "FAIL: waited in vain for $1; the state is:"; cat "$state"; cat "$work"/*.err; exit 1
}

# click X Y: a design point (origin bottom left) as a click in the letterboxed window.
click() {
  local geometry
  geometry=$(xdotool getwindowgeometry "$window_id" | sed -n 's/.*Geometry: //p')
  read -r x y < <(python3 -c "
import math, sys
w, h = (int(v) for v in '$geometry'.split('x'))
s = min(w / 540, h / 960)
print(round(math.floor((w - 540 * s) / 2) + $1 * s), round(math.floor((h - 960 * s) / 2) + (960 - $2) * s))")
  xdotool mousemove --window "$window_id" "$x" "$y" click 1
}
