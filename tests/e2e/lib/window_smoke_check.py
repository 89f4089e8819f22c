#!/usr/bin/env python3
"""The window smoke test's pictures: the window shows what the headless run draws, and
fullscreen letterboxes the portrait design with black bars.

window_smoke_check.py WORK GEOMETRY   (WORK holds headless.png, windowed.png, fullscreen.png)"""
import struct, sys, zlib

def read_png(path):
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', path
    pos, chunks = 8, {}
    idat = b''
    while pos < len(data):
        n, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b'IHDR':
            w, h, depth, colour = struct.unpack('>IIBB', body[:10])
        elif kind == b'IDAT':
            idat += body
        pos += 12 + n
    assert depth == 8 and colour in (2, 6), (depth, colour)
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return w, h, bpp, rows

def pixel(img, x, y):
    w, h, bpp, rows = img
    r = rows[min(h - 1, int(y))]
    i = min(w - 1, int(x)) * bpp
    return r[i], r[i + 1], r[i + 2]

work, geometry = sys.argv[1], sys.argv[2]
gw, gh = (int(v) for v in geometry.split('x'))
windowed = read_png(f'{work}/windowed.png')
full = read_png(f'{work}/fullscreen.png')
headless = read_png(f'{work}/headless.png')
assert abs(windowed[0] - gw) <= 2 and abs(windowed[1] - gh) <= 2, (windowed[:2], geometry)
assert abs(windowed[0] / windowed[1] - 540 / 960) < 0.02, windowed[:2]
assert headless[:2] == (540, 960), headless[:2]
assert full[:2] == (1280, 1024), full[:2]

# The window shows what the headless run draws (sampled on a grid, by mean difference).
diff = n = lit = 0
for gy in range(20, 960, 40):
    for gx in range(20, 540, 40):
        a = pixel(headless, gx, gy)
        b = pixel(windowed, gx * windowed[0] / 540, gy * windowed[1] / 960)
        diff += sum(abs(p - q) for p, q in zip(a, b)) / 3
        lit += max(a) > 24
        n += 1
print(f'mean difference window vs headless: {diff / n:.1f} over {n} samples ({lit} lit in the headless picture)')
assert diff / n < 40, 'the window does not show what the headless run draws'

# Fullscreen letterboxes the portrait design: the bars beside it stay black.
scale = min(1280 / 540, 1024 / 960)
left = (1280 - 540 * scale) / 2
for y in range(10, 1024, 50):
    for x in (2, left - 3, 1280 - left + 3, 1277):
        assert max(pixel(full, x, y)) <= 8, ('letterbox bar not black at', x, y, pixel(full, x, y))
if lit:
    inside = sum(max(pixel(full, left + gx * scale, gy * scale)) > 24
                 for gy in range(20, 960, 40) for gx in range(20, 540, 40))
    assert inside > 0, 'nothing drawn inside the letterbox'
print('window smoke: ok')
