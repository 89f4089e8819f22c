#!/usr/bin/env python3
"""The cloud folder end to end through the options screen, with the simulated
platform side: one data directory changes its options and saves to the cloud; a
second one, pointed at the same cloud folder, loads, ends the application as the
popup offers, and on its next start has the first one's progress. After the load
nothing writes the old record over the loaded file, stray values included."""
import filecmp
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from pipegame import Checks, Work, run_script

work = Work()
checks = Checks()
want = checks.want
cloud = work.path("cloud")
SAVE = "uCPondrel.101"


def run(name, clock, lines):
    """One headless run of the options screen on data directory `name`."""
    return run_script(work, name, lines, "--platform", "simulated", "--cloud-dir", cloud, "--scene", "CSceneOption",
                      clock=clock)


def same_as_cloud(name):
    a, b = work.path(name, SAVE), os.path.join(cloud, SAVE)
    return os.path.isfile(a) and os.path.isfile(b) and filecmp.cmp(a, b, shallow=False)


def stop_unless(cond, why):
    if not cond:
        print(why)
        sys.exit(1)


# Buttons: music switch (430, 838), notification switch (430, 654), cloud save
# (336, 562), cloud load (456, 562); the popup's first button (174, 411) of two,
# (270, 411) of one.
saved = run("a", 1700000000, ["wait 0.2", "tap 430 838", "tap 430 654", "tap 336 562", "wait 1", "tap 174 411",
                              "wait 1.5", "dump", "tap 270 411", "wait 0.5", "dump"])
stop_unless(same_as_cloud("a"), "the cloud does not hold a's save")

loaded = run("b", 1800000000, ["wait 0.2", "tap 456 562", "wait 1", "tap 174 411", "wait 1.5", "dump", "tap 270 411",
                               "wait 1", "dump"])
stop_unless(same_as_cloud("b"), "b's save is not the loaded one")
again = run("b", 1800000100, ["dump"])

# Stray failure codes after the load: the popup follows them, but nothing of it
# may write the old record over the loaded file.
run("c", 1900000000, ["wait 0.2", "tap 456 562", "wait 1", "tap 174 411", "wait 1.5", "send -101", "send -100",
                      "wait 1"])
stop_unless(same_as_cloud("c"), "a save after the load wrote over the loaded file")

want("a: dumps", len(saved), 2)
want("b: dumps and the end", len(loaded), 2)
want("b again: dumps", len(again), 1)
if not checks.failures:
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
checks.done("cloud round trip passed")
