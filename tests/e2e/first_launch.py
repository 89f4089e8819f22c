#!/usr/bin/env python3
"""The first launch on a fresh data directory plays the intro and comes to the title,
whether the intro runs to its end or is skipped; every later launch starts at the
title, since the intro saved its flag when it was created."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from pipegame import Checks, Work, run_script

work = Work()
checks = Checks()
want = checks.want
whole = run_script(work, "whole", ["dump", "wait 15.3", "dump", "wait 0.6", "dump"])
skipped = run_script(work, "skipped", ["wait 0.6", "back", "wait 0.6", "dump"])
later = run_script(work, "skipped", ["dump"])
# Skipped at once (before it is ready, nothing happens) and the process ends: the
# flag is saved all the same.
early = run_script(work, "early", ["back", "dump"])
early_later = run_script(work, "early", ["dump"])

first, before_end, after_end = whole
want("first launch: the intro", first["scene"], "CSceneNew")
want("first launch: the flag set", first["record"]["first_run_done"], 1)
want("the intro plays its cat voice", first["sounds"], ["sounds/eff_cat1.mp3"])
want("15.3 s in: still the intro", [before_end["scene"], before_end["transition"]], ["CSceneNew", False])
want("after the intro: the title", [after_end["scene"], after_end["transition"]], ["CSceneStart", False])
want("skipped: the title", [skipped[0]["scene"], skipped[0]["transition"]], ["CSceneStart", False])
want("a later launch: the title", later[0]["scene"], "CSceneStart")
want("a back key before the intro is ready does nothing", early[0]["scene"], "CSceneNew")
want("a launch after an intro left at once: the title", early_later[0]["scene"], "CSceneStart")
checks.done("first launch passed")
