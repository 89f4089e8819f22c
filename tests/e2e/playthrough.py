#!/usr/bin/env python3
"""A player bot through the real binary: from a new record (intro, title,
welcome) to every cat of the game, or to the end of one place with --places 1.

It plays as a player would: watches the intro, starts from the title, closes
the welcome, buys a place as soon as the purchase popup lets it, answers the
quizzes from `--export-quiz` by the board text, asks the search again (a video)
when an owned cat is offered, takes the free coins of a video when a place is
waiting for coins only, collects every balloon it sees, answers the review
request "later", follows every quest-complete popup to its reward screen. At
the end the record must hold every cat, every place bought and every quest
cleared. Every wait is bounded: a screen that never becomes ready, a popup
that never opens or a toast that never goes fails the run.

Usage: playthrough.py PONDREL [--places N] [--shots DIR] [--clock T]
Once each it also takes the detours a player takes: a wrong answer, a hint, a
pass, sharing the invite, the quest popup, a quest action, the book, the options.
"""
import argparse
import atexit
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

PLACE_NEED = [0, 10, 30, 50]
PLACE_PRICE = [0, 1000, 3000, 10000]
QUEST_GOAL = [3, 6, 10, 15, 20] * 4
QUEST_CAT = [13, 0, 19, 10, 16, 39, 34, 33, 32, 21, 51, 42, 58, 53, 40, 72, 73, 63, 70, 69]

ap = argparse.ArgumentParser()
ap.add_argument("bin")
ap.add_argument("--places", type=int, default=4)
ap.add_argument("--shots", default=os.environ.get("PONDREL_PLAY_SHOTS"))
ap.add_argument("--clock", type=int, default=1700000000)
args = ap.parse_args()

work = tempfile.mkdtemp(prefix="playthrough.")


def clean_up():
    # Whatever the outcome (a failure has printed its log already), nothing stays in /tmp.
    g = globals().get("game")
    if g is not None and g.poll() is None:
        g.kill()
        g.wait()
    if globals().get("log") is not None:
        log.close()
    shutil.rmtree(work, ignore_errors=True)


atexit.register(clean_up)
quiz = {}
for line in subprocess.run([args.bin, "--export-quiz"], capture_output=True, text=True, check=True,
                           encoding="utf-8").stdout.splitlines():
    cols = line.split("\t")
    quiz[int(cols[0])] = [(cols[2 + 2 * k], cols[3 + 2 * k]) for k in range(5)]

log = open(f"{work}/log", "w")


def launch(clock):
    return subprocess.Popen(
        [args.bin, "--headless", "--data-dir", f"{work}/data", "--clock", str(clock), "--script", "-"],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=log, text=True, encoding="utf-8")


game = launch(args.clock)
started = time.monotonic()
stats = {"quizzes": 0, "researches": 0, "videos": 0, "balloons": 0, "rewards": 0, "reviews": 0, "bought": []}
sounds = set()
shot_keys = set()


clock = {"t": 0.0, "toast_since": None}
done = set()  # the detours a player takes once: a wrong answer, a hint, a pass, the book, ...


# The platform answers only what was asked, once a request: the calls that take an answer.
ANSWERED = ("ShowVideoAD", "ShowADFront", "setCapturePermission", "googleSave", "googleLoad")
requests = {"open": 0}


def send(*lines):
    for line in lines:
        if line.startswith("send "):
            if requests["open"] <= 0:
                fail(f"the bot would answer ({line}) with no request open")
            requests["open"] -= 1
        if line.startswith("wait "):
            clock["t"] += float(line.split()[1])
        elif line.startswith(("tap ", "send ", "type ")):
            clock["t"] += 1 / 60
        game.stdin.write(line + "\n")
    game.stdin.flush()


last = {}


def dump():
    send("dump")
    line = game.stdout.readline()
    if not line:
        fail("the game ended early")
    d = json.loads(line)
    sounds.update(d["sounds"])
    last["d"] = d
    requests["open"] += sum(1 for call in d["platform"] if call.split("(")[0] in ANSWERED)
    if d["dropped"]:
        fail(f"platform values {d['dropped']} found no screen", d)
    return d


