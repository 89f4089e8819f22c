#!/usr/bin/env python3
"""The loop of play through the real binary from a fresh data directory, with no start
screen named: the intro (skipped), the title, the main room with its welcome popup, the
search, the first quiz won, the invite, the advertisement and back in the main room;
the next launch opens on the title."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from pipegame import Checks, Work, fresh_game, quiz_answer, quiz_table, ready

work = Work()
checks = Checks()
want = checks.want
quiz = quiz_table(work.bin)
game = fresh_game(work)


def until(test, what, limit=12.0):
    return game.wait_for(test, what, limit, checks.failures)


# The intro, skipped once it is ready; the title.
d = game.dump()
want("first launch", d["scene"], "CSceneNew")
game.cmd("wait 0.6", "tap 470 42")
until(ready("CSceneStart"), "the title")
game.cmd("tap 270 600")
# The main room of a new game greets with its welcome popup (one button).
d = until(lambda d: d["scene"] == "CSceneMain" and not d["transition"] and d["popups"], "the welcome popup")
want("the welcome popup", [p["class"] for p in d["popups"]], ["CLayerPopMenu"])
game.cmd("wait 0.9", "tap 270 412")
until(ready("CSceneMain"), "the main room")
game.cmd("tap 270 170")  # the main button
d = until(ready("CSceneSearch"), "the search")
cat = d["members"]["found_cat"]
game.cmd("tap 270 220")  # play
for q in range(3):
    d = until(lambda d: ready("CSceneGame")(d) and d["members"]["quiz_step"] == q, f"question {q + 1}")
    m = d["members"]
    answer = quiz_answer(quiz[m["quiz_index"]], m["pair_order"][m["quiz_step"]])
    game.cmd("tap 270 348", "wait 0.15", "type " + answer, "wait 0.35")
d = until(ready("CSceneInvite"), "the invite")
want("the quiz's cat won", d["record"]["cat_level"][cat], 1)
want("the invite shows it", d["members"]["invite_cat"], cat)
game.cmd("tap 270 166")  # continue
d = until(lambda d: d["scene"] == "CSceneAD", "the advertisement")
game.cmd("send 0")  # the interstitial closed
d = until(ready("CSceneMain"), "back in the main room")
want("two cats now", sum(1 for level in d["record"]["cat_level"] if level > 0), 2)
want("exit code", game.close(), 0)

game = fresh_game(work)
want("a later launch", game.dump()["scene"], "CSceneStart")
game.close()
checks.done("loop of play passed")
