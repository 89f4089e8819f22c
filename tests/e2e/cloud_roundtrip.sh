#!/usr/bin/env bash
# The cloud folder end to end through the options screen, with the simulated
# platform side: one data directory changes its options and saves to the cloud;
# a second one, pointed at the same cloud folder, loads, ends the application as
# the popup offers, and on its next start has the first one's progress. After the
# load nothing writes the old record over the loaded file, stray values included.
# Usage: cloud_roundtrip.sh PONDREL BUILD_DIR
set -euo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cloud=$dir/cloud
mkdir -p "$dir/a" "$dir/b" "$dir/c"

# run NAME CLOCK SCRIPT: one headless run of the options screen on data directory NAME.
run() {
  printf '%s\n' "$3" | "$bin" --headless --platform simulated --cloud-dir "$cloud" --data-dir "$dir/$1" \
    --clock "$2" --scene CSceneOption --script - 2>>"$dir/$1.log" ||
    { echo "pondrel failed on $1:"; tail -20 "$dir/$1.log"; exit 1; }
}

# Buttons: music switch (430, 838), notification switch (430, 654), cloud save
# (336, 562), cloud load (456, 562); the popup's first button (174, 411) of two,
# (270, 411) of one.
saved=$(run a 1700000000 "wait 0.2
tap 430 838
tap 430 654
tap 336 562
wait 1
tap 174 411
wait 1.5
dump
tap 270 411
wait 0.5
dump")
cmp -s "$dir/a/uCPondrel.101" "$cloud/uCPondrel.101" || { echo "the cloud does not hold a's save"; exit 1; }

loaded=$(run b 1800000000 "wait 0.2
tap 456 562
wait 1
tap 174 411
wait 1.5
dump
tap 270 411
wait 1
dump")
cmp -s "$dir/b/uCPondrel.101" "$cloud/uCPondrel.101" || { echo "b's save is not the loaded one"; exit 1; }
again=$(run b 1800000100 "dump")

# Stray failure codes after the load: the popup follows them, but nothing of it
# may write the old record over the loaded file.
run c 1900000000 "wait 0.2
tap 456 562
wait 1
tap 174 411
wait 1.5
send -101
send -100
wait 1" >/dev/null
cmp -s "$dir/c/uCPondrel.101" "$cloud/uCPondrel.101" || { echo "a save after the load wrote over the loaded file"; exit 1; }

python3 - "$saved" "$loaded" "$again" <<'PY'
import json, sys
def dumps(text):
    return [json.loads(line) for line in text.splitlines() if line.startswith("{")]
saved, loaded, again = (dumps(t) for t in sys.argv[1:])
bad = []
def want(what, got, expected):
    if got != expected:
        bad.append(f"{what}: {got!r} != {expected!r}")
want("a: dumps", len(saved), 2)
want("b: dumps and the end", len(loaded), 2)
want("b again: dumps", len(again), 1)
if not bad:
    at_saved, closed = saved
    want("a: the saved page", [p["kind"] for p in at_saved["popups"]], [2])
    want("a: closed", closed["popups"], [])
    want("a: options changed", [at_saved["record"]["opt_bgm"], at_saved["record"]["opt_notify"]], [0, 0])
    want("a: the save time is the press", at_saved["record"]["cloud_save_time"] >= 1700000000, True)
    at_loaded, ended = loaded
    want("b: the loaded page", [p["kind"] for p in at_loaded["popups"]], [4])
    want("b: its own options before the restart", at_loaded["record"]["opt_bgm"], 1)
    want("b: the application ended", ended, {"ended": True})
    r = again[0]["record"]
    want("b restarted: a's options", [r["opt_bgm"], r["opt_effect"], r["opt_notify"]], [0, 1, 0])
    want("b restarted: a's start time", r["start_time"], 1700000000)
    want("b restarted: a's save time", r["cloud_save_time"], at_saved["record"]["cloud_save_time"])
if bad:
    print("\n".join(bad))
    sys.exit(1)
PY
echo "cloud round trip passed"
