#!/usr/bin/env python3
"""Late, repeated and unexpected platform values through the real binary: each screen
takes a value only while it waits for it, once; every wait ends by itself; cloud
answers follow the request made; a purchase going through keeps the back key; coins
stop at the top of their range; a damaged reached-goal reads as none. Each run starts
on a record edited for it, at the screen it needs."""
import os
import struct
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from pipegame import CLOCK, Checks, PipeGame, Work

SAVE = "uCPondrel.101"
RECORD = 5444
VALUES, FLAGS = 64, 5188
COIN, CUR_PLACE, LAST_CAT, REVIEW_STEP, SEARCH_CAT, QUEST_CLEAR, CAT_LEVEL = 0, 1, 2, 3, 150, 155, 256
FIRST_RUN_DONE, WELCOME_SHOWN, PLACE_OPEN = 1, 2, 150

work = Work()
checks = Checks()


def record(name, values=(), flags=()):
    """A data directory `name` whose save is a new game with `values` and `flags` set."""
    data = work.data_dir(name)
    subprocess.run([work.bin, "--headless", "--data-dir", data, "--clock", str(CLOCK), "--script", "/dev/null"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    path = os.path.join(data, SAVE)
    scrambled = bytearray(open(path, "rb").read())
    # A new record's reserved bytes (16-63) are zero, so the file shows the key there.
    key = scrambled[16:20]
    plain = bytearray(b ^ key[i % 4] for i, b in enumerate(scrambled))
    for index, value in values:
        struct.pack_into("<i", plain, VALUES + 4 * index, value)
    for index, value in flags:
        plain[FLAGS + index] = value
    with open(path, "wb") as f:
        f.write(bytes(b ^ key[i % 4] for i, b in enumerate(plain)))
    return data


def game(name, scene, values=(), flags=()):
    data = record(name, values, [(FIRST_RUN_DONE, 1), (WELCOME_SHOWN, 1)] + list(flags))
    log = open(work.log(name), "a", encoding="utf-8")
    return PipeGame(work.bin, "--data-dir", data, "--clock", str(CLOCK), "--scene", scene, stderr=log)


def calls(d, name):
    return sum(1 for c in d["platform"] if c.startswith(name))


def find(node, test):
    if test(node):
        return node
    for child in node.get("children", []):
        hit = find(child, test)
        if hit:
            return hit
    return None


# --- The quiz: a value during the last verdict, then a tap on the pass button ---------

quiz = {int(r[0]): r for r in (line.split("\t") for line in subprocess.run(
    [work.bin, "--export-quiz"], stdout=subprocess.PIPE, check=True, text=True, encoding="utf-8").stdout.splitlines())}
g = game("verdict", "CSceneGame", [(COIN, 100), (SEARCH_CAT, 0), (REVIEW_STEP, -1), (LAST_CAT, -1)])
g.cmd("wait 1.4")
for step in range(3):
    d = g.dump()
    m = d["members"]
    answer = quiz[m["quiz_index"]][3 + 2 * m["pair_order"][m["quiz_step"]]]
    g.cmd("tap 270 348", "wait 0.2", "type " + answer, "wait 0.4")
    if step < 2:
        g.cmd("wait 3.0")
g.cmd("send 5", "wait 0.1", "tap 446 142", "wait 0.4", "tap 270 412", "wait 6")
d = g.dump()
checks.want("quiz: the stray value is dropped", d["dropped"], [5])
checks.want("quiz: on to the invite", d["scene"], "CSceneInvite")
checks.want("quiz: the cat joins once", d["record"]["cat_level"][0], 1)
checks.want("quiz: last_cat is the cat won", d["record"]["last_cat"], 0)
checks.want("quiz: the clear reward once, no pass paid", d["record"]["coin"], 105)
g.close()

# --- The quiz: the video reward on a record near the top of the coin range ------------

g = game("coins", "CSceneGame", [(COIN, 2 ** 31 - 8), (SEARCH_CAT, 0)])
g.cmd("wait 1.4", "tap 94 142", "send 0", "wait 1")
checks.want("coins: the video reward stops at the top", g.dump()["record"]["coin"], 2 ** 31 - 1)
g.close()

# --- The quiz: a nine-syllable answer fits its field ----------------------------------

g = game("long", "CSceneGame", [(SEARCH_CAT, 0)])
g.cmd("wait 1.4", "tap 270 348", "wait 0.2", "type 가나다라마바사아자", "wait 0.4")
label = find(g.dump()["nodes"], lambda n: n.get("text") == "가나다라마바사아자")
checks.check(label is not None and label["scale"] < 1.0, f"long answer: shrunk to fit ({label and label['scale']})")
g.close()

# --- The room: a value under the quest-complete popup, then the back key -------------

cats = [(CAT_LEVEL + 13, 1), (CAT_LEVEL + 0, 1), (CAT_LEVEL + 1, 1)]
g = game("quest", "CSceneMain", cats + [(QUEST_CLEAR, 0), (REVIEW_STEP, -1), (LAST_CAT, -1)])
d = g.wait_for(lambda d: any(p["kind"] == 9 and p["state"] == 1 for p in d["popups"]), "the quest-complete popup",
               6, checks.failures)
g.cmd("send 5", "back", "wait 0.9")
d = g.dump()
checks.want("room: the value is dropped", d["dropped"], [5])
checks.want("room: still under the quest-complete popup", [(p["kind"], d["state"]) for p in d["popups"]], [(9, 19)])
g.close()

# --- The room: a grant that comes twice ----------------------------------------------

g = game("share", "CSceneMain", cats + [(REVIEW_STEP, -1), (LAST_CAT, -1)])
g.cmd("answer isCapturePermission 0", "wait 1", "tap 512 286", "send 1000", "wait 0.05", "send 1000", "wait 1.5")
d = g.dump()
checks.want("share: the repeated grant is dropped", d["dropped"], [1000])
checks.want("share: one share", calls(d, "CallAppShareWithImage"), 1)
checks.want("share: ready again", d["state"], 1)
g.close()

# --- The room: a quest_clear outside the table reads as none ---------------------------

g = game("damaged", "CSceneMain", cats + [(QUEST_CLEAR, 50), (REVIEW_STEP, -1), (LAST_CAT, -1)])
g.cmd("wait 1", "tap 270 252", "wait 0.1")
checks.want("damaged: the quest bubble opens the quest", [p["kind"] for p in g.dump()["popups"]], [8])
g.close()

# --- The room: buying a place and pressing back at once --------------------------------

buyer = [(CAT_LEVEL + c, 1) for c in range(10)] + [(CAT_LEVEL + 13, 0), (CUR_PLACE, 1), (COIN, 1000),
                                                    (REVIEW_STEP, -1), (LAST_CAT, -1)]
g = game("purchase", "CSceneMain", buyer)
g.cmd("wait 1", "tap 270 411", "back", "tap 270 252", "wait 0.6")
d = g.dump()
checks.want("purchase: bought, and nothing opened under it", (d["record"]["place_open"][1], d["popups"]), (1, []))
g.cmd("back", "wait 0.1")
checks.want("purchase: the back key offers to quit again", g.dump()["state"], 11)
g.close()

# --- The options: a value in the leaving delay ------------------------------------------

g = game("leaving", "CSceneOption")
g.cmd("wait 0.2", "tap 40 920", "send 100", "tap 336 562", "wait 1")
d = g.dump()
checks.want("options: the value is dropped, no popup, on to the room", (d["dropped"], d["popups"], d["scene"]),
            ([100], [], "CSceneMain"))
g.close()

# --- The cloud popup: -100 follows the request made -------------------------------------

for button, page in (("456 562", 1), ("336 562", 0)):
    g = game(f"notrun{page}", "CSceneOption")
    g.cmd("wait 0.2", f"tap {button}", "send -100", "wait 1")
    d = g.dump()
    checks.want(f"cloud {page}: -100 while asking is dropped", (d["dropped"], [p["kind"] for p in d["popups"]]),
                ([-100], [page]))
    g.cmd("tap 160 411", "wait 0.6", "send -100", "wait 1")
    checks.want(f"cloud {page}: -100 after the request asks for the same again",
                [p["kind"] for p in g.dump()["popups"]], [page])
    g.close()

# --- The cloud popup: a load that succeeds after its time-out, during a fade -------------

g = game("lateload", "CSceneOption")
g.cmd("wait 0.2", "tap 456 562", "wait 1", "tap 160 411", "wait 31", "tap 270 411", "wait 0.5", "back")
g.cmd("send 200", "wait 1")
d = g.dump()
saved = os.path.join(work.path("lateload"), SAVE)
before = open(saved, "rb").read()
checks.want("late load: the loaded page over the room",
            (d["scene"], [(p["class"], p["kind"]) for p in d["popups"]][-1:]), ("CSceneMain", [("CLayerSnap", 4)]))
g.cmd("tap 436 48", "back", "tap 64 160", "wait 2")
d = g.dump()
checks.want("late load: the room stays under it", (d["scene"], d["transition"]), ("CSceneMain", False))
checks.check(open(saved, "rb").read() == before, "late load: something was saved over the loaded file")
g.cmd("tap 270 411", "wait 1")
checks.want("late load: its button ends the game", g.proc.stdout.readline().strip(), '{"ended": true}')
g.close()

# --- The advertisement screen: no report at all -----------------------------------------

g = game("ad", "CSceneAD")
g.cmd("wait 30.5")
checks.want("advertisement: on to the room after 30 s", g.dump()["scene"], "CSceneMain")
g.cmd("send 0", "wait 0.5")
checks.want("advertisement: the late report is dropped", g.dump()["dropped"], [0])
g.close()

checks.done("screen waits: every late, repeated or stray value handled")
