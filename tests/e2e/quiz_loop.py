#!/usr/bin/env python3
"""Two quizzes from a new record through the real binary, played through a pipe the way
a bot plays: search -> quiz (answers typed, one on the two-set keys) -> invite ->
advertisement -> main room -> search -> quiz -> invite -> main room, the second time
straight, because the review request is due with three cats."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from pipegame import Checks, Work, fresh_game, quiz_answer, quiz_table

work = Work()
table = quiz_table(work.bin)
game = fresh_game(work, "data", "--scene", "CSceneSearch")
checks = Checks()
failures = checks.failures

def cmd(line):
    game.cmd(line)

def dump():
    return game.dump()

check = checks.want

def wait_for(test, what, limit=10.0):
    return game.wait_for(test, what, limit, failures)

# Two-set keys of a Hangul syllable string.
INITIAL = "r R s e E f a q Q t T d w W c z x v g".split()
MEDIAL = "k o i O j p u P h hk ho hl y n nj np nl b m ml l".split()
FINAL = [""] + "r R rt s sw sg e f fr fa fq ft fx fv fg a q qt t T d w c z x v g".split()
def two_set(word):
    keys = ""
    for ch in word:
        n = ord(ch) - 0xAC00
        keys += INITIAL[n // 588] + MEDIAL[(n % 588) // 28] + FINAL[n % 28]
    return keys

def play_quiz(use_keys_for):
    wait_for(lambda d: d["scene"] == "CSceneGame" and d["state"] == 1, "the quiz ready")
    for q in range(3):
        m = dump()["members"]
        row = table[m["quiz_index"]]
        pair = m["pair_order"][m["quiz_step"]]
        answer = quiz_answer(row, pair)
        cmd("tap 270 348")
        cmd("wait 0.15")
        if q == use_keys_for:
            cmd("keys " + two_set(answer) + " <enter>")
        else:
            cmd("type " + answer + "  \\n")  # trailing blanks are trimmed
        cmd("wait 0.35")
        d = dump()
        check(f"question {q} answered", d["members"]["quiz_step"], q + 1)
        if q < 2:
            wait_for(lambda d: d["state"] == 1 and d["members"]["quiz_step"] == q + 1, f"question {q + 2}")
    return wait_for(lambda d: d["scene"] == "CSceneInvite", "the invite screen")

def main_room_to_search():
    wait_for(lambda d: d["scene"] == "CSceneMain" and not d["transition"], "the main room")
    # The welcome popup of a new game (its one button), then the room is ready.
    d = wait_for(lambda d: d["state"] == 1 or d["popups"], "the main room settled")
    if d["popups"]:
        cmd("wait 0.9")
        cmd("tap 270 412")
        wait_for(lambda d: d["state"] == 1 and not d["popups"], "the welcome closed")

# --- First quiz: the first quest's cat, new ---------------------------------------
d = wait_for(lambda d: d["state"] == 1, "the search ready")
check("first offered cat", d["members"]["found_cat"], 0)
check("first cat is new", d["members"]["new_cat"], 1)
cmd("tap 270 220")  # play
d = play_quiz(use_keys_for=1)
r = d["record"]
check("cat 0 joined", r["cat_level"][0], 1)
check("coins after the first quiz", r["coin"], 15)
check("search_cat after the first quiz", r["search_cat"], [-1, -1, -1, -1])
check("invite shows cat 0", d["members"]["invite_cat"], 0)
wait_for(lambda d: d["state"] == 1, "the invite ready")
cmd("tap 270 166")  # continue: two cats, no review due
d = dump()
check("after the first invite", (d["scene"], d["transition"]), ("CSceneAD", False))
check("the interstitial asked for", "ShowADFront()" in d["platform"], True)
cmd("send 0")
cmd("wait 0.2")
d = dump()
check("after the advertisement", (d["scene"], d["transition"]), ("CSceneMain", False))

# --- Second quiz: a new home cat, drawn at a pinned second ---------------------------
main_room_to_search()
def lcg_cat(seed):
    state = seed & 0x7FFFFFFF
    state = (state * 1103515245 + 12345) & 0x7FFFFFFF
    return state % 20
draws = dump()["runtime"]["draw_count"]
t = 1700100000
while any(lcg_cat(s + draws) in (0, 13) for s in range(t, t + 4)):
    t += 1
cmd(f"clock {t}")
cmd("tap 270 170")  # the main button: on to the search
d = wait_for(lambda d: d["scene"] == "CSceneSearch" and d["state"] == 1, "the second search")
cat = d["members"]["found_cat"]
check("second cat is new", d["members"]["new_cat"], 1)
check("second cat stored", d["record"]["search_cat"][0], cat)
cmd("tap 270 220")
d = play_quiz(use_keys_for=-1)
r = d["record"]
check("second cat joined", r["cat_level"][cat], 1)
check("quest_clear after the second quiz", r["quest_clear"], 0)
check("search_cat after the second quiz", r["search_cat"], [-1, -1, -1, -1])
wait_for(lambda d: d["state"] == 1, "the second invite ready")
cmd("tap 270 166")
d = dump()
check("review due: straight to the main room", (d["scene"], d["transition"]), ("CSceneMain", True))
check("no advertisement the second time", "ShowADFront()" in d["platform"], False)

check("exit code", game.close(), 0)
checks.done("quiz loop: 2 quizzes, all checks passed")
