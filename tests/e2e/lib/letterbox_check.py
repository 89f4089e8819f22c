#!/usr/bin/env python3
"""Does the screen show the 540 x 960 design letterboxed in the window's client area?

letterbox_check.py SCREEN.png X Y W H   (the client area, from xwininfo)
Exit 0 when the bars beside or above the design are black and the design's own
edges are drawn; 1 with the reason otherwise."""
import math, struct, sys, zlib

def read_png(path):
    data = open(path, 'rb').read()
    pos, idat = 8, b''
    while pos < len(data):
        n, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b'IHDR':
            w, h = struct.unpack('>II', body[:8])
        elif kind == b'IDAT':
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)  # xwd2png writes RGB rows without filters
    return w, h, [raw[y * (w * 3 + 1) + 1:(y + 1) * (w * 3 + 1)] for y in range(h)]

def main():
    sw, sh, rows = read_png(sys.argv[1])
    cx, cy, cw, ch = (int(v) for v in sys.argv[2:6])
    def lum(x, y):
        x, y = int(x), int(y)
        if not (0 <= x < sw and 0 <= y < sh):
            return 0
        r = rows[y]
        return max(r[x * 3], r[x * 3 + 1], r[x * 3 + 2])
    scale = min(cw / 540, ch / 960)
    vw, vh = 540 * scale, 960 * scale
    vx, vy = cx + math.floor((cw - vw) / 2), cy + math.floor((ch - vh) / 2)
    problems = []
    # The bars: black wherever they are wider than a few pixels.
    if vx - cx >= 6:
        for y in range(cy + 5, cy + ch - 5, max(1, ch // 40)):
            for x in (cx + 2, vx - 3, vx + vw + 3, cx + cw - 3):
                if lum(x, y) > 8:
                    problems.append(f'bar not black at ({x}, {y})')
    if vy - cy >= 6:
        for x in range(cx + 5, cx + cw - 5, max(1, cw // 40)):
            for y in (cy + 2, vy - 3, vy + vh + 3, cy + ch - 3):
                if lum(x, y) > 8:
                    problems.append(f'bar not black at ({x}, {y})')
    # The design's edges: drawn (every screen of the game is lit at its edges).
    lit = total = 0
    for i in range(1, 20):
        t = i / 20
        for x, y in ((vx + 3, vy + t * vh), (vx + vw - 4, vy + t * vh), (vx + t * vw, vy + 3), (vx + t * vw, vy + vh - 4)):
            total += 1
            lit += lum(x, y) > 24
    if lit < total * 0.8:
        problems.append(f'the design\'s edges are dark ({lit} of {total} samples lit)')
    if problems:
        print(f'client {cw}x{ch}+{cx}+{cy}, design {vw:.0f}x{vh:.0f}+{vx}+{vy}: ' + '; '.join(problems[:4]))
        return 1
    return 0

sys.exit(main())
