#!/usr/bin/env python3
"""Lays out build/web/: the page, the wasm module and the package, split into the
files the first screen opens (fetched before start-up) and the rest (fetched in
the background after the first frame, in the order the game opens them). The
split is written to package/files.json, which the web host reads.

The split is read off the game itself: the native game runs headless on the
package while the kernel reports every file it opens (inotify). A new player's
first screen is the intro, a returning player's the title; what those open
before their first frame is the first group, and what the intro, the title and
the first room open after it leads the background. Files that shrink well
packed (the font, the module's script and wasm) get a gzip copy beside them."""
import argparse
import ctypes
import gzip
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

# The background's order after what the recorded play opened: sounds first (none
# plays before the player's first touch, and the first screens' effects and music
# are wanted right after it), then the other menu pictures, the cross-promotion,
# and the cats in book order.
REST_ORDER = (re.compile(r"^sounds/eff_"), re.compile(r"^sounds/"), re.compile(r"^pzImage/menu/"),
              re.compile(r"^pzImage/ads/"), re.compile(r"^pzImage/char/"))
# Headless scripts: the first frame of a screen, then a little play after it.
FIRST_FRAME = ["wait 0.1", "dump"]
NEW_PLAY = ["wait 0.6", "back", "wait 1.5", "dump"]                 # the intro skipped, to the title
RETURNING_PLAY = ["wait 1.5", "tap 270 600", "wait 2", "dump"]       # the title, into the room
# Packed only where it pays: a picture or an MP3 is compressed already.
PACK_MIN_SAVING = 0.2
PACKED_KINDS = (".ttf", ".wav", ".wasm", ".js", ".json")

IN_OPEN = 0x20
IN_NONBLOCK = 0o4000
IN_CLOEXEC = 0o2000000


def natural(path):
    return [int(t) if t.isdigit() else t for t in re.split(r"(\d+)", path)]


def opened_while(package, command, script):
    """The package files `command` opens while it runs `script`, in first-open order."""
    libc = ctypes.CDLL(None, use_errno=True)
    fd = libc.inotify_init1(IN_NONBLOCK | IN_CLOEXEC)
    if fd < 0:
        sys.exit(f"web-package: inotify: {os.strerror(ctypes.get_errno())}")
    dirs = {}
    try:
        for root, _, _ in os.walk(package):
            wd = libc.inotify_add_watch(fd, root.encode(), IN_OPEN)
            if wd < 0:
                sys.exit(f"web-package: inotify on {root}: {os.strerror(ctypes.get_errno())}")
            dirs[wd] = os.path.relpath(root, package).replace(os.sep, "/")
        done = subprocess.run(command, input="\n".join(script) + "\n", text=True, capture_output=True, timeout=120)
        if done.returncode != 0:
            sys.exit(f"web-package: {' '.join(command)} failed:\n{done.stderr[-2000:]}")
        seen = []
        while True:
            try:
                buf = os.read(fd, 1 << 16)
            except BlockingIOError:
                break
            at = 0
            while at < len(buf):
                wd, mask, _, size = struct.unpack_from("iIII", buf, at)
                name = buf[at + 16:at + 16 + size].rstrip(b"\0").decode()
                at += 16 + size
                if mask & IN_OPEN and name:
                    rel = name if dirs.get(wd, ".") == "." else f"{dirs[wd]}/{name}"
                    if rel not in seen:
                        seen.append(rel)
        return seen
    finally:
        os.close(fd)


def record_play(pondrel, package):
    """(new player's first frame, returning player's first frame, what the play opened after them)."""
    with tempfile.TemporaryDirectory(prefix="pondrel-web-split-") as data:
        def run(script):
            cmd = [pondrel, "--headless", "--data-dir", data, "--package-dir", package, "--clock", "1700000000",
                   "--script", "-"]
            return opened_while(package, cmd, script)
        new_first = run(FIRST_FRAME)           # a fresh data directory: the intro (which saves its flag)
        returning_first = run(FIRST_FRAME)     # the save is there now: the title
        shutil.rmtree(data)
        os.makedirs(data)
        new_play = run(FIRST_FRAME[:1] + NEW_PLAY)
        returning_play = run(FIRST_FRAME[:1] + RETURNING_PLAY)
    if not new_first or not returning_first:
        sys.exit("web-package: the headless game opened no package file")
    later = [f for f in new_play + returning_play if f not in new_first and f not in returning_first]
    return new_first, returning_first, list(dict.fromkeys(later))