def fail(why, d=None):
    d = d or last.get("d")
    print("FAIL:", why)
    if d:
        print(f"  scene {d['scene']} state {d['state']} transition {d['transition']} popups {d['popups']}"
              f" members {d['members']} toasts {d['toasts']}")
    log.flush()
    print(open(f"{work}/log").read()[-2000:])
    sys.exit(1)


def check(cond, why, d=None):
    if not cond:
        fail(why, d)


def shot(key, d):
    """One picture of each screen and popup met, the first time it is met."""
    if not args.shots or key in shot_keys:
        return
    shot_keys.add(key)
    send(f"shot {args.shots}/{len(shot_keys):02d}-{key}.png")


def until(pred, what, step=0.25, limit=30.0):
    for _ in range(int(limit / step) + 1):
        d = dump()
        if pred(d):
            return d
        send(f"wait {step}")
    fail(f"never: {what}")


def settled(d):
    return not d["transition"]


def ready(scene):
    # The purchase panel over a place not bought yet leaves the room ready.
    return lambda d: (d["scene"] == scene and settled(d) and d["state"] == 1
                      and all(p["tag"] == 30 and p["state"] == 1 for p in d["popups"]))


def toasts_on(d):
    return find_nodes(d["nodes"], lambda n: str(n.get("texture", "")).endswith("toast.png"), [])


def find_nodes(node, pred, out):
    if pred(node):
        out.append(node)
    for ch in node.get("children", []):
        find_nodes(ch, pred, out)
    return out


def owned(d, place=-1):
    lv = d["record"]["cat_level"]
    r = range(80) if place < 0 else range(20 * place, 20 * place + 20)
    return sum(1 for c in r if lv[c] > 0)


# --- 1. The first launch: intro, title, welcome ---------------------------------------------
d = dump()
check(d["scene"] == "CSceneNew", "a new record does not start with the intro", d)
send("wait 6.6")
shot("intro", dump())
d = until(lambda d: d["scene"] == "CSceneStart" and settled(d) and d["state"] == 1, "the title after the intro",
          limit=25)
shot("title", d)
send("tap 270 600")
d = until(lambda d: d["scene"] == "CSceneMain" and settled(d) and d["popups"], "the welcome popup")
check(d["popups"][0]["tag"] == 27, "the first room shows no welcome", d)
send("wait 0.6")
shot("main-welcome", dump())
send("tap 270 412")
d = until(ready("CSceneMain"), "the room after the welcome")
check(d["record"]["welcome_shown"] == 1, "welcome_shown is not saved", d)


