#!/usr/bin/env python3
"""Draws Lumio's icons (16x16 and 32x32, 32-bit with alpha) into .ico files.

Run from this folder; the .ico files are kept in the repository.
"""
import struct


def ico(images):
    """images: list of (size, pixels) with pixels[y][x] = (r, g, b, a)."""
    header = struct.pack('<HHH', 0, 1, len(images))
    entries, blobs = b'', b''
    offset = 6 + 16 * len(images)
    for size, px in images:
        xor = b''.join(struct.pack('<BBBB', b, g, r, a) for y in reversed(range(size)) for (r, g, b, a) in px[y])
        row = ((size + 31) // 32) * 4
        andmask = b'\0' * row * size
        bih = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, len(xor) + len(andmask), 0, 0, 0, 0)
        blob = bih + xor + andmask
        entries += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
        blobs += blob
    return header + entries + blobs


def canvas(size):
    return [[(0, 0, 0, 0)] * size for _ in range(size)]


def bars(size, lit, colour, cross=False):
    """Four signal bars, `lit` of them in colour, the rest grey."""
    px = canvas(size)
    s = size / 16.0
    for i in range(4):
        x0, x1 = int((1 + i * 4) * s), int((4 + i * 4) * s)
        top = int((12 - i * 3) * s)
        c = colour if i < lit else (170, 170, 170)
        for y in range(top, int(15 * s)):
            for x in range(x0, x1):
                px[y][x] = c + (255,)
    if cross:
        for k in range(int(2 * s), int(14 * s)):
            for d in range(max(1, int(s))):
                for (x, y) in ((k + d, k), (size - 1 - k - d, k)):
                    if 0 <= x < size:
                        px[y][x] = (200, 30, 30, 255)
    return px


def mark(size, colour):
    """A round badge with a white exclamation mark."""
    px = canvas(size)
    c = size / 2.0 - 0.5
    for y in range(size):
        for x in range(size):
            if (x - c) ** 2 + (y - c) ** 2 <= (size / 2.0 - 0.5) ** 2:
                px[y][x] = colour + (255,)
    w = max(1, size // 8)
    for y in range(size // 5, size * 3 // 5):
        for x in range(size // 2 - w, size // 2 + w):
            px[y][x] = (255, 255, 255, 255)
    for y in range(size * 7 // 10, size * 4 // 5):
        for x in range(size // 2 - w, size // 2 + w):
            px[y][x] = (255, 255, 255, 255)
    return px


def app(size):
    """The program's icon: blue rounded square with signal bars."""
    px = canvas(size)
    for y in range(size):
        for x in range(size):
            t = y / float(size)
            px[y][x] = (int(40 + 40 * t), int(90 + 50 * t), int(200 - 30 * t), 255)
    inner = bars(size, 4, (255, 255, 255))
    for y in range(size):
        for x in range(size):
            if inner[y][x][3]:
                px[y][x] = inner[y][x]
    return px


icons = {
    'app.ico': lambda s: app(s),
    'tray_good.ico': lambda s: bars(s, 4, (30, 170, 40)),
    'tray_normal.ico': lambda s: bars(s, 3, (220, 170, 0)),
    'tray_weak.ico': lambda s: bars(s, 1, (220, 100, 0)),
    'tray_lost.ico': lambda s: bars(s, 0, (0, 0, 0), cross=True),
    'tray_notexist.ico': lambda s: mark(s, (150, 150, 150)),
    'tray_wep_error.ico': lambda s: mark(s, (210, 40, 40)),
}

for name, draw in icons.items():
    with open(name, 'wb') as f:
        f.write(ico([(16, draw(16)), (32, draw(32))]))