def picture_size(path):
    """(width, height) from a PNG's or JPEG's header, as the engine reads it; None otherwise."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR":
        return struct.unpack(">II", data[16:24])
    if data[:2] != b"\xff\xd8":
        return None
    at = 2
    while at + 4 <= len(data):
        if data[at] != 0xFF:
            return None
        marker = data[at + 1]
        if marker == 0xFF:
            at += 1
            continue
        if marker in (0x01,) or 0xD0 <= marker <= 0xD7:
            at += 2
            continue
        length = struct.unpack(">H", data[at + 2:at + 4])[0]
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            height, width = struct.unpack(">HH", data[at + 5:at + 9])
            return width, height
        at += 2 + length
    return None


def pack(path):
    """Writes path.gz beside `path` when it saves enough; whether it did."""
    if not path.endswith(PACKED_KINDS):
        return False
    with open(path, "rb") as f:
        raw = f.read()
    packed = gzip.compress(raw, compresslevel=9, mtime=0)
    if len(packed) > len(raw) * (1 - PACK_MIN_SAVING):
        return False
    with open(path + ".gz", "wb") as f:
        f.write(packed)
    return True


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--module", required=True, help="folder with pondrel.js and pondrel.wasm")
    ap.add_argument("--package", required=True, help="the generated package")
    ap.add_argument("--page", required=True, help="the page's own files (web/page)")
    ap.add_argument("--pondrel", required=True, help="the native game, run headless to see what the first screens open")
    ap.add_argument("--icons", help="the app icons tools/assetgen made (build/icons)")
    ap.add_argument("--out", required=True)
    args = ap.parse_args()

    files = []
    for root, _, names in os.walk(args.package):
        for name in names:
            rel = os.path.relpath(os.path.join(root, name), args.package).replace(os.sep, "/")
            if not name.startswith("."):
                files.append(rel)
    if "font/font.ttf" not in files:
        sys.exit(f"web-package: {args.package} holds no game package (font/font.ttf is missing)")

    new_first, returning_first, played = record_play(args.pondrel, args.package)
    known = set(files)
    new_first = [f for f in new_first if f in known]
    returning_first = [f for f in returning_first if f in known]
    both = [f for f in new_first if f in returning_first]
    first_new = [f for f in new_first if f not in both]
    first_returning = [f for f in returning_first if f not in both]
    grouped = set(both) | set(first_new) | set(first_returning)
    played = [f for f in played if f in known and f not in grouped]
    rest = [f for f in files if f not in grouped and f not in played]
    rest.sort(key=lambda f: (next((i for i, p in enumerate(REST_ORDER) if p.search(f)), len(REST_ORDER)), natural(f)))
    rest = played + rest

    if os.path.isdir(args.out):
        shutil.rmtree(args.out)
    os.makedirs(os.path.join(args.out, "package"))
    if os.path.isdir(args.page):
        shutil.copytree(args.page, args.out, dirs_exist_ok=True)
    if args.icons and os.path.isdir(args.icons):
        shutil.copytree(args.icons, os.path.join(args.out, "icons"), dirs_exist_ok=True)
    for name in ("pondrel.js", "pondrel.wasm"):
        shutil.copy2(os.path.join(args.module, name), os.path.join(args.out, name))
    for name in ("pondrel.js", "pondrel.wasm"):
        pack(os.path.join(args.out, name))
    size, wire, packed, pictures = {}, {}, [], {}
    for f in files:
        dst = os.path.join(args.out, "package", f)
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        shutil.copy2(os.path.join(args.package, f), dst)
        size[f] = os.path.getsize(dst)
        wire[f] = size[f]
        if pack(dst):
            packed.append(f)
            wire[f] = os.path.getsize(dst + ".gz")
        dims = picture_size(dst) if f.endswith((".png", ".jpg", ".jpeg")) else None
        if dims:
            pictures[f] = list(dims)
    listing = {
        "first": both,
        "firstNew": first_new,
        "firstReturning": first_returning,
        "rest": rest,
        "firstBytes": sum(size[f] for f in both),
        "firstNewBytes": sum(size[f] for f in first_new),
        "firstReturningBytes": sum(size[f] for f in first_returning),
        "restBytes": sum(size[f] for f in rest),
        # Fetched as NAME.gz where the browser unpacks gzip itself.
        "packed": sorted(packed, key=natural),
        # Each picture's size, so a picture wanted before its file arrives is laid out at once.
        "pictures": pictures,
    }
    with open(os.path.join(args.out, "package", "files.json"), "w", encoding="utf-8") as out:
        json.dump(listing, out, indent=1)

    def over_wire(group):
        return sum(wire[f] for f in group)
    module = {n: os.path.getsize(os.path.join(args.out, n))
              for n in ("pondrel.js", "pondrel.js.gz", "pondrel.wasm", "pondrel.wasm.gz")
              if os.path.exists(os.path.join(args.out, n))}
    print(f"web-package: {args.out}: module {module}; first files {over_wire(both)} bytes over the wire "
          f"({listing['firstBytes']} unpacked) + {over_wire(first_new)} (a new player: {' '.join(first_new)}) "
          f"or {over_wire(first_returning)} (a returning one: {' '.join(first_returning)}); "
          f"the rest {over_wire(rest)} bytes ({len(rest)} files, {len(played)} in the order play opened them)",
          file=sys.stderr)


if __name__ == "__main__":
    main()