# --- 2. The room: popups that come by themselves ---------------------------------------------
def handle_room_popups():
    """Answers what the room opens by itself until it is ready; returns the ready dump."""
    for _ in range(20):
        d = until(lambda d: d["scene"] in ("CSceneMain", "CSceneReward") and settled(d)
                  and (d["state"] == 1 or d["popups"]), "the room settles")
        if d["scene"] == "CSceneReward":
            through_reward(d)
            continue
        if ready("CSceneMain")(d):
            check(d["music"] == "sounds/bgm.mp3", f"the room plays {d['music']}", d)
            return d
        p = d["popups"][0]
        if p["tag"] == 30:
            d = until(ready("CSceneMain"), "the purchase panel is ready", limit=3)
            continue
        until(lambda d: d["popups"] and d["popups"][0]["state"] == 1, "the room's popup is ready")
        if p["tag"] == 28 and stats["reviews"] == 0:  # the first review request: later
            shot("main-review", dump())
            stats["reviews"] += 1
            step = d["record"]["review_step"]
            send("tap 450 591")
            d = until(lambda d: not any(q["tag"] == 28 for q in d["popups"]), "the review popup closes")
            check(d["record"]["review_step"] == step, "\"later\" answered the review request", d)
        elif p["tag"] == 28:  # the second: four stars, then the thank-you
            stats["reviews"] += 1
            send("tap 342 415", "wait 0.5")
            shot("main-review-stars", dump())
            d = until(lambda d: any(q["tag"] == 29 and q["state"] == 1 for q in d["popups"]), "the thank-you popup")
            check(d["record"]["review_step"] == -1, "the rating did not answer the review request", d)
            shot("main-thanks", d)
            send("tap 270 412")
            d = until(lambda d: not any(q["tag"] == 29 for q in d["popups"]), "the thank-you popup closes")
        elif p["tag"] == 32:  # a quest is complete: to the reward
            shot("main-quest-complete", dump())
            quest = d["record"]["quest_clear"]
            check(0 <= quest < 20, "the quest-complete popup without a quest", d)
            check(d["runtime"]["popup_value"] == quest, "the popup shows another quest", d)
            send("tap 280 413")
            d = until(lambda d: d["scene"] == "CSceneReward" and settled(d), "the reward screen")
            check(d["record"]["quest_clear"] == -1, "the reward was not consumed", d)
            check(d["members"]["reward_cat"] == QUEST_CAT[quest], f"the reward of quest {quest} shows another cat", d)
            through_reward(d)
        else:
            fail(f"an unexpected popup {p} in the room", d)
    fail("the room opens popups without end")


def through_reward(d):
    d = until(lambda d: d["scene"] == "CSceneReward" and d["state"] == 1, "the reward is ready")
    shot(f"reward-{d['members']['reward_cat']}", d)
    stats["rewards"] += 1
    send("tap 270 166")
    until(lambda d: d["scene"] == "CSceneMain" and settled(d), "the room after the reward")


def collect_balloons(d):
    place = d["members"]["show_place"]
    for c in range(20 * place, 20 * place + 20):
        if not d["runtime"]["coin_balloon"][c] or d["record"]["cat_level"][c] <= 0:
            continue
        spots = find_nodes(d["nodes"], lambda n: n.get("tag") == 10000 + c, [])
        check(spots, f"cat {c} has a balloon but is not in the room", d)
        coins, level = d["record"]["coin"], d["record"]["cat_level"][c]
        shot("main-balloon", d)
        send(f"tap {spots[0]['x']:.0f} {spots[0]['y'] + 60:.0f}")
        d = dump()
        check(d["record"]["coin"] == coins + max(1, level), f"cat {c}'s balloon gave {d['record']['coin'] - coins}", d)
        check(not d["runtime"]["coin_balloon"][c], f"cat {c}'s balloon stayed", d)
        check("sounds/eff_coin.wav" in d["sounds"], f"cat {c}'s balloon made no coin sound", d)
        stats["balloons"] += 1
        send("wait 1.2")
        d = until(ready("CSceneMain"), "the room after a balloon")
    return d


def go_to_place(d, target):
    for _ in range(8):
        shown = d["members"]["show_place"]
        if shown == target:
            return d
        send("tap 64 160" if target < shown else "tap 476 160")
        send("wait 0.3")
        d = handle_room_popups()
    fail(f"the arrows never reach place {target}", d)


def relaunch(d):
    """The player closes the game and comes back an hour later: the title, then the room
    as it was, with every field of the record as saved."""
    global game
    before = d["record"]
    game.stdin.close()
    check(game.wait(timeout=30) == 0, "the game exited with an error", d)
    args.clock += 3600 + int(clock["t"])
    game = launch(args.clock)
    d = until(lambda d: d["scene"] == "CSceneStart" and settled(d) and d["state"] == 1, "the title after a restart")
    check(d["record"] == before, "the record came back changed: " + ", ".join(
        k for k in before if before[k] != d["record"][k]), d)
    send("tap 270 600")
    until(lambda d: d["scene"] == "CSceneMain" and settled(d), "the room after a restart")
    return handle_room_popups()


