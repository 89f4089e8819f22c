#!/usr/bin/env bash
# The first launch on a fresh data directory plays the intro and comes to the
# title, whether the intro runs to its end or is skipped; every later launch
# starts at the title, since the intro saved its flag when it was created.
# Usage: first_launch.sh PONDREL BUILD_DIR
set -euo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# run NAME SCRIPT: the dumps of one headless run on data directory NAME.
run() {
  mkdir -p "$dir/$1"
  printf '%s\n' "$2" | "$bin" --headless --data-dir "$dir/$1" --clock 1700000000 --script - 2>>"$dir/$1.log" ||
    { echo "pondrel failed on $1:"; tail -20 "$dir/$1.log"; exit 1; }
}

whole=$(run whole "dump
wait 15.3
dump
wait 0.6
dump")
skipped=$(run skipped "wait 0.6
back
wait 0.6
dump")
later=$(run skipped "dump")
# Skipped at once (before it is ready, nothing happens) and the process ends: the
# flag is saved all the same.
early=$(run early "back
dump")
early_later=$(run early "dump")

python3 - "$whole" "$skipped" "$later" "$early" "$early_later" <<'PY'
import json, sys
def dumps(text):
    return [json.loads(line) for line in text.splitlines() if line.startswith("{")]
whole, skipped, later, early, early_later = (dumps(t) for t in sys.argv[1:])
bad = []
def want(what, got, expected):
    if got != expected:
        bad.append(f"{what}: {got!r} != {expected!r}")
first, before_end, after_end = whole
want("first launch: the intro", first["scene"], "CSceneNew")
want("first launch: the flag set", first["record"]["first_run_done"], 1)
want("the intro plays its cat voice", first["sounds"], ["sounds/eff_cat1.mp3"])
want("15.3 s in: still the intro", [before_end["scene"], before_end["transition"]], ["CSceneNew", False])
want("after the intro: the title", [after_end["scene"], after_end["transition"]], ["CSceneStart", False])
want("skipped: the title", [skipped[0]["scene"], skipped[0]["transition"]], ["CSceneStart", False])
want("a later launch: the title", later[0]["scene"], "CSceneStart")
want("a back key before the intro is ready does nothing", early[0]["scene"], "CSceneNew")
want("a launch after an intro left at once: the title", early_later[0]["scene"], "CSceneStart")
if bad:
    print("\n".join(bad))
    sys.exit(1)
PY
echo "first launch passed"
