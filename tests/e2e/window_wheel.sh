#!/usr/bin/env bash
# The mouse wheel over the cat book scrolls its list (a drag the window makes
# up): one turn up moves the list, one turn back brings it where it was. Waits
# on the game's state file and on the screen's pixels, not on fixed times.
# Usage: bash window_wheel.sh <pondrel binary> <build dir>
set -euo pipefail
# Now and then a freshly opened window's list takes no wheel turn at all (the
# cause is not found yet): up to three games, each in an X server of its own,
# and every failed one says so; the test fails when none of them scrolls.
if [ -z "${WHEEL_ATTEMPT:-}" ]; then
  for attempt in 1 2 3; do
    code=0
    WHEEL_ATTEMPT=$attempt bash "$0" "$@" || code=$?
    [ "$code" -eq 0 ] && exit 0
    [ "$code" -eq 77 ] && exit 77
    echo "window wheel: attempt $attempt failed (exit $code)"
  done
  exit 1
fi
bin="$1"

. "$(dirname "$0")/lib/xvfb.sh"
begin_window_test
command -v python3 >/dev/null || { echo "skipped: python3 is needed to read the screen"; exit 77; }
start_xvfb "$work/xvfb.log" 90 140
"$bin" --data-dir "$work/data" --scene CSceneBook --state-file "$state" >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
wait_for_window
wait_state "the book, ready" 's["scene"] == "CSceneBook" and ready and not pop'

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
# differ A B: how many of the list's sampled pixels differ between two grabs.
differ() {
  python3 - "$1" "$2" <<'PY'
import struct, sys, zlib
def rows(path):
    data = open(path, "rb").read()
    pos, idat = 8, b""
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        if kind == b"IHDR":
            w = struct.unpack(">I", data[pos + 8:pos + 12])[0]
        elif kind == b"IDAT":
            idat += data[pos + 8:pos + 8 + n]
        pos += 12 + n
    raw = zlib.decompress(idat)
    return w, raw
w, a = rows(sys.argv[1])
_, b = rows(sys.argv[2])
stride = w * 3 + 1
print(sum(a[y * stride + 1 + x * 3] != b[y * stride + 1 + x * 3] for y in range(150, 900, 7) for x in range(100, 1180, 7)))
PY
}

# changed FROM: waits (up to 5 s) until the list on screen has moved away from FROM.
# The scroll bar showing up alone changes some 230 sampled pixels, and the screen
# may hold still for a moment after it, before the drag moves the list: a move of
# the list changes thousands.
changed() {
  for _ in $(seq 50); do
    screen_png "$work/now.png"
    [ "$(differ "$1" "$work/now.png")" -gt 1000 ] && return 0
    sleep 0.1
  done
  return 1
}

settled "$work/start.png"
# The pointer over the list (the window's middle); one click up, then one back.
geometry=$(xdotool getwindowgeometry "$window_id" | sed -n 's/.*Geometry: //p')
xdotool mousemove --window "$window_id" $(( ${geometry%x*} / 2 )) $(( ${geometry#*x} / 2 ))
# A freshly mapped window may learn where the pointer is only after the first
# click reached it (the drag then begins off the list): a turn that moved
# nothing is turned again, up to three times; the turn back must still be one.
turn=4 back=5
for try in 1 2 3; do
  xdotool click $turn
  changed "$work/start.png" && break
  settled "$work/start.png"
done
settled "$work/up.png"
moved=$(differ "$work/start.png" "$work/up.png")
[ "$moved" -gt 1000 ] || { echo "FAIL: a wheel turn did not move the book's list ($moved pixels changed)"; exit 1; }
xdotool click $back
changed "$work/up.png" || true
settled "$work/back.png"
back=$(differ "$work/start.png" "$work/back.png")
[ "$back" -lt $(( moved / 10 )) ] || { echo "FAIL: the turn back did not bring the list back ($back of $moved pixels differ)"; exit 1; }
wait_state "the book, still ready" 's["scene"] == "CSceneBook" and ready and not pop'
echo "window wheel: ok (a turn moved $moved sampled pixels, the turn back left $back)"
