#!/usr/bin/env python3
"""Writes the regions' flags: assets/CountryFlags/<code>.png, one for each code of
content/localizations.json.

The team, profile and ranking screens show a region's flag (LocalizationDatas::GetIcon). Each
country's flag is drawn plainly from its bands, crosses, discs and stars at 96 x 64 pixels,
without emblems; the world and the continents share a globe (meridians and parallels over the
region's own colour), Europe its ring of stars. The output depends only on this file: running it again writes the same
bytes.

    tools/make-flag-pictures.py [--out DIR] [--check]

--check writes nothing and exits 1 when a flag is missing or differs.
"""

import argparse
import json
import math
import os
import sys

import picture_icons

W, H = 96, 64


def rgb(text):
    text = text.lstrip("#")
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16), 255)


class Flag:
    def __init__(self, colour):
        self.rows = [[colour] * W for _ in range(H)]

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, int(y0)), min(H, int(math.ceil(y1)))):
            for x in range(max(0, int(x0)), min(W, int(math.ceil(x1)))):
                self.rows[y][x] = colour
        return self

    def where(self, inside, colour):
        for y in range(H):
            for x in range(W):
                if inside(x + 0.5, y + 0.5):
                    self.rows[y][x] = colour
        return self

    def disc(self, cx, cy, r, colour):
        return self.where(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour)

    def star(self, cx, cy, r, colour, points=5):
        inner = r * 0.4

        def inside(x, y):
            # The star's outline at the point's angle, compared with its distance.
            a = math.atan2(x - cx, cy - y) % (2 * math.pi)
            step = math.pi / points
            k = a / step
            i = int(k)
            t = k - i
            r0, r1 = (r, inner) if i % 2 == 0 else (inner, r)
            edge = r0 + (r1 - r0) * t
            return math.hypot(x - cx, y - cy) <= edge

        return self.where(inside, colour)

    def band(self, x0, y0, x1, y1, width, colour):
        # A straight band of the width between two points.
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy)

        def inside(x, y):
            t = ((x - x0) * dx + (y - y0) * dy) / (length * length)
            if t < 0 or t > 1:
                return False
            return abs((x - x0) * dy - (y - y0) * dx) / length <= width / 2

        return self.where(inside, colour)

    def border(self):
        dark = (40, 40, 40, 255)
        return self.rect(0, 0, W, 1, dark).rect(0, H - 1, W, H, dark).rect(
            0, 0, 1, H, dark).rect(W - 1, 0, W, H, dark)


def vertical(*colours, widths=None):
    widths = widths or [1] * len(colours)
    flag = Flag(rgb(colours[0]))
    x = 0.0
    for colour, w in zip(colours, widths):
        step = W * w / sum(widths)
        flag.rect(x, 0, x + step, H, rgb(colour))
        x += step
    return flag


def horizontal(*colours, heights=None):
    heights = heights or [1] * len(colours)
    flag = Flag(rgb(colours[0]))
    y = 0.0
    for colour, h in zip(colours, heights):
        step = H * h / sum(heights)
        flag.rect(0, y, W, y + step, rgb(colour))
        y += step
    return flag


def nordic(field, cross, inner=None):
    flag = Flag(rgb(field)).rect(26, 0, 38, H, rgb(cross)).rect(0, 26, W, 38, rgb(cross))
    if inner:
        flag.rect(29, 0, 35, H, rgb(inner)).rect(0, 29, W, 35, rgb(inner))
    return flag


def union(flag, x0=0, y0=0, x1=W, y1=H):
    # The union of crosses in the box: blue, white and red diagonals, then the white and red
    # cross.
    blue, white, red = rgb("#012169"), rgb("#FFFFFF"), rgb("#C8102E")
    w, h = x1 - x0, y1 - y0
    flag.rect(x0, y0, x1, y1, blue)
    inside = lambda x, y: x0 <= x < x1 and y0 <= y < y1
    for (ax, ay, bx, by) in ((x0, y0, x1, y1), (x0, y1, x1, y0)):
        for width, colour in ((h * 0.2, white), (h * 0.07, red)):
            length = math.hypot(bx - ax, by - ay)
            flag.where(lambda x, y, ax=ax, ay=ay, bx=bx, by=by, width=width, length=length:
                       inside(x, y) and abs((x - ax) * (by - ay) - (y - ay) * (bx - ax)) / length
                       <= width / 2, colour)
    flag.rect(x0 + w / 2 - h * 0.17, y0, x0 + w / 2 + h * 0.17, y1, white)
    flag.rect(x0, y0 + h / 2 - h * 0.17, x1, y0 + h / 2 + h * 0.17, white)
    flag.rect(x0 + w / 2 - h * 0.1, y0, x0 + w / 2 + h * 0.1, y1, red)
    flag.rect(x0, y0 + h / 2 - h * 0.1, x1, y0 + h / 2 + h * 0.1, red)
    return flag


