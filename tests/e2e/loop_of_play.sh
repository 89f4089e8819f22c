#!/usr/bin/env bash
# The loop of play through the real binary from a fresh data directory, with no
# start screen named: the intro (skipped), the title, the main room with its
# welcome popup, the search, the first quiz won, the invite, the advertisement and
# back in the main room; the next launch opens on the title.
# Usage: loop_of_play.sh PONDREL BUILD_DIR
set -euo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$bin" --export-quiz >"$dir/quiz.tsv"
python3 - "$bin" "$dir" "$(dirname "$0")/lib" <<'PY'
import sys

bin, work = sys.argv[1], sys.argv[2]
sys.path.insert(0, sys.argv[3])
from pipegame import PipeGame

quiz = [line.rstrip("\n").split("\t") for line in open(f"{work}/quiz.tsv", encoding="utf-8")]
data = f"{work}/data"
bad = []

def launch():
    return PipeGame(bin, "--data-dir", data, "--clock", "1700000000")

game = launch()

def cmd(*lines):
    game.cmd(*lines)

def dump():
    return game.dump()

def want(what, got, expected):
    if got != expected:
        bad.append(f"{what}: {got!r} != {expected!r}")

def until(test, what, limit=12.0):
    return game.wait_for(test, what, limit, bad)

def ready(scene):
    return lambda d: d["scene"] == scene and not d["transition"] and d["state"] == 1 and not d["popups"]

# The intro, skipped once it is ready; the title.
d = dump()
want("first launch", d["scene"], "CSceneNew")
cmd("wait 0.6", "tap 470 42")
until(ready("CSceneStart"), "the title")
cmd("tap 270 600")
# The main room of a new game greets with its welcome popup (one button).
d = until(lambda d: d["scene"] == "CSceneMain" and not d["transition"] and d["popups"], "the welcome popup")
want("the welcome popup", [p["class"] for p in d["popups"]], ["CLayerPopMenu"])
cmd("wait 0.9", "tap 270 412")
until(ready("CSceneMain"), "the main room")
cmd("tap 270 170")  # the main button
d = until(ready("CSceneSearch"), "the search")
cat = d["members"]["found_cat"]
cmd("tap 270 220")  # play
for q in range(3):
    d = until(lambda d: ready("CSceneGame")(d) and d["members"]["quiz_step"] == q, f"question {q + 1}")
    m = d["members"]
    answer = quiz[m["quiz_index"]][3 + 2 * m["pair_order"][m["quiz_step"]]]
    cmd("tap 270 348", "wait 0.15", "type " + answer, "wait 0.35")
d = until(ready("CSceneInvite"), "the invite")
want("the quiz's cat won", d["record"]["cat_level"][cat], 1)
want("the invite shows it", d["members"]["invite_cat"], cat)
cmd("tap 270 166")  # continue
d = until(lambda d: d["scene"] == "CSceneAD", "the advertisement")
cmd("send 0")  # the interstitial closed
d = until(ready("CSceneMain"), "back in the main room")
want("two cats now", sum(1 for level in d["record"]["cat_level"] if level > 0), 2)
want("exit code", game.close(), 0)

game = launch()
want("a later launch", dump()["scene"], "CSceneStart")
game.close()

if bad:
    print("\n".join(bad))
    sys.exit(1)
print("loop of play passed")
PY
