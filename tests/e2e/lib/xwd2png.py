#!/usr/bin/env python3
"""The screen of an Xvfb started with -fbdir (an XWD file) as a PNG: xwd2png.py XWD PNG [X Y W H]."""
import struct, sys, zlib

def read_xwd(path):
    data = open(path, 'rb').read()
    h = struct.unpack('>25I', data[:100])
    header_size, version, fmt, depth, width, height = h[0], h[1], h[2], h[3], h[4], h[5]
    byte_order, bpp, bytes_per_line, ncolors = h[7], h[11], h[12], h[19]
    assert version == 7 and fmt == 2 and bpp == 32, (version, fmt, bpp)
    off = header_size + ncolors * 12
    return width, height, bytes_per_line, byte_order, data[off:]

def write_png(path, w, h, rows):
    def chunk(kind, body):
        c = struct.pack('>I', len(body)) + kind + body
        return c + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)
    raw = b''.join(b'\0' + r for r in rows)
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(raw, 6)) + chunk(b'IEND', b'')
    open(path, 'wb').write(png)

def main():
    w, h, bpl, order, pix = read_xwd(sys.argv[1])
    x0, y0, cw, ch = (int(v) for v in sys.argv[3:7]) if len(sys.argv) >= 7 else (0, 0, w, h)
    rows = []
    for y in range(y0, y0 + ch):
        line = pix[y * bpl + x0 * 4:y * bpl + (x0 + cw) * 4]
        # 32-bit pixels 0x00RRGGBB, in the file's byte order.
        if order == 0:  # LSBFirst: B G R X
            r, g, b = line[2::4], line[1::4], line[0::4]
        else:
            r, g, b = line[1::4], line[2::4], line[3::4]
        out = bytearray(cw * 3)
        out[0::3], out[1::3], out[2::3] = r, g, b
        rows.append(bytes(out))
    write_png(sys.argv[2], cw, ch, rows)

main()
