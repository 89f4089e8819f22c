#!/usr/bin/env bash
# The general popup through the real binary, opened by the main room of a new
# game: the welcome popup closes 0.3 s after its button, the quit question stays
# open until answered, and the back key closes it at once.
# Usage: popmenu.sh PONDREL BUILD_DIR
set -euo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

if ! "$bin" --headless --data-dir "$dir/probe" --scene CSceneMain --script /dev/null >/dev/null 2>&1; then
  echo "skipped: CSceneMain is not built into this binary yet"
  exit 77
fi

mkdir -p "$dir/run"
out=$(printf '%s\n' "wait 1
dump
tap 270 412
wait 0.28
dump
wait 0.05
dump
wait 1
back
wait 0.5
tap 174 411
dump
wait 0.5
dump
tap 174 411
wait 0.3
dump
wait 1
back
wait 1
back
dump" | "$bin" --headless --data-dir "$dir/run" --clock 1700000000 --scene CSceneMain --script - 2>"$dir/log") ||
  { echo "pondrel failed:"; tail -20 "$dir/log"; exit 1; }

python3 - "$out" <<'PY'
import json, sys
d = [json.loads(line) for line in sys.argv[1].splitlines() if line.startswith("{")]
bad = []
def check(cond, what):
    if not cond:
        bad.append(what)
def kinds(dump):
    return [(p["class"], p["kind"], p["state"]) for p in dump["popups"]]

check(len(d) == 7, "seven dumps")
welcome, closing, closed, opening, ready, stayed, backed = d
check(kinds(welcome) == [("CLayerPopMenu", 0, 1)], f"the welcome popup is open and ready: {kinds(welcome)}")
check("sounds/eff_popup.mp3" in welcome["sounds"], "the welcome popup sounds as it opens")
check(kinds(closing) == [("CLayerPopMenu", 0, 2)], f"its button closes it after 0.3 s, not before: {kinds(closing)}")
check(closing["sounds"] == ["sounds/eff_button.mp3"], f"the button sound: {closing['sounds']}")
check(kinds(closed) == [], f"closed after 0.3 s: {kinds(closed)}")
check(kinds(opening) == [("CLayerPopMenu", 6, 0)], f"a tap while the quit popup opens does nothing: {kinds(opening)}")
check(kinds(ready) == [("CLayerPopMenu", 6, 1)], f"the quit popup waits: {kinds(ready)}")
check(kinds(stayed) == [], f"stay closes the quit popup: {kinds(stayed)}")
check(stayed["scene"] == "CSceneMain", "still in the main room")
check(kinds(backed) == [] and backed["sounds"][-1:] == ["sounds/eff_button.mp3"],
      f"the back key closes the ready quit popup at once: {kinds(backed)}")
for i, x in enumerate(d):
    check(x["toasts"] == [], f"dump {i} lists no toast")
if bad:
    print("\n".join(bad))
    sys.exit(1)
PY