def buy(d, place):
    d = go_to_place(d, place)
    check(not d["record"]["place_open"][place], f"place {place} was bought already", d)
    shot(f"main-locked-{place}", d)
    coins = d["record"]["coin"]
    send("tap 270 411")
    d = until(lambda d: d["record"]["place_open"][place], f"place {place} is bought", limit=3)
    check(d["record"]["coin"] == coins - PLACE_PRICE[place], f"place {place} cost {coins - d['record']['coin']}", d)
    stats["bought"].append((place, owned(d), coins))
    send("wait 0.5")
    d = handle_room_popups()
    check(d["members"]["show_place"] == place, f"the room left place {place} after buying it", d)
    shot(f"main-place-{place}", d)
    return relaunch(d)


def room_detours(d):
    """Once each: the quest bubble's popup, a quest cat's action, the book, the options."""
    place = d["members"]["show_place"]
    if "quest-popup" not in done and d["members"]["quest_index"] >= 0:
        done.add("quest-popup")
        send("tap 270 252")
        d = until(lambda d: d["popups"] and d["popups"][0]["tag"] == 31 and d["popups"][0]["state"] == 1,
                  "the quest popup", limit=3)
        shot("main-quest", d)
        send("tap 464 681")
        d = until(ready("CSceneMain"), "the room after the quest popup")
    cleared = [QUEST_CAT[q] for q in range(5 * place, 5 * place + 5)
               if owned(d, place) >= QUEST_GOAL[q] and d["record"]["cat_level"][QUEST_CAT[q]] > 0]
    if "quest-action" not in done and cleared and not d["runtime"]["coin_balloon"][cleared[0]]:
        spots = find_nodes(d["nodes"], lambda n: n.get("tag") == 10000 + cleared[0], [])
        if spots:
            done.add("quest-action")
            send(f"tap {spots[0]['x']:.0f} {spots[0]['y'] + 60:.0f}", "wait 1")
            shot("main-quest-action", dump())
            send("wait 4")
            d = until(ready("CSceneMain"), "the room after a quest action")
    if "book" not in done and d["record"]["place_open"][1]:
        done.add("book")
        send("tap 396 48")
        d = until(lambda d: d["scene"] == "CSceneBook" and d["state"] == 1 and settled(d), "the book")
        shot("book", d)
        send("tap 446 842", "wait 0.5")
        shot("book-next", dump())
        send("tap 40 920")
        d = until(lambda d: d["scene"] == "CSceneMain" and settled(d), "the room after the book")
        d = handle_room_popups()
        check(d["members"]["show_place"] == place, "the book brought the room back to another place", d)
    if "options" not in done:
        done.add("options")
        send("tap 476 48")
        d = until(lambda d: d["scene"] == "CSceneOption" and d["state"] == 1 and settled(d), "the options")
        shot("options", d)
        send("back")
        d = until(lambda d: d["scene"] == "CSceneMain" and settled(d), "the room after the options")
        d = handle_room_popups()
        check(d["members"]["show_place"] == place, "the options brought the room back to another place", d)
    return d


# --- 3. One quiz, from the room's play button back to the room --------------------------------
def accept_offer(x, what):
    """The quiz's hint (x 270) or pass (x 446) button, then the offer's accept button."""
    send(f"tap {x} 142", "wait 0.6")
    until(lambda d: d["popups"] and d["popups"][0]["state"] == 1, f"the {what} offer opens", limit=2)
    shot(f"quiz-{what}-offer", dump())
    send("tap 270 412")


