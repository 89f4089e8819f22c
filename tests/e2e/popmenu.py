#!/usr/bin/env python3
"""The general popup through the real binary, opened by the main room of a new game:
the welcome popup closes 0.3 s after its button, the quit question stays open until
answered, and the back key closes it at once."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from pipegame import Checks, Work, run_script

work = Work()
checks = Checks()
check = checks.check

d = run_script(work, "run", ["wait 1", "dump", "tap 270 412", "wait 0.28", "dump", "wait 0.05", "dump", "wait 1",
                             "back", "wait 0.5", "tap 174 411", "dump", "wait 0.5", "dump", "tap 174 411", "wait 0.3",
                             "dump", "wait 1", "back", "wait 1", "back", "dump"], "--scene", "CSceneMain")


def kinds(dump):
    return [(p["class"], p["kind"], p["state"]) for p in dump["popups"]]


check(len(d) == 7, "seven dumps")
if len(d) == 7:
    welcome, closing, closed, opening, ready, stayed, backed = d
    check(kinds(welcome) == [("CLayerPopMenu", 0, 1)], f"the welcome popup is open and ready: {kinds(welcome)}")
    check("sounds/eff_popup.mp3" in welcome["sounds"], "the welcome popup sounds as it opens")
    check(kinds(closing) == [("CLayerPopMenu", 0, 2)], f"its button closes it after 0.3 s, not before: {kinds(closing)}")
    check(closing["sounds"] == ["sounds/eff_button.mp3"], f"the button sound: {closing['sounds']}")
    check(kinds(closed) == [], f"closed after 0.3 s: {kinds(closed)}")
    check(kinds(opening) == [("CLayerPopMenu", 6, 0)], f"a tap while the quit popup opens does nothing: {kinds(opening)}")
    check(kinds(ready) == [("CLayerPopMenu", 6, 1)], f"the quit popup waits: {kinds(ready)}")
    check(kinds(stayed) == [], f"stay closes the quit popup: {kinds(stayed)}")
    check(stayed["scene"] == "CSceneMain", "still in the main room")
    check(kinds(backed) == [] and backed["sounds"][-1:] == ["sounds/eff_button.mp3"],
          f"the back key closes the ready quit popup at once: {kinds(backed)}")
    for i, x in enumerate(d):
        check(x["toasts"] == [], f"dump {i} lists no toast")
checks.done("popmenu passed")
