# Sourced by the window tests.

# Skips the test (77) without Xvfb and xdotool; makes the scratch directory $work
# and a clean-up that ends the game ($game_pid), the X server and removes $work.
begin_window_test() {
  if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
    echo "skipped: Xvfb or xdotool is not installed (./scripts/deps.sh --test installs them)"
    exit 77
  fi
  work=$(mktemp -d)
  xvfb_pid=""
  game_pid=""
  trap end_window_test EXIT
}
end_window_test() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}

# Starts Xvfb on a free display between FIRST and LAST (1280 x 1024), exports
# DISPLAY and a silent SDL audio driver, and leaves the server's pid in xvfb_pid.
# start_xvfb LOG FIRST LAST
start_xvfb() {
  local display="" n
  for n in $(seq "$2" "$3"); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || { echo "FAIL: no free X display"; exit 1; }
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$1" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
  sleep 0.5
  export DISPLAY="$display"
  export SDL_AUDIODRIVER=dummy
}
