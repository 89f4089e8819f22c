#!/usr/bin/env bash
# Every platform result code reaches the screen's "mainlayer" in order, and a
# value sent while the screen fades out has no "mainlayer" to go to: it is
# dropped, logged and listed once. Runs on the bare development screen, so it
# needs none of the game's screens.
# Usage: platform_values_fade.sh PONDREL BUILD_DIR
set -euo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

out=$(printf '%s\n' \
  'send 100' 'send -101' 'send 200' 'send -201' 'send -202' 'send -100' 'dump' \
  'tap 270 480' 'send 7' 'dump' 'wait 1' 'send 8' 'dump' |
  "$bin" --headless --data-dir "$dir" --clock 1700000000 --scene DevScreen --script - 2>"$dir/log")

grep -q "value 7 dropped" "$dir/log" || { echo "the dropped value was not logged"; cat "$dir/log"; exit 1; }

python3 - "$out" <<'PY'
import json, sys
dumps = [json.loads(l) for l in sys.argv[1].splitlines() if l.startswith("{")]
bad = []
def want(what, got, expected):
    if got != expected:
        bad.append(f"{what}: {got!r} != {expected!r}")
want("dumps", len(dumps), 3)
if len(dumps) == 3:
    before, fading, after = dumps
    want("codes reach the screen in order", before["members"]["values"], [100, -101, 200, -201, -202, -100])
    want("nothing dropped while a screen runs", before["dropped"], [])
    want("mid-fade: a transition", fading["transition"], True)
    want("mid-fade: the incoming screen is dumped", fading["members"]["generation"], 1)
    want("mid-fade: the value is dropped and listed", fading["dropped"], [7])
    want("after the fade: the new screen", (after["scene"], after["transition"]), ("DevScreen", False))
    want("the dropped value never reaches the next screen", after["members"]["values"], [8])
    want("listed once", after["dropped"], [])
if bad:
    print("\n".join(bad)); sys.exit(1)
PY
echo "1 passed, 0 failed"
