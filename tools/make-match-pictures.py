#!/usr/bin/env python3
"""Writes the match's placeholder pictures: assets/pictures/match/<name>.png.

White shapes with a dark rim, tinted by the sprite renderers that show them (team colours,
structure kinds): a disc for heroes, towers, portals, cores and obstacles, a square for walls
and the river, an arrow head for the aiming arrow (a double one when the hero has more than one
move), a ring for the arrow's projection circle and a rounded bar for its strength gauge. Some carry
their own colours, as the code that shows them sets the tint: a rock and its rubble for the
obstacles (their highlight blinks the picture between white and red), the hero tooltip's frames
(a dark one and the octopus's purple one, both drawn sliced) and the rainbow ring around a spell
that can be tapped; a cup for the lobby's league box; a gold double chevron pointing up for the
shop's level-up button. The output depends on nothing: running
it again writes the same bytes.

Only the Python standard library is used (zlib for PNG).

    tools/make-match-pictures.py [--out DIR] [--check]

--check writes nothing and exits 1 when a picture is missing or differs.
"""

import argparse
import colorsys
import math
import os
import struct
import sys
import zlib

SIZE = 64
RIM = (60, 60, 60, 255)
FILL = (255, 255, 255, 255)
CLEAR = (0, 0, 0, 0)


def png_bytes(rows):
    height = len(rows)
    width = len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for pixel in row:
            raw.extend(pixel)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def disc():
    r = SIZE / 2
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            d = ((x + 0.5 - r) ** 2 + (y + 0.5 - r) ** 2) ** 0.5
            row.append(CLEAR if d > r else RIM if d > r - 4 else FILL)
        rows.append(row)
    return rows


def square():
    return [[RIM if min(x, y, SIZE - 1 - x, SIZE - 1 - y) < 3 else FILL for x in range(SIZE)]
            for y in range(SIZE)]


def arrow():
    # Pointing up (the top row of the file is the picture's top).
    rows = []
    for y in range(SIZE):
        half = (y + 1) / 2  # widest at the bottom
        row = []
        for x in range(SIZE):
            off = abs(x + 0.5 - SIZE / 2)
            row.append(CLEAR if off > half else RIM if off > half - 3 else FILL)
        rows.append(row)
    return rows


