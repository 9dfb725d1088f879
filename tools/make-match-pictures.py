#!/usr/bin/env python3
"""Writes the match's pictures: assets/pictures/match/<name>.png.

The board's structures, each drawn from its icon in tools/picture-icons.json (the game-icons
library, rendered by librsvg; tools/picture_icons.py): towers, portals and cores in each side's
rim (tower_red, portal_blue, core_red ...), the shield a tower raises (shield_generator), the
camps' spawn points, the bushes, the seeds of each side (seed_red, seed_blue), the obstacles' rock and its rubble (light, as their highlight blinks them between white and red); the
map's areas (slow zones, funnels, bare grow spots, terraforming spots: an area seen through with
its icon), its markers (the redirectors, the slider lanes' entries) and a camp's loot (coin,
timer, star). And white
shapes with a dark rim, tinted by the sprite renderers that show them: a disc for the heroes'
bodies and the map's zones, a square for walls and the river, an arrow head for the aiming arrow
(a double one when the hero has more than one move), a ring for the arrow's projection circle and
a rounded bar for its strength gauge. Some carry their own colours, as the code that shows them
sets the tint: the hero tooltip's frames (a dark one and the octopus's purple one, both drawn
sliced) and the rainbow ring around a spell that can be tapped; a cup for the lobby's league box;
a gold double chevron pointing up for the shop's level-up button; a green tick on a bought
deck power (check_mark); the boost bumpers' three
levels (bumper_1 to bumper_3: a ring brighter and warmer with each level around as many chevrons
pointing along the bumper). And the heroes' buff icons (buff_dot, buff_portal_regen ...: a small
disc with the buff's icon, a fiery one for a scorched camp's buff) and the camouflage's hidden
hero (hidden_hero: a hooded figure in neither side's colour), the aimed shot's target markers
(target_red, target_green: a crosshair) and the eye over a hero the fog gives away (spotted).
And the tutorial's lines' icons: the narrator (a wizard's face) and the flasks a player collects
(tutorial_flask). The output depends only on the icon table: running it again writes the same
bytes.

    tools/make-match-pictures.py [--out DIR] [--check]

--check writes nothing and exits 1 when a picture is missing or differs, 77 (skipped) when the
icon library or rsvg-convert is not installed; without it the tool installs them.
"""

import argparse
import colorsys
import math
import os
import sys

import picture_icons

SIZE = 64
RIM = (60, 60, 60, 255)
FILL = (255, 255, 255, 255)
CLEAR = (0, 0, 0, 0)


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


def check_mark():
    # A bought deck power's mark: a green tick with a dark rim on a clear ground.
    size = 48
    green = (70, 220, 90, 255)
    strokes = (((8, 25), (19, 37)), ((19, 37), (40, 11)))

    def near_stroke(x, y, a, b):
        (ax, ay), (bx, by) = a, b
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) <= 5.5

    return outlined(lambda x, y: any(near_stroke(x, y, a, b) for a, b in strokes), size, size,
                    green)


# A boost bumper's level: a dark disc in a ring of the level's colour, with one chevron a level
# pointing up (the bumper turns it along its way).
BUMPER_COLOURS = {1: (90, 200, 230, 255), 2: (250, 200, 60, 255), 3: (250, 90, 60, 255)}


def bumper(level):
    size = 96
    r = size / 2
    colour = BUMPER_COLOURS[level]
    inner = (30, 36, 48, 200)
    # The chevrons' tips, spaced evenly about the centre.
    tips = [r - 14 + 16 * (i - (level - 1) / 2) for i in range(level)]

    def chevron(x, y):
        off = abs(x - r)
        return off <= 20 and any(tip + off <= y <= tip + off + 8 for tip in tips)

    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            d = ((px - r) ** 2 + (py - r) ** 2) ** 0.5
            if d > r:
                row.append(CLEAR)
            elif d > r - 3:
                row.append(RIM)
            elif d > r - 11:
                row.append(colour)
            elif chevron(px, py):
                row.append(colour)
            else:
                row.append(inner)
        rows.append(row)
    return rows


PICTURES = {"disc": disc, "square": square, "arrow": arrow, "double_arrow": double_arrow,
            "ring": ring, "gauge": gauge, "frame": frame,
            "octopus_frame": octopus_frame, "rainbow": rainbow, "cup": cup,
            "level_up": level_up, "bumper_1": lambda: bumper(1), "bumper_2": lambda: bumper(2),
            "bumper_3": lambda: bumper(3), "check_mark": check_mark}

# The structures of the board, each its icon of the table's "structures": towers, portals and
# cores on a disc in their side's rim (side 1 red, side 2 blue, as its heroes' faces, darker) with a
# shadow on the ground; the camps' spawn points on a disc of sand; the bushes and obstacles the
# icon alone. The rocks are light, as their highlight tints them red.
STRUCTURE_SIZE = 128
SEED_SIZE = 64
SIDES = {"red": "R_", "blue": "B_"}
STRUCTURE_FILLS = {"tower": "#8C96A4", "portal": "#7A4EC0", "core": "#D8B040"}
BADGES = {"camp": None, "bush": "#3C9A46", "rock": "#C8C0B4", "rubble": "#A89E92",
          "shield_generator": "#78D2F0"}


