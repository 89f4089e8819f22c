#!/usr/bin/env python3
"""A frantic player: seeded random input through the real binary, checked after every step.

Each run starts `pondrel --headless --script -` on its own data directory (fresh, or
one of a few saved records), at the normal start or at a screen named with --scene,
and plays it through the pipe: taps (mostly on the buttons of the screen or popup in
front), drags, loose presses and releases, back keys, typed text while an edit box
is editing, waits of any length and calendar jumps. With the recording platform it
also plays the platform side: each request the game makes (a video, the interstitial,
the capture permission, a cloud save or load, seen in the dump's platform calls) is
answered once with one of its codes, after a random delay or not at all; the
simulated platform answers by itself. The choices
are drawn from a generator seeded by the run's number and from the dumps the game
prints, so a seed replays the same run. After every dump and at the end it checks:

  - the process is alive, or ended with exit 0 (quitting is allowed);
  - no sanitizer report and no hung command (a wall-clock bound per step);
  - the record: coins >= 0, levels >= 0 and never falling, places and cats in range;
  - the game is not stuck: a screen that is not ready, with no popup and no fade,
    for over a minute of game time, which the answers to its open requests, the
    back key and a tap fail to wake;
  - at the end, the save file is exactly 5444 bytes and unscrambles to the record
    of the last dump.

A failing run's script is written to OUT/seed-N.script (runnable with --script),
and with --minimize cut down to the fewest input lines that still fail the same way.

  monkey.py --bin PONDREL --key 0x5A3CC3A5 --seeds 1-20 --inputs 200 [--out DIR]
            [--budget SECONDS] [--minimize] [--replay SCRIPT --args 'ARGS']
"""
import argparse
import json
import os
import random
import re
import select
import shlex
import shutil
import struct
import subprocess
import sys
import tempfile
import time

RECORD_SIZE = 5444
CLOCK_MAX = 4294967295   # the driver keeps the calendar within 32 bits
ENDED = []
STATS = {}   # dumps seen per screen and popups over it, for the summary
SCENES = ["CSceneNew", "CSceneStart", "CSceneMain", "CSceneSearch", "CSceneGame", "CSceneInvite",
          "CSceneAD", "CSceneOption", "CSceneBook", "CSceneReward"]
# The platform side answers only these calls, once each, and only with these codes;
# a value nobody asked for is outside its contract (the screens' reaction to one is
# defined, and not what a player ever meets), so the monkey sends none.
ANSWERS = {
    "ShowVideoAD": [0, 1, 10, 100, -1],
    "ShowADFront": [0],
    "setCapturePermission": [1000, 0],
    "googleSave": [100, -101, -100],
    "googleLoad": [200, -201, -202, -100],
}
SANITIZER = re.compile(r"AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:|"
                       r"ThreadSanitizer|SUMMARY: ")
TWO_SET = "rRseEfaqQtTdwWczxvgkoiOjpuPhynbml"
HANGUL = "가나다라마바사아자차카타파하고양이크레용사과바나나포도학교친구"

# Tap targets where each screen's and popup's buttons are (design space, x0 x1 y0 y1).
BUTTONS = {
    "CSceneNew": [(370, 540, 2, 82), (0, 540, 0, 960)],
    "CSceneStart": [(0, 540, 150, 960), (320, 520, 16, 216)],
    "CSceneMain": [(14, 114, 110, 210), (426, 526, 110, 210), (120, 420, 100, 240), (160, 380, 208, 296),
                   (346, 446, 0, 98), (426, 526, 0, 98), (452, 540, 246, 326), (0, 540, 200, 900)],
    "CSceneSearch": [(0, 80, 880, 960), (148, 392, 292, 392), (120, 420, 180, 260)],
    "CSceneGame": [(100, 440, 306, 390), (0, 80, 880, 960), (10, 178, 100, 184), (186, 354, 100, 184),
                   (362, 530, 100, 184)],
    "CSceneInvite": [(148, 392, 116, 216), (452, 540, 366, 446)],
    "CSceneAD": [(0, 540, 0, 960)],
    "CSceneOption": [(0, 80, 880, 960), (340, 520, 798, 878), (340, 520, 706, 786), (340, 520, 614, 694),
                     (276, 396, 522, 602), (396, 516, 522, 602), (20, 520, 424, 516), (20, 520, 332, 424),
                     (20, 520, 240, 332)],
    "CSceneBook": [(44, 144, 792, 892), (396, 496, 792, 892), (0, 80, 880, 960), (0, 540, 100, 780)],
    "CSceneReward": [(148, 392, 116, 216), (452, 540, 366, 446)],
    # Popups: their own buttons, and the band where the popup frames put theirs.
    "CLayerPopMenu": [(414, 514, 639, 723), (400, 500, 549, 633), (110, 450, 363, 463), (86, 454, 375, 455),
                      (90, 450, 200, 330)],
    "CLayerSmall": [(90, 450, 200, 400)],
    "CLayerSnap": [(90, 450, 200, 400), (0, 540, 0, 960)],
    "CLayerInput": [(100, 440, 306, 390), (0, 540, 400, 700)],
}