def globe(field):
    # A globe's meridians and parallels in white over the region's colour.
    flag = Flag(rgb(field))
    white = (255, 255, 255, 255)
    cx, cy, r = W / 2, H / 2, 24

    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if abs(d - r) <= 1.3:
            return True
        if d > r:
            return False
        if abs(x - cx) <= 0.8 or abs(y - cy) <= 0.8:
            return True
        for k in (0.55,):
            # Two meridians, as ellipses of half-width k r, and two parallels.
            e = ((x - cx) / (k * r)) ** 2 + ((y - cy) / r) ** 2
            if abs(e - 1) <= 0.09:
                return True
        return abs(abs(y - cy) - r * 0.5) <= 0.8

    return flag.where(inside, white)


def stars_flag():
    return {
        "W": globe("#2F5E8C"),
        "EU": Flag(rgb("#1F3F9A")).where(
            lambda x, y: any(math.hypot(x - (48 + 28 * math.sin(i * math.pi / 6)),
                                        y - (32 - 28 * math.cos(i * math.pi / 6))) <= 2.2
                             for i in range(12)), rgb("#FFCC00")),
        "AS": globe("#B8433A"),
        "AF": globe("#3D8A4A"),
        "NA": globe("#3A6EA5"),
        "SA": globe("#C9962E"),
        "OC": globe("#2A8C9C"),
        "FR": vertical("#0055A4", "#FFFFFF", "#EF4135"),
        "DE": horizontal("#000000", "#DD0000", "#FFCE00"),
        "ES": horizontal("#AA151B", "#F1BF00", "#AA151B", heights=[1, 2, 1]),
        "IT": vertical("#009246", "#FFFFFF", "#CE2B37"),
        "GB": union(Flag(rgb("#012169"))),
        "PT": vertical("#006600", "#FF0000", widths=[2, 3]).disc(38, 32, 11, rgb("#FFCC00"))
        .disc(38, 32, 7, rgb("#FF0000")).disc(38, 32, 4, rgb("#FFFFFF")),
        "NL": horizontal("#AE1C28", "#FFFFFF", "#21468B"),
        "BE": vertical("#000000", "#FDDA24", "#EF3340"),
        "CH": Flag(rgb("#DA291C")).rect(42, 14, 54, 50, rgb("#FFFFFF"))
        .rect(30, 26, 66, 38, rgb("#FFFFFF")),
        "PL": horizontal("#FFFFFF", "#DC143C"),
        "SE": nordic("#006AA7", "#FECC00"),
        "US": us_flag(),
        "CA": vertical("#D80621", "#FFFFFF", "#D80621", widths=[1, 2, 1])
        .star(48, 33, 14, rgb("#D80621"), points=7),
        "MX": vertical("#006847", "#FFFFFF", "#CE1126").disc(48, 32, 7, rgb("#8C6A3A")),
        "BR": Flag(rgb("#009C3B")).where(
            lambda x, y: abs(x - 48) / 40 + abs(y - 32) / 26 <= 1, rgb("#FFDF00"))
        .disc(48, 32, 13, rgb("#002776")),
        "AR": horizontal("#74ACDF", "#FFFFFF", "#74ACDF").disc(48, 32, 6, rgb("#F6B40E")),
        "CL": horizontal("#FFFFFF", "#D52B1E").rect(0, 0, 32, 32, rgb("#0039A6"))
        .star(16, 16, 8, rgb("#FFFFFF")),
        "JP": Flag(rgb("#FFFFFF")).disc(48, 32, 19, rgb("#BC002D")),
        "CN": Flag(rgb("#DE2910")).star(18, 18, 10, rgb("#FFDE00"))
        .star(36, 7, 3.5, rgb("#FFDE00")).star(42, 14, 3.5, rgb("#FFDE00"))
        .star(42, 24, 3.5, rgb("#FFDE00")).star(36, 31, 3.5, rgb("#FFDE00")),
        "KR": Flag(rgb("#FFFFFF")).disc(48, 32, 16, rgb("#0047A0"))
        .where(lambda x, y: math.hypot(x - 48, y - 32) <= 16 and y < 32, rgb("#CD2E3A"))
        .band(12, 12, 24, 20, 3, rgb("#000000")).band(72, 44, 84, 52, 3, rgb("#000000"))
        .band(72, 20, 84, 12, 3, rgb("#000000")).band(12, 52, 24, 44, 3, rgb("#000000")),
        "IN": horizontal("#FF9933", "#FFFFFF", "#138808").where(
            lambda x, y: abs(math.hypot(x - 48, y - 32) - 8) <= 1.2, rgb("#000080")),
        "MA": Flag(rgb("#C1272D")).where(
            lambda x, y: abs(math.hypot(x - 48, y - 32) - star_edge(x - 48, y - 32, 15)) <= 1.4,
            rgb("#006233")),
        "SN": vertical("#00853F", "#FDEF42", "#E31B23").star(48, 32, 9, rgb("#00853F")),
        "ZA": za_flag(),
        "EG": horizontal("#CE1126", "#FFFFFF", "#000000").disc(48, 32, 5, rgb("#C09300")),
        "AU": southern(rgb("#012169"), rgb("#FFFFFF")),
        "NZ": southern(rgb("#012169"), rgb("#CC142B")),
    }


