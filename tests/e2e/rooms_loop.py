#!/usr/bin/env python3
"""The loop of play through the real binary, from the main room of a new record: the
welcome, two cats won by quizzes (the home's third cat reaches quest 0), the review
request answered "later", the quest-complete popup, the reward screen and back, and a
coin balloon collected — every step checked with `dump`."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from pipegame import Work, fresh_game, quiz_answer, quiz_table, ready

work = Work()
quiz = {int(row[0]): row for row in quiz_table(work.bin)}

# The calendar is pinned (to a second at which a balloon comes out after the
# second quiz), so the searched cats, the quizzes and the balloons are
# the same on every run.
game = fresh_game(work, "data", "--scene", "CSceneMain", clock=1700000291)


def send(*lines):
    game.cmd(*lines)


def dump():
    return game.dump()


def fail(why):
    print(why)
    print(work.tail("data", 40))
    sys.exit(1)


def check(cond, why, d=None):
    if not cond:
        fail(why + ("" if d is None else f"\n  scene {d['scene']} state {d['state']} popups {d['popups']}"))



def until(pred, what, step=0.5, limit=40):
    for _ in range(int(limit / step)):
        d = dump()
        if pred(d):
            return d
        send(f"wait {step}")
    fail(f"never: {what}")


# 1. The first entry of a new record: the welcome popup, then the ready room.
d = dump()
check(d["scene"] == "CSceneMain" and d["state"] == 12, "no welcome popup", d)
check(d["popups"][0]["tag"] == 27 and d["popups"][0]["kind"] == 0, "the welcome is not popup 27 of kind 0", d)
send("wait 1", "tap 270 412")  # its button
d = until(ready("CSceneMain"), "the room is ready after the welcome")
check(d["record"]["welcome_shown"] == 1, "welcome_shown not saved", d)

def win_a_cat():
    """From the ready room: search, solve the three questions, back to the room."""
    send("tap 270 170")  # the play button
    until(lambda d: d["scene"] == "CSceneSearch" and not d["transition"], "the search screen")
    send("wait 2", "tap 270 220")  # play
    until(lambda d: d["scene"] == "CSceneGame" and not d["transition"], "the quiz")
    won = None
    for _ in range(3):
        d = until(lambda d: d["scene"] == "CSceneGame" and d["state"] == 1, "the quiz asks")
        m = d["members"]
        won = m["quiz_cat"]
        answer = quiz_answer(quiz[m["quiz_index"]], m["pair_order"][m["quiz_step"]])
        send("tap 270 348", "wait 0.2", "type " + answer, "wait 0.4", "wait 2.5")
    d = until(lambda d: d["scene"] in ("CSceneInvite", "CSceneAD", "CSceneMain") and not d["transition"],
              "the quiz leaves")
    return won

def through_invite():
    d = until(lambda d: d["scene"] != "CSceneGame" and not d["transition"], "after the quiz")
    if d["scene"] == "CSceneInvite":
        until(lambda d: d["state"] == 1, "the invite is ready")
        send("tap 270 166")
        d = until(lambda d: d["scene"] != "CSceneInvite" and not d["transition"], "the invite leaves")
    if d["scene"] == "CSceneAD":
        send("send 0")  # the advertisement closed
        d = until(lambda d: d["scene"] == "CSceneMain" and not d["transition"], "the advertisement leaves")
    return d

# 2. The first cat: two at home, no review yet (it comes at 3).
first = win_a_cat()
d = through_invite()
check(d["record"]["cat_level"][first] >= 1, f"cat {first} was not won", d)
d = until(ready("CSceneMain"), "the room after the first cat")
check(d["record"]["quest_clear"] == -1, "quest 0 reached with two cats", d)

# 3. The second cat: the third at home reaches quest 0; the review request comes first.
second = win_a_cat()
d = through_invite()
check(d["scene"] == "CSceneMain", "the invite did not come straight back with the review due", d)
d = until(lambda d: d["scene"] == "CSceneMain" and d["state"] == 13 and d["popups"], "the review request")
check(d["popups"][0]["tag"] == 28 and d["popups"][0]["kind"] == 4, "the review is not popup 28 of kind 4", d)
check(d["record"]["quest_clear"] == 0, "quest 0 not reached", d)
send("wait 1", "tap 450 591")  # later
d = until(lambda d: d["state"] == 19 and d["popups"], "the quest-complete popup")
check(d["popups"][0]["tag"] == 32 and d["popups"][0]["kind"] == 9, "not the quest-complete popup", d)
check(d["record"]["review_step"] == 5, "the review step did not move on", d)
check(d["runtime"]["popup_value"] == 0, "the popup is not about quest 0", d)

# 4. The reward: consumed at once, then OK back to the room it came from.
send("wait 1", "tap 280 413")  # the action plate
d = until(lambda d: d["scene"] == "CSceneReward" and not d["transition"], "the reward screen")
check(d["record"]["quest_clear"] == -1, "the reward was not consumed", d)
check(d["members"]["reward_cat"] == 13, "the reward is not cat 13's", d)
until(lambda d: d["state"] == 1, "the reward is ready")
send("tap 270 166")
d = until(ready("CSceneMain"), "the room after the reward")
check(d["members"]["show_place"] == 0, "the room did not come back home", d)

# 5. A balloon: the pinned clock makes one come out at the check after the quiz.
with_balloon = [c for c in range(20) if d["runtime"]["coin_balloon"][c] and d["record"]["cat_level"][c] > 0]
check(with_balloon, "no balloon came out with this clock", d)
c = with_balloon[0]
level, coins = d["record"]["cat_level"][c], d["record"]["coin"]
spot = {"x": None}
def find(node):
    if node.get("tag") == 10000 + c:
        spot["x"], spot["y"] = node["x"], node["y"]
    for ch in node.get("children", []):
        find(ch)
find(d["nodes"])
check(spot["x"] is not None, f"cat {c} is not in the room", d)
send(f"tap {spot['x']:.0f} {spot['y'] + 60:.0f}")
d = dump()
check(d["record"]["coin"] == coins + max(1, level), f"the balloon gave {d['record']['coin'] - coins} coins", d)
check(not d["runtime"]["coin_balloon"][c], "the balloon stayed", d)
check("sounds/eff_coin.wav" in d["sounds"], "no coin sound", d)
send("wait 1")
if game.close() != 0:
    fail("the game exited with an error")
print(f"won {first} and {second}; cat {c}'s balloon collected")
