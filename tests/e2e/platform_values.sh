#!/usr/bin/env bash
# Platform values through the real binary: cloud codes nobody asked for are
# dropped and listed, by the options screen and by its open cloud popup alike,
# and a value sent while the screen fades out has no "mainlayer" to go to — it is
# dropped and listed too.
# Usage: platform_values.sh PONDREL BUILD_DIR
set -euo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# The options screen and the main room it fades to must be built in.
for screen in CSceneOption CSceneMain; do
  if ! "$bin" --headless --data-dir "$dir/probe" --scene "$screen" --script /dev/null >/dev/null 2>&1; then
    echo "skipped: $screen is not built into this binary yet"
    exit 77
  fi
done

# run NAME SCRIPT: the dumps of one headless run on its own data directory.
run() {
  mkdir -p "$dir/$1"
  printf '%s\n' "$2" | "$bin" --headless --data-dir "$dir/$1" --clock 1700000000 --scene CSceneOption \
    --script - 2>"$dir/$1.log" || { echo "pondrel failed in run $1:"; tail -20 "$dir/$1.log"; exit 1; }
}

codes='send 100
send -101
send 200
send -201
send -202
send -100'

# 1. Every cloud code to the screen, then again with the cloud save popup open
#    (row 3, left button), then the popup closed with the back key.
values=$(run values "wait 0.2
$codes
dump
tap 336 562
wait 1
$codes
wait 1
dump
back
wait 1
dump")

# 2. Back leaves through a 0.5 s fade; a value sent in it is dropped.
fade=$(run fade "wait 0.2
back
send 7
dump
wait 1
dump")

python3 - "$values" "$fade" <<'PY'
import json, sys
def dumps(text):
    return [json.loads(line) for line in text.splitlines() if line.startswith("{")]
values, fade = dumps(sys.argv[1]), dumps(sys.argv[2])
bad = []
def want(what, got, expected):
    if got != expected:
        bad.append(f"{what}: {got!r} != {expected!r}")
want("dumps of the values run", len(values), 3)
want("dumps of the fade run", len(fade), 2)
if not bad:
    first, popup, closed = values
    want("the game did not end", any(d.get("ended") for d in values + fade), False)
    want("the screen after the codes", first["scene"], "CSceneOption")
    want("values to a screen that waits for none leave it ready", first["state"], 1)
    codes = [100, -101, 200, -201, -202, -100]
    want("the screen drops each value once", first["dropped"], codes)
    want("the popup, asked nothing yet, drops each value once", popup["dropped"], codes)
    want("a 200 nobody asked for shuts nothing: the popup still asks", popup["popups"][0]["kind"], 0)
    want("the cloud popup is open", [p["class"] for p in popup["popups"]], ["CLayerSnap"])
    want("the popup closed on the back key", closed["popups"], [])
    want("still the options screen", closed["scene"], "CSceneOption")
    want("nothing more dropped", closed["dropped"], [])
    fading, after = fade
    want("mid-fade: a transition", fading["transition"], True)
    want("mid-fade: the value is dropped and listed", fading["dropped"], [7])
    want("after the fade: the main room", after["scene"], "CSceneMain")
    want("a dropped value is listed once", after["dropped"], [])
if bad:
    print("\n".join(bad))
    sys.exit(1)
PY