# The map's areas (an area seen through, its icon in the middle: the slow zones, the funnels, the
# bare grow spots and the terraforming spots), its markers (a disc: the redirectors in front of
# the cores, the slider lanes' entries) and the loot a camp drops (the icon alone).
ZONES = {"slow_zone": "#6B8E3A", "funnel": "#5AB0E0", "grow_spot": "#4E7A3A",
         "terraforming_spot": "#8C6A4A"}
MARKERS = {"redirector": "#B05AE0", "lane_entry": "#E0B85A"}
LOOT = {"loot_coin": "#F6C446", "loot_timer": "#5AD2FF", "loot_star": "#FFF08C"}


def structure_pictures(library, icons):
    table = icons["structures"]
    # Darker than the heroes' rims, so that the heroes stand out among their side's buildings.
    side_colours = icons["colours"]["structure_side"]
    out = {}
    for kind, fill in STRUCTURE_FILLS.items():
        for side, prefix in SIDES.items():
            svg = picture_icons.disc(library, table[kind], fill, side_colours[prefix],
                                     ground_shadow=True)
            out["%s_%s" % (kind, side)] = (svg, STRUCTURE_SIZE)
    out["camp"] = (picture_icons.disc(library, table["camp"], "#B09A6A", "#6A5A3A",
                                      ground_shadow=True), STRUCTURE_SIZE)
    # A seed the seeds spell sows: its owner's side colour, as the heroes' faces (not darker: a
    # seed is small and must stand out on the ground).
    hero_sides = icons["colours"]["side"]
    for side, prefix in SIDES.items():
        fill = hero_sides[prefix]
        out["seed_%s" % side] = (picture_icons.disc(library, table["seed"], fill,
                                                    picture_icons.scaled(fill, 0.55)),
                                 SEED_SIZE)
    for kind, colour in BADGES.items():
        if colour is not None:
            out[kind] = (picture_icons.badge(library, table[kind], colour, 0.94), STRUCTURE_SIZE)
    for kind, fill in ZONES.items():
        out[kind] = (picture_icons.zone(library, table[kind], fill), STRUCTURE_SIZE)
    for kind, fill in MARKERS.items():
        out[kind] = (picture_icons.disc(library, table[kind], fill, picture_icons.scaled(fill, 0.55)),
                     STRUCTURE_SIZE)
    for kind, colour in LOOT.items():
        out[kind] = (picture_icons.badge(library, table[kind], colour, 0.94), STRUCTURE_SIZE)
    return out


# The buff a hero holds in its one buff slot, shown over its face: a small disc of the buff's
# colour with its icon; a camp's buff taken by a hero of the scorched jungle burns (its fill
# and rim the fire's).
BUFF_SIZE = 64
BUFF_FILLS = {"buff_dot": "#5AAA46", "buff_retaliation": "#C88A3C",
              "buff_attackRange": "#3C8CE6", "buff_portal_regen": "#46C88C",
              "buff_portal_lifesteal": "#C83C5A"}
SCORCHED_FILL = "#E0602A"


def buff_pictures(library, icons):
    out = {}
    for name, icon in icons["buffs"].items():
        fill = SCORCHED_FILL if name.endswith("_scorched") else BUFF_FILLS[name]
        out[name] = (picture_icons.disc(library, icon, fill, picture_icons.scaled(fill, 0.55)),
                     BUFF_SIZE)
    return out


# What the opponent sees in place of a camouflaged hero's face: a hooded figure on a disc of
# neither side's colour, at the size of a face.
def disguise_pictures(library, icons):
    neutral = icons["colours"]["side"]["neutral"]
    return {name: (picture_icons.disc(library, icon, neutral, picture_icons.scaled(neutral, 0.55)),
                   STRUCTURE_SIZE)
            for name, icon in icons["disguises"].items()}


# The markers over a hero, the icon alone as wide as the hero: over what an aimed shot reaches,
# red for an opponent or a building, green for a friend a heal reaches; and the eye that flashes
# over a hero the fog has just given away.
MARKER_COLOURS = {"target_red": "#E6503C", "target_green": "#5AD26E", "spotted": "#F6F0E2"}


def marker_pictures(library, icons):
    return {name: (picture_icons.badge(library, icon, MARKER_COLOURS[name], 0.94), STRUCTURE_SIZE)
            for name, icon in icons["markers"].items()}


# The icons of the tutorial's lines: the narrator who speaks them, on a disc of a warm colour of
# neither side, and the flask the spells' lines speak of.
TUTORIAL_FILLS = {"narrator": "#D8A85A", "tutorial_flask": "#5AC8B4"}


def tutorial_pictures(library, icons):
    return {name: (picture_icons.disc(library, icon, TUTORIAL_FILLS[name],
                                      picture_icons.scaled(TUTORIAL_FILLS[name], 0.55)),
                   STRUCTURE_SIZE)
            for name, icon in icons["tutorial"].items()}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "assets", "pictures", "match"))
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    library = picture_icons.require(args.check)
    makers = dict(PICTURES)
    icons = picture_icons.table()
    pictures = dict(structure_pictures(library, icons))
    pictures.update(buff_pictures(library, icons))
    pictures.update(disguise_pictures(library, icons))
    pictures.update(marker_pictures(library, icons))
    pictures.update(tutorial_pictures(library, icons))
    for name, (svg, size) in pictures.items():
        makers[name] = lambda svg=svg, size=size: picture_icons.render(svg, size)
    return picture_icons.write_pictures(args.out, makers, args.check)


if __name__ == "__main__":
    sys.exit(main())
