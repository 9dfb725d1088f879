#!/usr/bin/env python3
"""Writes the lobby's own pictures: assets/pictures/lobby/<name>.png.

The timed chests of the home screen: the free chest (wood with gold bands) and the destruction
chest (dark red with iron bands), each a closed chest with its lid, bands and lock seen from the
front. The home screen tints them white while a chest waits and grey otherwise, so they carry
their own colours. Also the tutorial's pointing hand, which shows in the lobby and in a match: a
raised hand and a pressing one, the tip of the index finger at a fifth of the width from the left
and a tenth of the height from the top (the hand's pivot); and the currencies' icons of the
rewards: a gold coin and a blue gem. And the lobby's icons, each drawn from its icon in
tools/picture-icons.json (the game-icons library, rendered by librsvg; tools/picture_icons.py):
the navigation bar's six tabs, the play and quest buttons, the farm's bush and monster; the
farm's experience orb; and the lobby's sprite lists: the players' and teams' rank badges, the top
lists' row backgrounds and the deck cards' backgrounds. The output depends only on the icon
table: running it again writes the same bytes.

    tools/make-lobby-pictures.py [--out DIR] [--check]

--check writes nothing and exits 1 when a picture is missing or differs, 77 (skipped) when the
icon library or rsvg-convert is not installed; without it the tool installs them.
"""

import argparse
import math
import os
import sys

import picture_icons

SIZE = 128
CLEAR = (0, 0, 0, 0)
OUTLINE = (30, 22, 18, 255)


def shade(colour, factor):
    return tuple(min(255, int(c * factor)) for c in colour[:3]) + (255,)


def chest(body, band, lock, opened=False):
    """A chest 112 wide: a domed lid over a box, two upright bands, a lock plate in the middle.
    Opened, the lid stands raised over the box's dark inside, heaped with gold."""
    lock = tuple(lock) + (255,)
    lift = 18 if opened else 0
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
            dome_y = lid_top - lift + dome_h * (1.0 - (1.0 - min(dx * dx, 1.0)) ** 0.5)
            in_lid = inside_x and dome_y <= cy < lid_bottom - lift
            in_box = inside_x and lid_bottom <= cy <= box_bottom
            if inside_x and lid_bottom - lift <= cy < lid_bottom:
                # The open chest's inside between the raised lid and the box.
                heap = ((cx - SIZE / 2.0) / 44.0) ** 2 + ((cy - lid_bottom) / 14.0) ** 2 <= 1.0
                px = (246, 196, 70, 255) if heap else (52, 34, 24, 255)
                if cx - left < 3 or right - cx < 3:
                    px = OUTLINE
                row.append(px)
                continue
            if in_lid or in_box:
                on_band = any(a <= cx <= b for a, b in bands)
                base = band if on_band else body
                if in_lid:
                    # Light from above: the dome's top is brighter.
                    lid_h = lid_bottom - lift - dome_y + 1
                    base = shade(base, 1.15 - 0.25 * (cy - dome_y) / lid_h)
                else:
                    base = shade(base, 0.95 - 0.2 * (cy - lid_bottom) / (box_bottom - lid_bottom))
                # Wood planks on the box.
                if in_box and not on_band and int(cy - lid_bottom) % 17 == 16:
                    base = shade(base, 0.7)
                px = base
                edge = (cx - left < 3 or right - cx < 3 or box_bottom - cy < 3 or
                        cy - dome_y < 3 or abs(cy - lid_bottom) < 2 or
                        (opened and abs(cy - (lid_bottom - lift)) < 2))
                if edge:
                    px = OUTLINE
            # The lock plate across the seam between lid and box.
            plate_top = lid_bottom - (0 if opened else 10)
            if abs(cx - SIZE / 2.0) <= 11 and plate_top <= cy <= lid_bottom + 16:
                px = lock
                if abs(cx - SIZE / 2.0) > 9 or cy < plate_top + 2 or cy > lid_bottom + 14:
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


