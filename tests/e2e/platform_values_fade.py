#!/usr/bin/env python3
"""Every platform result code a screen may wait for reaches the screen's "mainlayer"
in order; a cloud answer with no cloud request out is dropped before it; and a value
sent while the screen fades out has no "mainlayer" to go to: it is dropped, logged
and listed once. Runs on the bare development screen, so it needs none of the game's
screens."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from pipegame import Checks, Work, run_script

work = Work()
checks = Checks()
dumps = run_script(work, "data", ["send 0", "send 1", "send 10", "send 100", "send 1000",
                                  "send -101", "send 200", "send -201", "send -202", "send -100", "dump",
                                  "tap 270 480", "send 7", "dump", "wait 1", "send 8", "dump"],
                   "--scene", "DevScreen")
log = open(work.log("data"), encoding="utf-8").read()
checks.check("value 7 dropped" in log, f"the dropped value was not logged:\n{log}")
checks.want("dumps", len(dumps), 3)
if len(dumps) == 3:
    before, fading, after = dumps
    checks.want("codes reach the screen in order", before["members"]["values"], [0, 1, 10, 100, 1000])
    checks.want("cloud answers nobody asked for are dropped", before["dropped"], [-101, 200, -201, -202, -100])
    checks.want("mid-fade: a transition", fading["transition"], True)
    checks.want("mid-fade: the incoming screen is dumped", fading["members"]["generation"], 1)
    checks.want("mid-fade: the value is dropped and listed", fading["dropped"], [7])
    checks.want("after the fade: the new screen", (after["scene"], after["transition"]), ("DevScreen", False))
    checks.want("the dropped value never reaches the next screen", after["members"]["values"], [8])
    checks.want("listed once", after["dropped"], [])
checks.done("1 passed, 0 failed")