def parse_seeds(text):
    out = []
    for part in text.split(","):
        if "-" in part[1:]:
            a, b = part.split("-", 1)
            out.extend(range(int(a), int(b) + 1))
        elif part:
            out.append(int(part))
    return out


class Fault(Exception):
    def __init__(self, kind, detail):
        super().__init__(f"{kind}: {detail}")
        self.kind = kind
        self.detail = detail


# ---------------------------------------------------------------- save records

def scramble(data, key):
    kb = struct.pack("<I", key)
    return bytes(b ^ kb[i % 4] for i, b in enumerate(data))


def make_record(kind, start_time):
    """A few records a player could have: the game's own fields only."""
    values = [0] * 1280
    flags = [0] * 256
    opts = [1, 1, 0, 1]
    values[0] = 10
    values[2] = 13
    for p in range(4):
        values[150 + p] = -1
    values[155] = -1
    values[256 + 13] = 1
    flags[1] = 1
    flags[150] = 1
    if kind == "middle":    # two places, half the house, a drawn search cat, a quest just reached
        values[0] = 1500
        values[1] = 1
        values[3] = 12
        for c in range(0, 12):
            values[256 + c] = 1 + c % 3
        for c in range(20, 24):
            values[256 + c] = 1
        values[150] = 5
        values[151] = 30
        values[155] = 2
        values[50] = 2
        values[2] = 7
        flags[2] = 1
        flags[151] = 1
        opts = [0, 1, 1, 0]
    elif kind == "rich":    # every place bought, most cats, many coins, review never again
        values[0] = 99999
        values[1] = 3
        values[3] = -1
        for c in range(80):
            if c % 7 != 3:
                values[256 + c] = 1 + c % 5
        for p in range(4):
            values[50 + p] = 5 * p + 4
            values[150 + p] = 20 * p + 3
            flags[150 + p] = 1
        values[155] = 19
        values[2] = 63
        flags[2] = 1
    elif kind == "poor":    # the house only, no coins, the last cat already staged
        values[0] = 0
        values[2] = -1
        values[256 + 13] = 4
        flags[2] = 1
    data = struct.pack("<QQ", start_time, 0) + bytes(48) + struct.pack("<1280i", *values)
    data += bytes(opts) + bytes(flags)
    assert len(data) == RECORD_SIZE
    return data


def decode_record(data):
    values = struct.unpack_from("<1280i", data, 64)
    flags = data[5188:5188 + 256]
    return {
        "start_time": struct.unpack_from("<Q", data, 0)[0],
        "cloud_save_time": struct.unpack_from("<Q", data, 8)[0],
        "coin": values[0],
        "cur_place": values[1] if 0 <= values[1] < 4 else 0,
        "last_cat": values[2],
        "review_step": values[3],
        "quest_seen": list(values[50:54]),
        "search_cat": list(values[150:154]),
        "quest_clear": values[155],
        "cat_level": list(values[256:336]),
        "opt_bgm": data[5184], "opt_effect": data[5185], "opt_vibrate": data[5186], "opt_notify": data[5187],
        "first_run_done": flags[1], "welcome_shown": flags[2],
        "place_open": [flags[150 + p] for p in range(4)],
        "reserved": data[16:64],
    }


