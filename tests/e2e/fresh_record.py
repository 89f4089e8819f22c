#!/usr/bin/env python3
"""A first start on an empty data directory creates the new record and saves it; bad
input gets one line naming it and a non-zero exit."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from pipegame import CLOCK, Checks, Work, run_script

work = Work()
checks = Checks()
d = run_script(work, "data", ["dump"])[0]
size = os.path.getsize(work.path("data", "uCPondrel.101"))
checks.want("save file size", size, 5444)
r = d["record"]
checks.want("coin", r["coin"], 10)
checks.want("cat 13 level", r["cat_level"][13], 1)
checks.want("other cats", sum(r["cat_level"]) - r["cat_level"][13], 0)
checks.want("last_cat", r["last_cat"], 13)
checks.want("search_cat", r["search_cat"], [-1, -1, -1, -1])
checks.want("quest_clear", r["quest_clear"], -1)
checks.want("place_open", r["place_open"], [1, 0, 0, 0])
checks.want("options", [r["opt_bgm"], r["opt_effect"], r["opt_vibrate"], r["opt_notify"]], [1, 1, 0, 1])
checks.want("start_time", r["start_time"], CLOCK)
checks.want("first_run_done (in memory)", r["first_run_done"], 1)


def refused(args, script=None):
    """The exit status and the error output of a run that should fail."""
    r = subprocess.run([work.bin, *args], input=script, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                       text=True, encoding="utf-8")
    return r.returncode, r.stderr


data = work.path("data")
code, err = refused(["--headless", "--data-dir", data, "--script", "-"], "jump 3\n")
checks.check(code != 0, "unknown command accepted")
checks.check("unknown command 'jump'" in err, f"the unknown command is not named: {err!r}")
code, err = refused(["--no-such-option"])
checks.check(code != 0, "unknown option accepted")
checks.check("no-such-option" in err, f"the unknown option is not named: {err!r}")
code, err = refused(["--headless", "--data-dir", data, "--script", "-"], "wait soon\n")
checks.check(code != 0, "bad argument accepted")
checks.check("line 1" in err, f"the bad line is not named: {err!r}")
help_text = subprocess.run([work.bin, "--help"], stdout=subprocess.PIPE, text=True).stdout
checks.check("--headless" in help_text, "--help does not list --headless")
checks.done("1 passed, 0 failed")
