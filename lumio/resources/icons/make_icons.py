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


def badge(size, colour, glyph):
    """A rounded square in colour with a white glyph drawn on a 16-cell grid:
    glyph is a list of (x0, y0, x1, y1) cells, ends exclusive."""
    px = canvas(size)
    s = size / 16.0
    r = 3 * s
    for y in range(size):
        for x in range(size):
            dx = max(r - x - 0.5, 0, x + 0.5 - (size - r))
            dy = max(r - y - 0.5, 0, y + 0.5 - (size - r))
            if dx * dx + dy * dy <= r * r:
                px[y][x] = colour + (255,)
    for (x0, y0, x1, y1) in glyph:
        for y in range(int(y0 * s), int(y1 * s)):
            for x in range(int(x0 * s), int(x1 * s)):
                px[y][x] = (255, 255, 255, 255)
    return px


def arrow(size, direction, colour=(60, 60, 60)):
    """A solid triangle pointing left, right, up or down."""
    px = canvas(size)
    for i in range(size):
        for j in range(size):
            # u runs along the arrow from its base to its point, v across it.
            u, v = {'right': (i, j), 'left': (size - 1 - i, j), 'down': (j, i), 'up': (size - 1 - j, i)}[direction]
            if u >= size // 4 and abs(v - (size - 1) / 2.0) <= (size * 3 // 4 - u):
                px[j][i] = colour + (255,)
    return px


# The tab row's glyphs, on a 16-cell grid.
LINES = [(3, 4, 13, 5), (3, 7, 13, 8), (3, 10, 13, 11)]
BARS = [(3, 10, 5, 13), (6, 8, 8, 13), (9, 6, 11, 13), (12, 3, 14, 13)]
SLIDERS = [(3, 4, 13, 5), (5, 3, 7, 6), (3, 8, 13, 9), (9, 7, 11, 10), (3, 12, 13, 13), (6, 11, 8, 14)]
CHART = [(3, 12, 13, 13), (4, 8, 6, 12), (7, 5, 9, 12), (10, 9, 12, 12)]
STACK = [(3, 3, 13, 6), (3, 7, 13, 10), (3, 11, 13, 14)]
KEY = [(3, 6, 7, 10), (7, 7, 13, 9), (10, 9, 11, 11), (12, 9, 13, 12)]
PERSON = [(6, 3, 10, 7), (4, 9, 12, 13)]
CHECK = [(3, 8, 5, 10), (5, 10, 7, 12), (7, 8, 9, 10), (9, 6, 11, 8), (11, 4, 13, 6)]
LETTER_N = [(4, 5, 6, 13), (6, 5, 11, 7), (10, 6, 12, 13)]
ANTENNA = [(7, 6, 9, 14), (4, 3, 6, 7), (10, 3, 12, 7), (6, 3, 10, 5)]
INFO = [(7, 3, 9, 5), (7, 7, 9, 13), (6, 12, 10, 13)]
QUESTION = [(5, 3, 11, 5), (10, 4, 12, 8), (7, 7, 11, 9), (7, 9, 9, 11), (7, 12, 9, 14)]
TOWER = [(7, 5, 9, 14), (5, 12, 11, 14), (3, 3, 5, 8), (11, 3, 13, 8)]
MINUS = [(4, 7, 12, 9)]

icons = {
    'app.ico': lambda s: app(s),
    'tray_good.ico': lambda s: bars(s, 4, (30, 170, 40)),
    'tray_normal.ico': lambda s: bars(s, 3, (220, 170, 0)),
    'tray_weak.ico': lambda s: bars(s, 1, (220, 100, 0)),
    'tray_lost.ico': lambda s: bars(s, 0, (0, 0, 0), cross=True),
    'tray_notexist.ico': lambda s: mark(s, (150, 150, 150)),
    'tray_wep_error.ico': lambda s: mark(s, (210, 40, 40)),
    # The main dialog's tab row, by resource identifier: scroll arrows, page
    # tabs, the radio switch, about and help, and the lower frame's buttons.
    'tab_left.ico': lambda s: arrow(s, 'left'),
    'tab_right.ico': lambda s: arrow(s, 'right'),
    'frame_more.ico': lambda s: arrow(s, 'down'),
    'frame_less.ico': lambda s: arrow(s, 'up'),
    'frame_close.ico': lambda s: badge(s, (120, 120, 120), MINUS),
    'tab_profile.ico': lambda s: badge(s, (40, 110, 200), LINES),
    'tab_survey.ico': lambda s: badge(s, (30, 150, 90), BARS),
    'tab_advance.ico': lambda s: badge(s, (110, 80, 170), SLIDERS),
    'tab_statistics.ico': lambda s: badge(s, (200, 120, 30), CHART),
    'tab_wmm.ico': lambda s: badge(s, (30, 140, 160), STACK),
    'tab_wps.ico': lambda s: badge(s, (190, 150, 20), KEY),
    'tab_sso.ico': lambda s: badge(s, (90, 110, 130), PERSON),
    'tab_ccx.ico': lambda s: badge(s, (40, 150, 60), CHECK),
    'tab_80211n.ico': lambda s: badge(s, (160, 60, 120), LETTER_N),
    'tab_radio_on.ico': lambda s: badge(s, (40, 160, 60), ANTENNA),
    'tab_radio_off.ico': lambda s: badge(s, (190, 50, 50), ANTENNA),
    'tab_about.ico': lambda s: badge(s, (60, 100, 180), INFO),
    'tab_help.ico': lambda s: badge(s, (60, 100, 180), QUESTION),
    'tab_extap.ico': lambda s: badge(s, (170, 90, 40), TOWER),
}

for name, draw in icons.items():
    with open(name, 'wb') as f:
        f.write(ico([(16, draw(16)), (32, draw(32))]))
