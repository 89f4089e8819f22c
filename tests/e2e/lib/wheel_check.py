#!/usr/bin/env python3
"""The cat book's list on two grabs of the X screen (PNGs of xwd2png.py), for
window_wheel.sh. The window's client area is WX WY W H (screen pixels); the list
is the letterboxed design's rows, x 40..480 and y 80..760 in design points (the
cover hides its ends, the scroll bar is at its right).

  wheel_check.py differ A B WX WY W H   sampled list pixels that differ
  wheel_check.py shift A B WX WY W H EXPECTED
      how far B's list stands below A's (near EXPECTED), in design points, the
      share of its rows that then match, and how far the scroll bar says the
      list went (positive: towards its later rows, the bar down the screen)
"""
import math, struct, sys, zlib

def read_png(path):
    data = open(path, "rb").read()
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        if kind == b"IHDR":
            w = struct.unpack(">I", data[pos + 8:pos + 12])[0]
        elif kind == b"IDAT":
            idat += data[pos + 8:pos + 8 + n]
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = w * 3 + 1  # xwd2png writes filter 0 on every row
    return [raw[y * stride + 1:(y + 1) * stride] for y in range(len(raw) // stride)]

def list_box(wx, wy, w, h):
    s = min(w / 540, h / 960)
    ox, oy = wx + math.floor((w - 540 * s) / 2), wy + math.floor((h - 960 * s) / 2)
    # Screen rows run down, design y runs up.
    return s, round(ox + 40 * s), round(oy + (960 - 760) * s), round(ox + 480 * s), round(oy + (960 - 80) * s)

# The scroll bar (drawn darker over whatever is behind it) runs 501.6 design
# points while the list's container runs 1700: the rows of the bar's column
# that only B darkens lie where B's bar stands and A's does not.
BAR_TRAVEL, LIST_TRAVEL = 714 - 212.4, 1700

def bar_move(a, b, s, ox, oy):
    x = round(ox + 534.5 * s)
    top, bottom = round(oy + (960 - 777) * s), round(oy + (960 - 63) * s)
    only_a = [y for y in range(top, bottom) if sum(a[y][x * 3:x * 3 + 3]) > sum(b[y][x * 3:x * 3 + 3]) + 30]
    only_b = [y for y in range(top, bottom) if sum(b[y][x * 3:x * 3 + 3]) > sum(a[y][x * 3:x * 3 + 3]) + 30]
    if not only_a and not only_b:
        return 0.0
    # The bar went down the screen when B's new rows lie below A's old ones.
    down = not only_a or (only_b and sum(only_b) / len(only_b) < sum(only_a) / len(only_a))
    rows = (len(only_a) + len(only_b)) / 2
    return (1 if down else -1) * rows / s * LIST_TRAVEL / BAR_TRAVEL

def main():
    what, a, b = sys.argv[1], read_png(sys.argv[2]), read_png(sys.argv[3])
    wx, wy, w, h = (int(v) for v in sys.argv[4:8])
    s, x0, y0, x1, y1 = list_box(wx, wy, w, h)
    if what == "differ":
        print(sum(a[y][x * 3] != b[y][x * 3] for y in range(y0, y1, 5) for x in range(x0, x1, 5)))
        return
    # B's row y shows what A's row y - d showed. The window scales the design,
    # so a moved row is filtered anew: a row matches when nearly all its pixels
    # are near. The rows repeat every 120 design points and differ only in their
    # cats, so the rows tell a shift within half a row of EXPECTED; the scroll
    # bar tells how far the list went in all.
    expected = float(sys.argv[8])
    def share(d):
        rows = [y for y in range(y0, y1, 2) if y0 <= y - d < y1]
        cols = range(x0 * 3, x1 * 3, 9)
        near = sum(sum(abs(a[y - d][x] - b[y][x]) > 40 for x in cols) <= len(cols) // 50 for y in rows)
        return near / max(1, len(rows))
    centre = round(expected * s)
    best = max(range(centre - round(55 * s), centre + round(55 * s) + 1), key=share)
    ox, oy = wx + math.floor((w - 540 * s) / 2), wy + math.floor((h - 960 * s) / 2)
    print("%.1f %.2f %.1f" % (best / s, share(best), bar_move(a, b, s, ox, oy)))

main()