def star_edge(dx, dy, r, points=5):
    a = math.atan2(dx, -dy) % (2 * math.pi)
    step = math.pi / points
    k = a / step
    i = int(k)
    t = k - i
    inner = r * 0.4
    r0, r1 = (r, inner) if i % 2 == 0 else (inner, r)
    return r0 + (r1 - r0) * t


def us_flag():
    flag = Flag(rgb("#FFFFFF"))
    for i in range(13):
        if i % 2 == 0:
            flag.rect(0, H * i / 13, W, H * (i + 1) / 13, rgb("#B22234"))
    flag.rect(0, 0, 40, H * 7 / 13, rgb("#3C3B6E"))
    for row in range(4):
        for col in range(5):
            flag.disc(5 + col * 7.5 + (row % 2) * 3.5, 4.5 + row * 7.5, 1.4, rgb("#FFFFFF"))
    return flag


def za_flag():
    flag = horizontal("#E03C31", "#FFFFFF", "#001489")
    green, gold, black = rgb("#007749"), rgb("#FFB81C"), rgb("#000000")
    # The green Y lying on its side, edged in white above (the white field) and gold towards the
    # black triangle.
    flag.band(0, 0, 40, 32, 22, green).band(0, 64, 40, 32, 22, green).rect(40, 24, W, 40, green)
    flag.where(lambda x, y: x <= 30 * (1 - abs(y - 32) / 32) - 2, gold)
    flag.where(lambda x, y: x <= 26 * (1 - abs(y - 32) / 32) - 4, black)
    return flag


def southern(field, stars):
    flag = Flag(field)
    union(flag, 0, 0, 48, 32)
    for (x, y, r) in ((72, 14, 4), (62, 32, 4), (82, 30, 4), (72, 52, 4.5)):
        flag.star(x, y, r, stars)
    return flag


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "assets", "CountryFlags"))
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    with open(os.path.join(root, "content", "localizations.json"), encoding="utf-8") as f:
        codes = [entry["code"] for entry in json.load(f)]
    flags = stars_flag()
    missing = [code for code in codes if code not in flags]
    if missing:
        print("no flag drawn for: " + ", ".join(missing), file=sys.stderr)
        return 1
    makers = {code: (lambda flag=flags[code]: flag.border().rows) for code in codes}
    return picture_icons.write_pictures(args.out, makers, args.check)

if __name__ == "__main__":
    sys.exit(main())
