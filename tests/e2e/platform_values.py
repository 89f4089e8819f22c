#!/usr/bin/env python3
"""Platform values through the real binary: cloud codes nobody asked for are dropped and
listed, by the options screen and by its open cloud popup alike, and a value sent while
the screen fades out has no "mainlayer" to go to — it is dropped and listed too."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from pipegame import Checks, Work, run_script

work = Work()
checks = Checks()
want = checks.want

CODES = ["send 100", "send -101", "send 200", "send -201", "send -202", "send -100"]

# 1. Every cloud code to the screen, then again with the cloud save popup open
#    (row 3, left button), then the popup closed with the back key.
values = run_script(work, "values", ["wait 0.2", *CODES, "dump", "tap 336 562", "wait 1", *CODES, "wait 1", "dump",
                                     "back", "wait 1", "dump"], "--scene", "CSceneOption")
# 2. Back leaves through a 0.5 s fade; a value sent in it is dropped.
fade = run_script(work, "fade", ["wait 0.2", "back", "send 7", "dump", "wait 1", "dump"], "--scene", "CSceneOption")

want("dumps of the values run", len(values), 3)
want("dumps of the fade run", len(fade), 2)
if not checks.failures:
    first, popup, closed = values
    want("the game did not end", any(d.get("ended") for d in values + fade), False)
    want("the screen after the codes", first["scene"], "CSceneOption")
    want("values to a screen that waits for none leave it ready", first["state"], 1)
    codes = [100, -101, 200, -201, -202, -100]
    want("the screen drops each value once", first["dropped"], codes)
    want("the popup, asked nothing yet, drops each value once", popup["dropped"], codes)
    want("a 200 nobody asked for shuts nothing: the popup still asks", popup["popups"][0]["kind"], 0)
    want("the cloud popup is open", [p["class"] for p in popup["popups"]], ["CLayerSnap"])
    want("the popup closed on the back key", closed["popups"], [])
    want("still the options screen", closed["scene"], "CSceneOption")
    want("nothing more dropped", closed["dropped"], [])
    fading, after = fade
    want("mid-fade: a transition", fading["transition"], True)
    want("mid-fade: the value is dropped and listed", fading["dropped"], [7])
    want("after the fade: the main room", after["scene"], "CSceneMain")
    want("a dropped value is listed once", after["dropped"], [])
checks.done("platform values passed")