def check_record(r, where):
    bad = []
    if r["coin"] < 0:
        bad.append(f"coin {r['coin']} < 0")
    if not 0 <= r["cur_place"] < 4:
        bad.append(f"cur_place {r['cur_place']}")
    for p, cat in enumerate(r["search_cat"]):
        if cat != -1 and not 20 * p <= cat < 20 * p + 20:
            bad.append(f"search_cat[{p}] = {cat} is not a cat of place {p}")
    if r["quest_clear"] != -1 and not 0 <= r["quest_clear"] < 20:
        bad.append(f"quest_clear {r['quest_clear']}")
    if r["last_cat"] != -1 and not 0 <= r["last_cat"] < 80:
        bad.append(f"last_cat {r['last_cat']}")
    for c, lv in enumerate(r["cat_level"]):
        if lv < 0 or lv > 1000000:
            bad.append(f"cat_level[{c}] = {lv}")
    for p, seen in enumerate(r["quest_seen"]):
        if not 0 <= seen <= 20:
            bad.append(f"quest_seen[{p}] = {seen}")
    for name in ("opt_bgm", "opt_effect", "opt_vibrate", "opt_notify", "first_run_done", "welcome_shown"):
        if r[name] not in (0, 1):
            bad.append(f"{name} = {r[name]}")
    if any(v not in (0, 1) for v in r["place_open"]) or r["place_open"][0] != 1:
        bad.append(f"place_open {r['place_open']}")
    if any(r.get("reserved", b"")):
        bad.append("reserved bytes are not 0")
    if bad:
        raise Fault("record", f"{where}: " + "; ".join(bad))


# ---------------------------------------------------------------- one run