def double_arrow():
    # Two heads, one above the other, pointing up.
    rows = []
    for y in range(SIZE):
        half = ((y % (SIZE // 2)) + 1)  # each head widest at its bottom
        row = []
        for x in range(SIZE):
            off = abs(x + 0.5 - SIZE / 2)
            row.append(CLEAR if off > half else RIM if off > half - 3 else FILL)
        rows.append(row)
    return rows


def ring():
    r = SIZE / 2
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            d = ((x + 0.5 - r) ** 2 + (y + 0.5 - r) ** 2) ** 0.5
            inside = r - 2 >= d >= r - 8
            rim = (r >= d > r - 2) or (r - 8 > d >= r - 10)
            row.append(FILL if inside else RIM if rim else CLEAR)
        rows.append(row)
    return rows


def gauge():
    # A bar with rounded ends, filled along its height by the game.
    rows = []
    radius = 8
    for y in range(SIZE):
        row = []
        for x in range(SIZE // 4):
            w = SIZE // 4
            cy = min(max(y + 0.5, radius), SIZE - radius)
            d = ((x + 0.5 - w / 2) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
            row.append(CLEAR if d > radius else RIM if d > radius - 2 else FILL)
        rows.append(row)
    return rows


def lerp(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def stone(rows, cx, cy, radius, seed, light=(150, 140, 128), dark=(88, 80, 72)):
    # A lumpy stone: its edge wanders with the angle, lit from the top left, with a dark rim.
    size = len(rows)
    for y in range(size):
        for x in range(size):
            dx = x + 0.5 - cx
            dy = y + 0.5 - cy
            d = (dx * dx + dy * dy) ** 0.5
            a = math.atan2(dy, dx)
            edge = radius * (1.0 + 0.08 * math.sin(3 * a + seed) + 0.05 * math.sin(5 * a + 2 * seed)
                             + 0.03 * math.cos(7 * a + seed))
            if d > edge:
                continue
            if d > edge - max(2.0, radius * 0.07):
                rows[y][x] = RIM
                continue
            # Light falls from the top left (the file's top row is the picture's top).
            lit = max(0.0, min(1.0, 0.5 - (dx + dy) / (2.8 * radius)))
            rows[y][x] = lerp(dark, light, lit) + (255,)


def rock():
    size = 96
    rows = [[CLEAR] * size for _ in range(size)]
    stone(rows, size / 2, size / 2, size / 2 - 2, 1.3)
    # Two cracks across the face.
    for t in range(40):
        for (x0, y0, x1, y1) in ((30, 28, 52, 50), (52, 50, 58, 70)):
            x = int(x0 + (x1 - x0) * t / 39)
            y = int(y0 + (y1 - y0) * t / 39)
            if rows[y][x] != CLEAR:
                rows[y][x] = RIM
    return rows


def rubble():
    size = 96
    rows = [[CLEAR] * size for _ in range(size)]
    for (cx, cy, r, seed) in ((34, 60, 22, 0.4), (64, 62, 20, 2.1), (50, 32, 19, 4.0)):
        stone(rows, cx, cy, r, seed)
    return rows


def rounded_frame(fill, rim, size=48, radius=12, width=3):
    # A rounded square drawn sliced (a 16-texel border on each side).
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            cx = min(max(x + 0.5, radius), size - radius)
            cy = min(max(y + 0.5, radius), size - radius)
            d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
            row.append(CLEAR if d > radius else rim if d > radius - width else fill)
        rows.append(row)
    return rows


def frame():
    return rounded_frame((22, 30, 44, 230), (200, 210, 230, 255))


def octopus_frame():
    return rounded_frame((44, 20, 58, 230), (196, 120, 230, 255))


def rainbow():
    # A ring whose colour runs through the hues around it.
    size = 96
    r = size / 2
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            dx = x + 0.5 - r
            dy = y + 0.5 - r
            d = (dx * dx + dy * dy) ** 0.5
            if not (r - 9 <= d <= r):
                row.append(CLEAR)
                continue
            hue = (math.atan2(dy, dx) / (2 * math.pi)) % 1.0
            red, green, blue = colorsys.hsv_to_rgb(hue, 0.85, 1.0)
            row.append((int(red * 255), int(green * 255), int(blue * 255), 255))
        rows.append(row)
    return rows


def outlined(inside, width, height, fill):
    # The shape inside(x, y) holds (pixel centres), filled, with a rim two pixels wide.
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            px, py = x + 0.5, y + 0.5
            if not inside(px, py):
                row.append(CLEAR)
                continue
            edge = any(not inside(px + dx, py + dy) for dx in (-2, 0, 2) for dy in (-2, 0, 2))
            row.append(RIM if edge else fill)
        rows.append(row)
    return rows


def cup():
    # A trophy: a bowl narrowing downwards with two handles, a stem and a base.
    def inside(x, y):
        cx = SIZE / 2
        off = abs(x - cx)
        if 6 <= y <= 34:
            t = (y - 6) / 28
            if off <= 22 * (1 - t * t) ** 0.5 + 4:
                return True
            # The handles: rings beside the bowl's upper half.
            d = ((off - 24) ** 2 + (y - 16) ** 2) ** 0.5
            return 6 <= d <= 10 and off > 22
        if 34 < y <= 48:
            return off <= 4
        return 48 < y <= 58 and off <= 16

    return outlined(inside, SIZE, SIZE, FILL)


def level_up():
    # The whole face of the shop's level-up button, in its proportions (135 x 216.75): two gold
    # chevrons pointing up, one above the other, with a dark rim, in the middle; the top is left
    # clear for the button's label and the bottom for its price.
    width, height = 80, 128
    gold = (255, 200, 40, 255)

    def inside(x, y):
        off = abs(x - width / 2)
        for top in (32, 58):
            # A chevron: a band 12 pixels thick below the line from its tip down to its wings.
            if top <= y <= top + 40 and off <= 28:
                line = top + off
                if line <= y <= line + 12:
                    return True
        return False

    return outlined(inside, width, height, gold)


PICTURES = {"disc": disc, "square": square, "arrow": arrow, "double_arrow": double_arrow,
            "ring": ring, "gauge": gauge, "rock": rock, "rubble": rubble, "frame": frame,
            "octopus_frame": octopus_frame, "rainbow": rainbow, "cup": cup,
            "level_up": level_up}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "assets", "pictures", "match"))
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    stale = []
    for name, make in PICTURES.items():
        path = os.path.join(args.out, name + ".png")
        data = png_bytes(make())
        if args.check:
            try:
                with open(path, "rb") as f:
                    if f.read() != data:
                        stale.append(path)
            except OSError:
                stale.append(path)
            continue
        os.makedirs(args.out, exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    if stale:
        print("stale or missing: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
