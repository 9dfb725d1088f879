#!/usr/bin/env python3
"""Writes the lobby's own pictures: assets/pictures/lobby/<name>.png.

The timed chests of the home screen: the free chest (wood with gold bands) and the destruction
chest (dark red with iron bands), each a closed chest with its lid, bands and lock seen from the
front. The home screen tints them white while a chest waits and grey otherwise, so they carry
their own colours. Also the tutorial's pointing hand, which shows in the lobby and in a match: a
raised hand and a pressing one, the tip of the index finger at a fifth of the width from the left
and a tenth of the height from the top (the hand's pivot); and the currencies' icons of the
rewards: a gold coin and a blue gem. The output depends on nothing: running it again writes the
same bytes.

Only the Python standard library is used (zlib for PNG).

    tools/make-lobby-pictures.py [--out DIR] [--check]

--check writes nothing and exits 1 when a picture is missing or differs.
"""

import argparse
import importlib.util
import os
import sys

SIZE = 128
CLEAR = (0, 0, 0, 0)
OUTLINE = (30, 22, 18, 255)


def load_png_writer():
    here = os.path.dirname(os.path.abspath(__file__))
    spec = importlib.util.spec_from_file_location("match_pictures",
                                                  os.path.join(here, "make-match-pictures.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module.png_bytes


def shade(colour, factor):
    return tuple(min(255, int(c * factor)) for c in colour[:3]) + (255,)


def chest(body, band, lock):
    """A chest 112 wide: a domed lid over a box, two upright bands, a lock plate in the middle."""
    lock = tuple(lock) + (255,)
    left, right = 8, SIZE - 8
    lid_top, lid_bottom, box_bottom = 22, 60, 112
    bands = [(24, 36), (SIZE - 36, SIZE - 24)]
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            px = CLEAR
            cx = x + 0.5
            cy = y + 0.5
            inside_x = left <= cx <= right
            # The lid's dome: an ellipse over the lid's rectangle.
            dome_h = 18.0
            half_w = (right - left) / 2.0
            dx = (cx - SIZE / 2.0) / half_w
            dome_y = lid_top + dome_h * (1.0 - (1.0 - min(dx * dx, 1.0)) ** 0.5)
            in_lid = inside_x and dome_y <= cy < lid_bottom
            in_box = inside_x and lid_bottom <= cy <= box_bottom
            if in_lid or in_box:
                on_band = any(a <= cx <= b for a, b in bands)
                base = band if on_band else body
                if in_lid:
                    # Light from above: the dome's top is brighter.
                    base = shade(base, 1.15 - 0.25 * (cy - dome_y) / (lid_bottom - dome_y + 1))
                else:
                    base = shade(base, 0.95 - 0.2 * (cy - lid_bottom) / (box_bottom - lid_bottom))
                # Wood planks on the box.
                if in_box and not on_band and int(cy - lid_bottom) % 17 == 16:
                    base = shade(base, 0.7)
                px = base
                edge = (cx - left < 3 or right - cx < 3 or box_bottom - cy < 3 or
                        cy - dome_y < 3 or abs(cy - lid_bottom) < 2)
                if edge:
                    px = OUTLINE
            # The lock plate across the seam between lid and box.
            if abs(cx - SIZE / 2.0) <= 11 and lid_bottom - 10 <= cy <= lid_bottom + 16:
                px = lock
                if abs(cx - SIZE / 2.0) > 9 or cy < lid_bottom - 8 or cy > lid_bottom + 14:
                    px = OUTLINE
                elif abs(cx - SIZE / 2.0) <= 2.5 and lid_bottom + 1 <= cy <= lid_bottom + 9:
                    px = OUTLINE  # the keyhole
            row.append(px)
        rows.append(row)
    return rows


SKIN = (246, 214, 160)
SKIN_SHADOW = (214, 170, 118)
HAND_OUTLINE = (70, 44, 30, 255)
RIPPLE = (255, 255, 255, 230)


def capsule(px, py, ax, ay, bx, by, radius):
    """Whether (px, py) lies within radius of the segment from (ax, ay) to (bx, by)."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / float(dx * dx + dy * dy)))
    qx, qy = ax + t * dx - px, ay + t * dy - py
    return qx * qx + qy * qy <= radius * radius


def hand(pressing):
    """A right hand seen from its back, the index finger up, its tip at (26, 13); pressing, the
    finger is bent a little shorter and rings around its tip show the press."""
    tip_x, tip_y = 26, 13
    finger_top = tip_y + 9 + (10 if pressing else 0)
    parts = [
        (tip_x, finger_top, tip_x, 78, 9),  # the index finger
        (46, 62, 46, 84, 9), (64, 64, 64, 86, 9), (82, 68, 82, 88, 8),  # the folded fingers
        (22, 96, 8, 76, 8),  # the thumb
    ]

    def inside(x, y):
        if 18 <= x <= 92 and 70 <= y <= 116 and (x - 55) ** 2 / 37.0 ** 2 + \
                max(0, y - 100) ** 2 / 16.0 ** 2 <= 1.0:
            return True  # the palm, rounded at its bottom
        return any(capsule(x, y, *part) for part in parts)

    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            px, py = x + 0.5, y + 0.5
            colour = CLEAR
            if inside(px, py):
                edge = any(not inside(px + dx, py + dy) for dx in (-3, 0, 3) for dy in (-3, 0, 3))
                # The knuckles' creases between the folded fingers.
                crease = 56 <= py <= 80 and any(abs(px - c) < 1.2 for c in (37, 55, 73))
                base = SKIN_SHADOW if px > 70 or py > 104 else SKIN
                colour = HAND_OUTLINE if edge or crease else base + (255,)
            elif pressing:
                ring = ((px - tip_x) ** 2 + (py - finger_top + 9) ** 2) ** 0.5
                if any(abs(ring - r) < 1.5 for r in (14, 22)) and py < finger_top + 8:
                    colour = RIPPLE
            row.append(colour)
        rows.append(row)
    return rows


def paint(pixel):
    """A picture whose pixel at (dx, dy) from its centre is pixel(dx, dy)."""
    centre = (SIZE - 1) / 2.0
    return [[pixel(x - centre, y - centre) for x in range(SIZE)] for y in range(SIZE)]


def coin():
    """A gold coin: a disc with a darker rim and a raised square in its middle."""
    def pixel(dx, dy):
        d = (dx * dx + dy * dy) ** 0.5
        if d > 56:
            return CLEAR
        if d > 52:
            return OUTLINE
        if d > 42 or (abs(dx) < 14 and abs(dy) < 14):
            return (204, 150, 36, 255)
        return (246, 196, 70, 255)
    return paint(pixel)


def gem():
    """A blue gem: a diamond with a light upper facet."""
    def pixel(dx, dy):
        d = abs(dx) / 52.0 + abs(dy) / 58.0
        if d > 1.0:
            return CLEAR
        if d > 0.92:
            return OUTLINE
        return (150, 220, 250, 255) if dy < -8 else (60, 160, 230, 255)
    return paint(pixel)


PICTURES = {
    "chest_free": lambda: chest((150, 96, 52), (236, 190, 64), (250, 214, 90)),
    "chest_destruction": lambda: chest((150, 44, 40), (150, 156, 168), (200, 206, 214)),
    "hand_up": lambda: hand(False),
    "hand_down": lambda: hand(True),
    "coin": coin,
    "gem": gem,
}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "assets", "pictures", "lobby"))
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    png_bytes = load_png_writer()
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