class Run:
    def __init__(self, args, seed, workdir, quiz):
        self.args = args
        self.seed = seed
        self.rng = random.Random(seed)
        self.quiz = quiz
        self.dir = os.path.join(workdir, f"seed-{seed}")
        shutil.rmtree(self.dir, ignore_errors=True)
        os.makedirs(self.dir)
        rng = self.rng
        self.clock = rng.choice([1700000000, 1735689599, 1767225600, rng.randrange(1000000000, 2000000000),
                                 rng.choice([0, 86400, CLOCK_MAX - 20000])])
        self.record_kind = rng.choice(["fresh", "fresh", "middle", "rich", "poor"])
        self.scene = None if rng.random() < 0.4 else rng.choice(SCENES)
        self.platform = rng.choice(["recording", "recording", "simulated"])
        self.extra = []
        if self.platform == "simulated":
            self.extra += rng.sample(["--video-instant", "--video-none", "--capture-refused", "--no-banner"],
                                     rng.randrange(0, 3))
        self.lines = []        # every line sent, dumps included
        self.inputs = 0
        self.game_time = 0.0
        self.last = None       # the previous dump
        self.levels = None
        self.calm_since = 0.0  # game time when the screen last was ready, had a popup or changed
        self.ended = False
        self.loaded = False         # a cloud load succeeded: the file is the loaded game
        self.pending = []           # requests to the platform side not answered yet
        self.calendar = self.clock  # the calendar when game_time was 0

    def command_line(self, script="-"):
        cmd = [self.args.bin, "--headless", "--data-dir", os.path.join(self.dir, "data"),
               "--clock", str(self.clock), "--platform", self.platform] + self.extra
        if self.scene:
            cmd += ["--scene", self.scene]
        return cmd + ["--script", script]

    def describe(self):
        return " ".join(shlex.quote(a) for a in self.command_line("SCRIPT")[1:])

    def prepare_data(self):
        data = os.path.join(self.dir, "data")
        shutil.rmtree(data, ignore_errors=True)
        os.makedirs(data)
        if self.record_kind != "fresh":
            rec = make_record(self.record_kind, max(0, self.clock - 86400))
            with open(os.path.join(data, "uCPondrel.101"), "wb") as f:
                f.write(scramble(rec, self.args.key))

    # -- the process

    def start(self):
        self.prepare_data()
        self.err = open(os.path.join(self.dir, "stderr.log"), "wb")
        self.proc = subprocess.Popen(self.command_line(), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=self.err, bufsize=0)
        self.buf = b""

    def send(self, line):
        self.lines.append(line)
        if self.ended:
            return
        try:
            self.proc.stdin.write((line + "\n").encode())
        except (BrokenPipeError, OSError):
            self.finish_process()

    def read_line(self):
        deadline = time.monotonic() + self.args.step_timeout
        while b"\n" not in self.buf:
            left = deadline - time.monotonic()
            if left <= 0:
                self.proc.kill()
                self.proc.wait()
                raise Fault("hang", f"no answer to a dump within {self.args.step_timeout} s")
            r, _, _ = select.select([self.proc.stdout], [], [], left)
            if r:
                chunk = os.read(self.proc.stdout.fileno(), 1 << 20)
                if not chunk:
                    return None
                self.buf += chunk
        line, self.buf = self.buf.split(b"\n", 1)
        return line.decode("utf-8", "replace")

    def finish_process(self):
        """The process has gone: it must have ended the game, or be at the end of input."""
        try:
            self.proc.stdin.close()
        except OSError:
            pass
        try:
            rc = self.proc.wait(timeout=self.args.step_timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            raise Fault("hang", "the process did not exit at the end of its input")
        rest = self.buf + self.proc.stdout.read()
        self.buf = b""
        self.err.flush()
        log = open(os.path.join(self.dir, "stderr.log"), "rb").read().decode("utf-8", "replace")
        m = SANITIZER.search(log)
        if m:
            start = max(0, m.start() - 200)
            raise Fault("sanitizer", log[start:start + 1500])
        said = rest.decode("utf-8", "replace")
        if rc != 0 and "no edit box is editing" in said:
            raise Fault("usage", said[-200:])
        if rc < 0:
            raise Fault("crash", f"killed by signal {-rc}: {log[-800:]}")
        if rc != 0:
            tail = (rest.decode("utf-8", "replace")[-400:] + " | " + log[-800:]).strip()
            raise Fault("exit", f"exit status {rc}: {tail}")
        if b'{"ended": true}' in rest:
            self.ended = True
        return rc

    def dump(self):
        self.send("dump")
        if self.ended:
            return None
        line = self.read_line()
        if line is None:
            self.finish_process()
            if not self.ended:
                raise Fault("exit", "the driver stopped before answering a dump")
            return None
        if line.strip() == '{"ended": true}':
            self.ended = True
            self.finish_process()
            return None
        try:
            d = json.loads(line)
        except json.JSONDecodeError:
            raise Fault("driver", f"not a dump: {line[:300]}")
        self.check_dump(d)
        for call in d.get("platform", []):
            name = call.split("(", 1)[0]
            if name in ANSWERS:
                self.pending.append(name)
        key = d["scene"] + "".join("+" + p["class"] for p in d["popups"])
        STATS[key] = STATS.get(key, 0) + 1
        self.last = d
        return d

    # -- checks on a dump

    def check_dump(self, d):
        r = d["record"]
        check_record(r, f"after input {self.inputs}")
        classes = [p["class"] for p in d["popups"]]
        twice = sorted({c for c in classes if classes.count(c) > 1})
        if twice:
            raise Fault("popups", f"{d['scene']} has {', '.join(twice)} open twice: {d['popups']}")
        levels = r["cat_level"]
        if self.levels is not None:
            fell = [c for c in range(80) if levels[c] < self.levels[c]]
            if fell:
                raise Fault("record", f"cat levels fell for cats {fell}")
        self.levels = levels
        if not d.get("scene"):
            raise Fault("screen", "no screen is running")
        # After a cloud load the file is the loaded game and nothing is saved: only
        # ending the application may follow, from the loaded page (page 4).
        loaded_page = any(p["class"] == "CLayerSnap" and p["kind"] == 4 for p in d["popups"])
        if self.loaded and not loaded_page:
            raise Fault("save", f"after a cloud load the game went on to {d['scene']} {d['popups']}, unsaved")
        self.loaded = self.loaded or loaded_page
        prev = self.last
        if (prev is None or d["scene"] != prev["scene"] or d["state"] == 1 or d["popups"] or d["transition"]
                or d.get("editing")):
            self.calm_since = self.game_time

    def stuck(self):
        return self.game_time - self.calm_since > 60

    def answer(self):
        """The platform side's one answer to the oldest open request."""
        return self.rng.choice(ANSWERS[self.pending.pop(0)])

    def unstick(self):
        """The answers to the open requests, the back key and a tap: a screen waiting for any moves."""
        STATS["(a screen not ready for a minute: answers, back, a tap)"] = STATS.get(
            "(a screen not ready for a minute: answers, back, a tap)", 0) + 1
        while self.platform == "recording" and self.pending:
            self.send(f"send {self.answer()}")
            self.send("wait 1")
            self.game_time += 1
            if self.dump() is None or not self.stuck():
                return True
        for line in ("back", "tap 270 480", "wait 5"):
            self.send(line)
        self.game_time += 5
        return self.dump() is None or not self.stuck()

    # -- the generator

    def target(self, d):
        rng = self.rng
        owner = d["popups"][-1]["class"] if d and d["popups"] else (d["scene"] if d else None)
        rects = BUTTONS.get(owner)
        if owner == "CLayerSmall":   # it takes only its button: the room's go on working
            rects = rects + BUTTONS["CSceneMain"]
        if rects and rng.random() < 0.8:
            x0, x1, y0, y1 = rng.choice(rects)
            return rng.randint(x0, max(x0, x1 - 1)), rng.randint(y0, max(y0, y1 - 1))
        if rng.random() < 0.1:   # off the design space now and then
            return rng.randint(-50, 600), rng.randint(-50, 1020)
        return rng.randint(0, 539), rng.randint(0, 959)

    def answer_text(self, d):
        m = d.get("members", {})
        rec = self.quiz.get(m.get("quiz_index"))
        if rec:
            order = m.get("pair_order") or list(range(5))
            step = m.get("quiz_step", 0)
            if isinstance(step, int) and 0 <= step < len(order) and 0 <= order[step] < 5:
                return rec[order[step]]
            return self.rng.choice(rec)
        return None

    def text(self, d):
        rng = self.rng
        k = rng.random()
        right = self.answer_text(d)
        if right and k < 0.5:
            return right
        if k < 0.65:
            return "".join(rng.choice(HANGUL) for _ in range(rng.randint(1, 6)))
        if k < 0.75:
            return ""
        if k < 0.85:
            return "".join(chr(rng.randint(32, 126)) for _ in range(rng.randint(1, 30)))
        if k < 0.92:
            return "가" * rng.randint(50, 400)
        return rng.choice(["\\n", "\\t\\r", "\\\\", "   ", "😺ㅋㅋ", "\\n\\n가", "ㅋㄹㅇ ?"])

    def keys(self):
        rng = self.rng
        out = []
        for _ in range(rng.randint(1, 12)):
            k = rng.random()
            if k < 0.75:
                out.append(rng.choice(TWO_SET))
            else:
                out.append(rng.choice(["<bs>", "<space>", "<enter>", "<esc>"]))
        return "".join(out)

    def wait_line(self):
        rng = self.rng
        k = rng.random()
        s = rng.choice([0.02, 0.05, 0.1, 0.2, 0.3, 0.5]) if k < 0.6 else (
            rng.uniform(0.5, 2.5) if k < 0.9 else rng.uniform(3, 9))
        s = round(s, 2)
        self.game_time += s
        return f"wait {s}"

    def action(self, d):
        rng = self.rng
        editing = bool(d and d.get("editing"))
        if editing and rng.random() < 0.55:
            if rng.random() < 0.6:
                return [f"type {self.text(d)}"]
            return [f"keys {self.keys()}"]
        top = d["popups"][-1] if d and d["popups"] else None
        if top and top["class"] == "CLayerPopMenu" and top["kind"] == 6 and rng.random() < 0.8:
            return ["back"]   # the quit question: mostly stay, or few runs get far
        k = rng.random()
        if k < 0.50:
            x, y = self.target(d)
            return [f"tap {x} {y}"]
        if k < 0.57:
            x1, y1 = self.target(d)
            x2, y2 = self.target(d)
            s = round(rng.choice([0.05, 0.2, 0.5, 1.0]), 2)
            self.game_time += s
            return [f"drag {x1} {y1} {x2} {y2} {s}"]
        if k < 0.61:   # a loose touch: press here, something else, release elsewhere (or never)
            x1, y1 = self.target(d)
            x2, y2 = self.target(d)
            out = [f"press {x1} {y1}", f"move {x2} {y2}"]
            if rng.random() < 0.5:
                out.append(rng.choice(["back", self.wait_line()]))
            if rng.random() < 0.85:
                out.append(f"release {x2} {y2}")
            return out
        if k < 0.70:
            return ["back"]
        if k < 0.80:
            if self.platform == "recording" and self.pending:
                return [f"send {self.answer()}"]
            return [self.wait_line()]
        now = self.calendar + self.game_time
        if k < 0.825:
            n = rng.choice([1, 59, 60, 3600, 86400, 7 * 86400, rng.randint(1, 10 ** 6)])
            if now + n < CLOCK_MAX - 20000:
                self.calendar += n
                return [f"clock +{n}"]
            return [self.wait_line()]
        if k < 0.83:   # the calendar set anywhere, back before the record was made too
            t = rng.choice([0, 1, max(0, self.clock - 86400 * 400), self.clock, CLOCK_MAX - 20000])
            self.calendar = t - self.game_time
            return [f"clock {t}"]
        if k < 0.85:
            method = rng.choice(["isLoadedVideo", "isCapturePermission", "GetCrossID"])
            value = rng.choice(["true", "false"]) if method != "GetCrossID" else str(rng.choice([-1, 0, 1, 7, 12]))
            return [f"answer {method} {value}"]
        return [self.wait_line()]

    # -- the whole run

    def play(self):
        self.start()
        d = self.dump()
        while d is not None and self.inputs < self.args.inputs:
            for line in self.action(d):
                self.send(line)
            self.inputs += 1
            if self.rng.random() < 0.7:
                self.send(self.wait_line())
            d = self.dump()
            if d is not None and self.stuck():
                if not self.unstick():
                    raise Fault("stuck", f"{self.last['scene']} state {self.last['state']} for "
                                         f"{self.game_time - self.calm_since:.0f} s of game time, "
                                         "no popup, and no answer to a request, back key or tap moves it")
        if not self.ended:
            self.finish_process()
        self.check_save()

    def check_save(self):
        path = os.path.join(self.dir, "data", "uCPondrel.101")
        if not os.path.exists(path):
            raise Fault("save", "no save file")
        data = open(path, "rb").read()
        if len(data) != RECORD_SIZE:
            raise Fault("save", f"the save file is {len(data)} bytes")
        rec = decode_record(scramble(data, self.args.key))
        check_record(rec, "the save file")
        if self.loaded:
            return   # the loaded game, which the next start reads
        if not self.ended and self.last is not None:
            want = self.last["record"]
            diff = [k for k in want if rec.get(k) != want[k]]
            if diff:
                raise Fault("save", "the save file differs from the last dump in " +
                            ", ".join(f"{k}: {rec.get(k)} != {want[k]}" for k in diff))


class Replay(Run):
    """A run whose lines come from a script; dumps are checked as the monkey checks them."""

    def __init__(self, args, seed, workdir, quiz, header, lines):
        super().__init__(args, seed, workdir, quiz)
        self.__dict__.update(header)
        self.script = lines

    def play(self):
        self.start()
        for line in self.script:
            if line == "dump":
                if self.dump() is None:
                    break
            else:
                self.send(line)
                if line.startswith("wait "):
                    self.game_time += float(line.split()[1])
                self.inputs += 1
            if self.stuck() and self.last is not None:
                raise Fault("stuck", f"{self.last['scene']} state {self.last['state']}")
        if not self.ended:
            self.finish_process()
        self.check_save()


def header_of(run):
    return {"clock": run.clock, "record_kind": run.record_kind, "scene": run.scene,
            "platform": run.platform, "extra": run.extra}


def write_script(path, run, lines, fault):
    with open(path, "w") as f:
        f.write(f"# monkey seed {run.seed}: {fault.kind}: {fault.detail[:300]!r}\n")
        f.write(f"# pondrel {run.describe()}  (record: {run.record_kind})\n")
        f.write("# header " + json.dumps(header_of(run)) + "\n")
        for line in lines:
            f.write(line + "\n")


def replay(args, seed, workdir, quiz, header, lines):
    run = Replay(args, seed, workdir, quiz, header, lines)
    try:
        run.play()
    except Fault as f:
        return f
    finally:
        try:
            run.proc.kill()
            run.proc.wait()
        except Exception:
            pass
    return None


def ddmin(items, fails):
    """The smallest sublist (order kept) for which fails() still holds, by halving."""
    n = 2
    while len(items) >= 2:
        size = max(1, len(items) // n)
        for i in range(0, len(items), size):
            candidate = items[:i] + items[i + size:]
            if fails(candidate):
                items = candidate
                n = max(n - 1, 2)
                break
        else:
            if size == 1:
                break
            n = min(len(items), n * 2)
    return items


def minimize(args, seed, workdir, quiz, header, lines, kind):
    """Cut lines away while the replay still fails with the same kind of fault: the
    inputs first, with every dump kept (some checks compare one dump with the next),
    then the dumps, with a last one kept."""
    def fails(candidate):
        f = replay(args, seed, workdir, quiz, header, candidate + ["dump"])
        return f is not None and f.kind == kind

    numbered = list(enumerate(lines))
    dumps = [x for x in numbered if x[1] == "dump"]
    inputs = [x for x in numbered if x[1] != "dump"]

    def join(ins, ds):
        return [line for _, line in sorted(ins + ds)]

    if not fails(join(inputs, dumps)):
        return lines
    inputs = ddmin(inputs, lambda c: fails(join(c, dumps)))
    dumps = ddmin(dumps, lambda c: fails(join(inputs, c)))
    return join(inputs, dumps) + ["dump"]


def load_quiz(binary):
    out = subprocess.run([binary, "--export-quiz"], capture_output=True, check=True).stdout.decode()
    quiz = {}
    for row in out.splitlines():
        cols = row.split("\t")
        if len(cols) >= 12:
            quiz[int(cols[0])] = [cols[3 + 2 * i] for i in range(5)]
    return quiz


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True)
    ap.add_argument("--key", required=True, type=lambda s: int(s.rstrip("uU"), 0))
    ap.add_argument("--seeds", default="1-10")
    ap.add_argument("--inputs", type=int, default=200)
    ap.add_argument("--budget", type=float, default=0, help="stop starting runs after this many seconds")
    ap.add_argument("--step-timeout", type=float, default=60)
    ap.add_argument("--out", default=None)
    ap.add_argument("--minimize", action="store_true")
    ap.add_argument("--replay", default=None)
    ap.add_argument("--keep", action="store_true")
    ap.add_argument("--stats", action="store_true", help="print the screens and popups the dumps saw")
    args = ap.parse_args()

    workdir = tempfile.mkdtemp(prefix="monkey.")
    out = args.out or workdir
    os.makedirs(out, exist_ok=True)
    quiz = load_quiz(args.bin)

    if args.replay:
        lines, header = [], None
        for line in open(args.replay).read().splitlines():
            if line.startswith("# header "):
                header = json.loads(line[len("# header "):])
            elif line and not line.startswith("#"):
                lines.append(line)
        f = replay(args, 0, workdir, quiz, header, lines)
        print(f"replay: {f}" if f else "replay: no fault")
        if f and args.minimize and f.kind not in ("stuck", "hang"):
            cut = minimize(args, 0, workdir, quiz, header, lines, f.kind)
            path = os.path.join(out, os.path.basename(args.replay) + ".min")
            with open(path, "w") as out_file:
                out_file.write("# header " + json.dumps(header) + "\n" + "\n".join(cut) + "\n")
            print(f"  cut to {len(cut)} lines: {path}")
        shutil.rmtree(workdir, ignore_errors=True)
        return 1 if f else 0

    began = time.monotonic()
    runs = inputs = 0
    faults = []
    for seed in parse_seeds(args.seeds):
        if args.budget and time.monotonic() - began > args.budget:
            break
        run = Run(args, seed, workdir, quiz)
        try:
            run.play()
        except Fault as f:
            try:
                run.proc.kill()
                run.proc.wait()
            except Exception:
                pass
            lines = run.lines
            if args.minimize and f.kind not in ("stuck", "hang"):
                lines = minimize(args, seed, workdir, quiz, header_of(run), lines, f.kind)
            path = os.path.join(out, f"seed-{seed}.script")
            write_script(path, run, lines, f)
            faults.append((seed, f, path))
            print(f"FAULT seed {seed}: {f.kind}: {f.detail[:600]}\n  script: {path}", flush=True)
        runs += 1
        inputs += run.inputs
        ENDED.append(run.ended)
        if not args.keep:
            shutil.rmtree(run.dir, ignore_errors=True)
    took = time.monotonic() - began
    ended = sum(1 for r in ENDED if r)
    print(f"monkey: {runs} runs ({ended} ended by the game), {inputs} inputs, {len(faults)} faults "
          f"in {took:.0f} s", flush=True)
    if args.stats:
        for key, n in sorted(STATS.items(), key=lambda kv: -kv[1]):
            print(f"  {n:7d}  {key}")
    if not args.keep:
        shutil.rmtree(workdir, ignore_errors=True)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
