#!/usr/bin/env python3
"""Rewrites every quoted #include to name its floor from the repository root
("game/core/AppManager.h", not "core/AppManager.h"; "tests/unit/x.h", not
"../unit/x.h"), resolving each the way the compiler did before, then sorts each
run of quoted includes (dropping a header named twice). Includes that name nothing in the tree (generated
headers) stay as they are. Run from the repository root; prints what it changed."""
import os
import re
import subprocess
import sys

INCLUDE = re.compile(r'^(\s*#\s*include\s*)"([^"]+)"(.*)$')
# The include directories the build used besides the root, in the order it used them.
SEARCH = ["", "game", "tools/assetgen"]


def resolve(including, target):
    here = os.path.dirname(including)
    candidates = [os.path.normpath(os.path.join(here, target))]
    candidates += [os.path.normpath(os.path.join(d, target)) for d in SEARCH]
    for c in candidates:
        if os.path.isfile(c) and not c.startswith(".."):
            return c
    return None


def sort_runs(lines):
    out, run = [], []
    for line in lines + [None]:
        if line is not None and INCLUDE.match(line):
            run.append(line)
            continue
        # A merge can leave one header twice in a run, once under each spelling.
        out += sorted(set(run), key=lambda l: INCLUDE.match(l).group(2))
        run = []
        if line is not None:
            out.append(line)
    return out


def main():
    files = subprocess.check_output(["git", "ls-files", "*.cpp", "*.h"], text=True).split()
    changed = 0
    for path in files:
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        new = []
        for line in lines:
            m = INCLUDE.match(line)
            if m:
                found = resolve(path, m.group(2))
                if found and found != m.group(2):
                    line = f'{m.group(1)}"{found}"{m.group(3)}'
            new.append(line)
        new = sort_runs(new)
        if new != lines:
            with open(path, "w", encoding="utf-8") as f:
                f.write("\n".join(new))
            changed += 1
            print(path)
    print(f"{changed} files rewritten", file=sys.stderr)


if __name__ == "__main__":
    main()