def rimmed_disc(radius, fill, rim=4):
    """A disc with a dark rim rim pixels wide, coloured inside by fill(dx, dy, d), d being the
    distance from the centre."""
    def pixel(dx, dy):
        d = (dx * dx + dy * dy) ** 0.5
        if d > radius:
            return CLEAR
        if d > radius - rim:
            return OUTLINE
        return fill(dx, dy, d)
    return paint(pixel)


def coin():
    """A gold coin: a disc with a darker rim and a raised square in its middle."""
    def fill(dx, dy, d):
        if d > 42 or (abs(dx) < 14 and abs(dy) < 14):
            return (204, 150, 36, 255)
        return (246, 196, 70, 255)
    return rimmed_disc(56, fill)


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


# ---------------------------------------------------------------------------------------------
# The lobby's icons: the navigation bar's tabs, the play and quest buttons. Each is a few flat
# shapes laid over one another, every shape with its own dark rim, in the chests' colours.

def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def polygon(points):
    """Whether (x, y) lies inside the polygon (an even-odd crossing count)."""
    def inside(x, y):
        crossings = False
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                crossings = not crossings
        return crossings
    return inside


def bar(ax, ay, bx, by, radius):
    return lambda x, y: capsule(x, y, ax, ay, bx, by, radius)


def rotated(inside, cx, cy, degrees):
    """The shape inside turned by degrees (clockwise on the screen) about (cx, cy)."""
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return lambda x, y: inside(cx + (x - cx) * c + (y - cy) * s, cy - (x - cx) * s + (y - cy) * c)


def layered(shapes, rim=3, width=SIZE, height=SIZE):
    """The shapes painted in order, each (inside, colour) with a dark rim rim pixels wide; a
    colour may be a function of the pixel's place."""
    steps = [(dx, dy) for dx in (-rim, 0, rim) for dy in (-rim, 0, rim) if dx or dy]
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            px, py = x + 0.5, y + 0.5
            colour = CLEAR
            for inside, fill in shapes:
                if not inside(px, py):
                    continue
                if any(not inside(px + dx, py + dy) for dx, dy in steps):
                    colour = OUTLINE
                else:
                    colour = (fill(px, py) if callable(fill) else fill)[:3] + (255,)
            row.append(colour)
        rows.append(row)
    return rows


def star(cx, cy, outer, inner, turn=0.0):
    points = []
    for i in range(10):
        a = math.radians(-90 + 36 * i + turn)
        r = outer if i % 2 == 0 else inner
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(points)


RANK_METALS = [(150, 150, 150), (176, 110, 60), (190, 196, 206), (240, 190, 60), (60, 180, 110),
               (60, 130, 220), (150, 80, 210), (210, 50, 60)]
PLAYER_RANKS = 8
TEAM_RANKS = 6


def rank_badge(rank, shape):
    metal = RANK_METALS[rank]
    lit = lambda x, y: shade(metal, 1.2 - 0.4 * y / SIZE)
    shapes = [(shape, lit)]
    if rank > 0:
        shapes.append((star(64, 46, 24, 10), (250, 248, 236)))
        left = 64 - 5 * (rank - 1)
        shapes += [(circle(left + 10 * i, 82, 5), (250, 248, 236)) for i in range(rank)]
    return layered(shapes)


def player_badge(rank):
    return rank_badge(rank, polygon([(16, 14), (112, 14), (112, 64), (64, 120), (16, 64)]))


def team_badge(rank):
    return rank_badge(rank, circle(64, 64, 56))


def panel(colour, width=SIZE, height=SIZE):
    """A flat panel lit from above, edge to edge (it is stretched over its rectangle)."""
    return [[shade(colour, 1.1 - 0.25 * y / height) for _ in range(width)] for y in range(height)]


TOP_ROWS = {"top_first": (214, 170, 60), "top_second": (170, 178, 188),
            "top_third": (176, 110, 60), "top_own": (236, 236, 236), "top_other": (52, 64, 82)}
CARD_BACKS = {"card_hero": (52, 86, 140), "card_item": (60, 110, 80), "card_empty": (60, 66, 76),
              "card_legendary": (200, 150, 40), "card_hidden": (90, 94, 100),
              "card_hidden_legendary": (130, 104, 50)}


