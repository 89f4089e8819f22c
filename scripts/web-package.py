#!/usr/bin/env python3
"""Lays out build/web/: the page, the wasm module and the package, split into the
files the first screens need (fetched before start-up) and the rest (fetched in
the background after the first frame, in the order the game's places use them).
The split is written to package/files.json, which the web host reads."""
import argparse
import json
import os
import re
import shutil
import sys

# What the first frame draws, read off the files the headless game opens in its
# first seconds: the font and the cat both first screens show, then the intro's
# pictures for a new player or the title's for a returning one (the page knows
# which once the save is loaded, and fetches the other group first thereafter).
FIRST = {"font/font.ttf", "pzImage/char/13.png"}
FIRST_NEW = {"pzImage/menu/bg_search0.jpg", "pzImage/menu/btn_skip.png", "pzImage/menu/game_object.png",
             "pzImage/menu/input_1.png", "pzImage/menu/mark.png"}
FIRST_RETURNING = {"pzImage/menu/bg_place0.jpg", "pzImage/menu/menu_object.png", "pzImage/menu/title.png"}
# The background's order. Sounds first: none plays before the player's first
# touch, and the first screens' effects and the music are wanted right after
# it. Then the other menu pictures (the popups and places right after the
# title), the cross-promotion the title shows, and the cats in book order.
REST_ORDER = (re.compile(r"^sounds/eff_"), re.compile(r"^sounds/"), re.compile(r"^pzImage/menu/"),
              re.compile(r"^pzImage/ads/"), re.compile(r"^pzImage/char/"))


def natural(path):
    return [int(t) if t.isdigit() else t for t in re.split(r"(\d+)", path)]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--module", required=True, help="folder with pondrel.js and pondrel.wasm")
    ap.add_argument("--package", required=True, help="the generated package")
    ap.add_argument("--page", required=True, help="the page's own files (web/page)")
    ap.add_argument("--icons", help="the app icons tools/assetgen made (build/icons)")
    ap.add_argument("--out", required=True)
    args = ap.parse_args()

    files = []
    for root, _, names in os.walk(args.package):
        for name in names:
            rel = os.path.relpath(os.path.join(root, name), args.package).replace(os.sep, "/")
            if not name.startswith("."):
                files.append(rel)
    if not any(f == "font/font.ttf" for f in files):
        sys.exit(f"web-package: {args.package} holds no game package (font/font.ttf is missing)")

    missing = (FIRST | FIRST_NEW | FIRST_RETURNING) - set(files)
    if missing:
        sys.exit(f"web-package: the package has none of {sorted(missing)}")
    first = sorted(FIRST, key=natural)
    first_new = sorted(FIRST_NEW, key=natural)
    first_returning = sorted(FIRST_RETURNING, key=natural)
    rest = [f for f in files if f not in FIRST | FIRST_NEW | FIRST_RETURNING]
    rest.sort(key=lambda f: (next((i for i, p in enumerate(REST_ORDER) if p.search(f)), len(REST_ORDER)), natural(f)))

    if os.path.isdir(args.out):
        shutil.rmtree(args.out)
    os.makedirs(os.path.join(args.out, "package"))
    if os.path.isdir(args.page):
        shutil.copytree(args.page, args.out, dirs_exist_ok=True)
    if args.icons and os.path.isdir(args.icons):
        shutil.copytree(args.icons, os.path.join(args.out, "icons"), dirs_exist_ok=True)
    for name in ("pondrel.js", "pondrel.wasm"):
        shutil.copy2(os.path.join(args.module, name), os.path.join(args.out, name))
    size = {}
    for f in files:
        dst = os.path.join(args.out, "package", f)
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        shutil.copy2(os.path.join(args.package, f), dst)
        size[f] = os.path.getsize(dst)
    listing = {
        "first": first,
        "firstNew": first_new,
        "firstReturning": first_returning,
        "rest": rest,
        "firstBytes": sum(size[f] for f in first),
        "firstNewBytes": sum(size[f] for f in first_new),
        "firstReturningBytes": sum(size[f] for f in first_returning),
        "restBytes": sum(size[f] for f in rest),
    }
    with open(os.path.join(args.out, "package", "files.json"), "w", encoding="utf-8") as out:
        json.dump(listing, out, indent=1)
    module = sum(os.path.getsize(os.path.join(args.out, n)) for n in ("pondrel.js", "pondrel.wasm"))
    print(f"web-package: {args.out}: module {module} bytes, first files {listing['firstBytes']} bytes "
          f"+ {listing['firstNewBytes']} (a new player) or {listing['firstReturningBytes']} (a returning one), "
          f"the rest {listing['restBytes']} bytes ({len(rest)} files)", file=sys.stderr)


if __name__ == "__main__":
    main()