def win_a_cat(d, want_coins):
    place = d["members"]["show_place"]
    before = list(d["record"]["cat_level"])
    coins_before, detours_before = d["record"]["coin"], len(done)
    send("tap 270 170")
    d = until(lambda d: d["scene"] == "CSceneSearch" and d["state"] == 1 and settled(d), "the search is ready")
    shot("search", d)
    check(d["record"]["cur_place"] == place, "leaving for the search did not keep the shown place", d)
    check(d["music"] == "sounds/bgm.mp3", f"the search plays {d['music']}", d)
    cat = d["record"]["search_cat"][place]
    check(20 * place <= cat < 20 * place + 20, f"the search offers cat {cat} in place {place}", d)
    # An owned cat: ask again for a new one, as a player would, while the video is there.
    for _ in range(6):
        if before[cat] <= 0:
            break
        send("tap 270 342")
        d = until(lambda d: d["state"] == 12, "the search waits for the video", limit=2)
        send("send 0")
        d = until(lambda d: d["state"] == 1 and d["record"]["search_cat"][place] >= 0, "the search again is ready")
        shot("search-again", d)
        stats["researches"] += 1
        cat = d["record"]["search_cat"][place]
    if toasts_on(d):  # a toast shows for 2 s (fades of 0.2 s, 1.6 s held) and goes
        d = until(lambda d: not toasts_on(d), "the search's toast goes", step=0.5, limit=2.5)
    send("tap 270 220")
    d = until(lambda d: d["scene"] == "CSceneGame" and d["state"] == 1 and settled(d), "the quiz asks")
    shot("quiz", d)
    if "give-up" not in done and stats["quizzes"] == 1:
        # Second thoughts: the back button, stay; the back key, give up.
        done.add("give-up")
        send("tap 40 920")
        until(lambda d: d["popups"] and d["popups"][0]["state"] == 1, "the give-up popup opens", limit=2)
        shot("quiz-give-up", dump())
        send("tap 164 412")
        until(lambda d: d["state"] == 1 and not d["popups"], "the quiz after staying", limit=2)
        send("back")
        until(lambda d: d["popups"] and d["popups"][0]["state"] == 1, "the give-up popup opens again", limit=2)
        send("tap 356 412")
        d = until(lambda d: d["scene"] == "CSceneAD" and settled(d), "the advertisement after giving up", limit=3)
        check(d["record"]["search_cat"][place] == cat, "giving up lost the searched cat", d)
        check(d["record"]["cat_level"] == before, "giving up won a cat", d)
        send("wait 0.2", "send 0")
        until(lambda d: d["scene"] == "CSceneMain" and settled(d), "the room after giving up")
        return handle_room_popups()
    if want_coins:
        coins = d["record"]["coin"]
        send("tap 94 142")
        until(lambda d: d["state"] == 13, "the free-coins video starts", limit=2)
        send("send 0")
        d = until(lambda d: d["state"] == 1 and d["record"]["coin"] > coins, "the video's coins", limit=5)
        stats["videos"] += 1
    for step in range(3):
        d = until(lambda d: d["scene"] == "CSceneGame" and d["state"] == 1 and d["members"]["quiz_step"] == step,
                  f"question {step + 1}")
        m = d["members"]
        # Two pairs of a record may share a prompt; only the asked pair's answer is right.
        prompt, answer = quiz[m["quiz_index"]][m["pair_order"][step]]
        check(prompt == m["quiz_text"], f"the board shows {m['quiz_text']!r}, the asked pair is {prompt!r}", d)
        check(d["music"] == "sounds/bgm.mp3", f"the quiz plays {d['music']}", d)
        if step == 0 and "wrong" not in done:
            done.add("wrong")
            send("tap 270 348", "wait 0.2")
            until(lambda d: d["popups"] and d["popups"][0]["state"] == 1, "the answer input opens", limit=2)
            send("type 아무말", "wait 0.5")
            shot("quiz-wrong", dump())
            d = until(lambda d: d["state"] == 1 and not d["popups"], "the quiz asks again after a wrong answer")
            check(d["members"]["quiz_step"] == 0, "a wrong answer moved the quiz on", d)
            check("sounds/eff_wrong.mp3" in sounds, "a wrong answer made no sound", d)
        if step == 1 and "hint" not in done and not want_coins and d["record"]["coin"] >= 100:
            done.add("hint")
            coins = d["record"]["coin"]
            accept_offer(270, "hint")
            d = until(lambda d: d["state"] == 1 and not d["popups"] and sum(d["members"]["hint_open"]) == 1,
                      "a hint is shown", limit=3)
            shot("quiz-hint", d)
            price = 10 * (min(owned(d) // 10, 8) + 1)
            check(coins - d["record"]["coin"] == price, f"the hint cost {coins - d['record']['coin']}, not {price}", d)
            check("sounds/eff_hint.mp3" in sounds, "a hint made no sound", d)
            # The board: revealed syllables in place of their letters, " ?" while a letter is left.
            hint = d["members"]["hint_open"]
            shown = "".join(answer[i] if hint[i] else prompt[i] for i in range(len(answer)))
            shown += " ?" if not all(hint[:len(answer)]) else ""
            check(d["members"]["quiz_text"] == shown, f"the hint shows {d['members']['quiz_text']!r}, not {shown!r}", d)
            send("wait 2")
        if step == 2 and "pass" not in done and "hint" in done and d["record"]["coin"] >= 200:
            done.add("pass")
            coins = d["record"]["coin"]
            accept_offer(446, "pass")
            d = until(lambda d: d["scene"] != "CSceneGame" or d["members"]["quiz_step"] == 3, "the pass", limit=3)
            check(coins > d["record"]["coin"], "the pass cost nothing", d)
            break
        check(m["quiz_cat"] == cat, f"the quiz plays for cat {m['quiz_cat']}, the search offered {cat}", d)
        send("tap 270 348", "wait 0.2")
        d = until(lambda d: d["popups"] and d["popups"][0]["state"] == 1, "the answer input opens", limit=2)
        shot("quiz-input", d)
        send("type " + answer, "wait 0.5")
        shot(f"quiz-verdict-{step}", dump())
    d = until(lambda d: d["scene"] != "CSceneGame" and settled(d), "the quiz leaves", limit=15)
    check(d["record"]["cat_level"][cat] == before[cat] + 1, f"cat {cat} did not level up", d)
    if not want_coins and len(done) == detours_before:
        # The reward is taken at the step of the new total: 5 coins a step of ten cats, from 5 to 45.
        reward = 5 * (min(owned(d) // 10, 8) + 1)
        check(d["record"]["coin"] - coins_before == reward,
              f"the quiz paid {d['record']['coin'] - coins_before}, not {reward}", d)
    check(d["record"]["search_cat"][place] == -1, "the search cat stayed", d)
    stats["quizzes"] += 1
    if d["scene"] == "CSceneInvite":
        d = until(lambda d: d["state"] == 1, "the invite is ready", limit=6)
        shot("invite-new" if before[cat] == 0 else "invite-levelup", d)
        check(d["music"] is None, f"the invite plays {d['music']}", d)
        if "share" not in done:
            done.add("share")
            send("tap 512 406", "wait 0.3")
            shot("invite-share", dump())
            d = until(lambda d: d["state"] == 1, "the invite is ready after sharing", limit=5)
            check("sounds/eff_share.mp3" in sounds, "the camera flash made no sound", d)
        send("tap 270 166")
        d = until(lambda d: d["scene"] != "CSceneInvite" and settled(d), "the invite leaves")
    if d["scene"] == "CSceneAD":
        shot("ad", d)
        send("wait 0.2", "send 0")
        d = until(lambda d: d["scene"] == "CSceneMain" and settled(d), "the advertisement leaves")
    check(d["scene"] == "CSceneMain", f"the loop came back to {d['scene']}", d)
    return handle_room_popups()


# --- 4. The game ------------------------------------------------------------------------------
d = handle_room_popups()
target_places = args.places
for rounds in range(2000):
    d = collect_balloons(d)
    total = owned(d)
    open_ = d["record"]["place_open"]
    if all(owned(d, p) == 20 for p in range(target_places)):
        break
    # Buy the next place as soon as the popup lets it.
    nxt = next((p for p in range(1, target_places) if not open_[p]), None)
    waiting_coins = False
    if nxt is not None and total >= PLACE_NEED[nxt]:
        if d["record"]["coin"] >= PLACE_PRICE[nxt]:
            d = buy(d, nxt)
            continue
        waiting_coins = True
    # Play in the newest open place that still has cats to find.
    place = max((p for p in range(target_places) if open_[p] and owned(d, p) < 20), default=None)
    if place is None:
        check(waiting_coins, "nothing left to play and no place to buy", d)
        place = max(p for p in range(target_places) if open_[p])
    d = go_to_place(d, place)
    d = room_detours(d)
    d = win_a_cat(d, waiting_coins or (nxt is not None and owned(d, place) == 20))
else:
    fail("too many rounds")

# --- 5. The record at the end -------------------------------------------------------------------
d = until(ready("CSceneMain"), "the room at the end")
rec = d["record"]
want = 20 * target_places
check(owned(d) == want, f"{owned(d)} cats owned, not {want}", d)
check(all(rec["place_open"][p] for p in range(target_places)), f"places {rec['place_open'][:4]} open", d)
quests = 5 * target_places
check(all(rec["quest_seen"][p] >= 0 for p in range(target_places)), "quest_seen", d)
check(stats["rewards"] >= quests, f"{stats['rewards']} rewards shown, {quests} quests", d)
check(rec["quest_clear"] == -1, "a quest is left unclaimed", d)
check(all(rec["search_cat"][p] == -1 for p in range(target_places)), "a search cat is left", d)
send("wait 3")
d = dump()
check(not d["popups"] and d["state"] == 1, "the room did not stay ready", d)
check(not toasts_on(d), "a toast stays in the room", d)
check(requests["open"] == 0, f"{requests['open']} platform requests were never answered", d)
# Every cat of the room idles: its frame changes within a few tenths of a second. An idle
# frame lasts 0.1 s, but after a long game its edges fall a tick either side of that
# (seen: 7 ticks, then 5, at the end of a two-place game), so two looks exactly 0.1 s
# apart can both land inside one 7-tick frame: look every 3 ticks for 0.3 s.
def cat_rects(d):
    return {n["tag"]: n.get("rect") for n in find_nodes(d["nodes"], lambda n: 10000 <= n.get("tag", -1) < 10080, [])}
seen = {}
for look in range(7):
    if look:
        send("wait 0.05")
        d = dump()
    rects = cat_rects(d)
    if not look:
        check(len(rects) == 20, f"the room shows {len(rects)} cats", d)
    for t, r in rects.items():
        seen.setdefault(t, set()).add(tuple(r or ()))
still = [t - 10000 for t, frames in seen.items() if len(frames) < 2]
check(not still, f"cats {still} stand still", d)
# The book at the end: every place reachable, every row a known cat.
send("tap 396 48")
d = until(lambda d: d["scene"] == "CSceneBook" and d["state"] == 1 and settled(d), "the book at the end")
for _ in range(target_places):
    if d["members"]["book_place"] == 0:
        break
    send("tap 94 842", "wait 0.5")
    d = dump()
for page in range(target_places):
    check(d["members"]["book_place"] == page, f"the book shows place {d['members']['book_place']}, not {page}", d)
    shot(f"book-end-{page}", d)
    texts = [n.get("text", "") for n in find_nodes(d["nodes"], lambda n: n.get("class") == "Label", [])]
    check(not any("?" in t for t in texts), f"the book's page {page} shows an unknown cat", d)
    if page + 1 < target_places:
        send("tap 446 842", "wait 0.5")
        d = dump()
send("back")
d = until(ready("CSceneMain"), "the room after the book at the end")
if args.shots:
    send(f"shot {args.shots}/zz-end.png")
game.stdin.close()
if game.wait(timeout=30) != 0:
    fail("the game exited with an error")
stats["seconds"] = round(time.monotonic() - started, 1)
stats["sounds"] = len(sounds)
stats["sound_names"] = sorted(sounds)
print(json.dumps(stats))