# ---------------------------------------------------------------------------------------------
# The farm: its bushes (a shrub with red berries, 4:3 as their spots), its monster (a horned
# purple blob with one big eye and teeth) and the experience orb that taps drop.

def xp_orb():
    """A violet orb with a light gleam at its upper left."""
    def fill(dx, dy, d):
        if ((dx + 18) ** 2 + (dy + 18) ** 2) ** 0.5 < 10:
            return (246, 240, 255, 255)
        return shade((150, 100, 240), 1.2 - 0.5 * d / 46)
    return rimmed_disc(50, fill)


# ---------------------------------------------------------------------------------------------
# The currency packs the local server offers (drawn here for its picture tool): heaps of gold
# coins or of gems, bigger with the pack's number.

PACK_STACKS = {1: [(64, 5)], 2: [(44, 4), (84, 6)], 3: [(32, 4), (64, 7), (96, 5)],
               4: [(26, 5), (50, 7), (78, 9), (104, 6)]}


def pack_size(number):
    return max(1, min(number, max(PACK_STACKS)))


def coin_pack(number):
    """Stacks of gold coins seen from the side, each coin a flat ellipse."""
    shapes = []
    for x, height in PACK_STACKS[pack_size(number)]:
        for j in range(height):
            y = 110 - 12 * j
            flat = (lambda cx, cy: lambda px, py: ((px - cx) / 22.0) ** 2 +
                    ((py - cy) / 9.0) ** 2 <= 1.0)(x, y)
            shapes.append((flat, (246, 196, 70) if j == height - 1 else (214, 162, 46)))
    return layered(shapes)


def gem_pack(number):
    """A pyramid of blue gems, one more in its bottom row with each pack."""
    shapes = []
    base = pack_size(number) + 1
    for row in range(base):
        count = base - row
        for i in range(count):
            x = 64 + 28 * (i - (count - 1) / 2.0)
            y = 100 - 24 * row
            shapes.append((polygon([(x, y - 16), (x + 14, y), (x, y + 16), (x - 14, y)]),
                           (150, 220, 250) if row == base - 1 else (60, 160, 230)))
    return layered(shapes)

PICTURES = {
    "chest_free": lambda: chest((150, 96, 52), (236, 190, 64), (250, 214, 90)),
    "chest_destruction": lambda: chest((150, 44, 40), (150, 156, 168), (200, 206, 214)),
    "hand_up": lambda: hand(False),
    "hand_down": lambda: hand(True),
    "coin": coin,
    "gem": gem,
    "xp_orb": xp_orb,
}
PICTURES.update({"rank_player_%d" % r: (lambda r=r: player_badge(r)) for r in range(PLAYER_RANKS)})
PICTURES.update({"rank_team_%d" % r: (lambda r=r: team_badge(r)) for r in range(TEAM_RANKS)})
PICTURES.update({name: (lambda c=c: panel(c, 128, 32)) for name, c in TOP_ROWS.items()})
PICTURES.update({name: (lambda c=c: panel(c, 96, 128)) for name, c in CARD_BACKS.items()})


# The lobby's icons, each its icon of the table's "lobby" in its colour with a dark outline:
# the navigation bar's six tabs, the play and quest buttons, the farm's bush and monster.
ICON_COLOURS = {"tab_home": "#E8C890", "tab_deck": "#4A82D0", "tab_shop": "#D85A48",
                "tab_spells": "#F0C040", "tab_team": "#5AB46E", "tab_farm": "#C8503C",
                "play": "#D8DEE6", "quest": "#F0DCA8", "monster": "#9A5AD0", "bush": "#3C9A46"}


def icon_pictures(library, icons):
    return {name: picture_icons.badge(library, icons["lobby"][name], colour, 0.94)
            for name, colour in ICON_COLOURS.items()}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "assets", "pictures", "lobby"))
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    library = picture_icons.require(args.check)
    makers = dict(PICTURES)
    for name, svg in icon_pictures(library, picture_icons.table()).items():
        makers[name] = lambda svg=svg: picture_icons.render(svg, SIZE)
    return picture_icons.write_pictures(args.out, makers, args.check)


if __name__ == "__main__":
    sys.exit(main())
