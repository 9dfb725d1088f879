#!/usr/bin/env python3
"""Writes the local server's pictures: content/pictures/<category>/<file>.

One small picture for every file the client's start-up pre-download asks for, derived from the
game content (leagues, heroes, items, spells, chest types), and for the shop's currency packs,
which the lobby asks for when it shows them, so the local server can answer every request. PNG
pictures are RGBA icons (the deck's cards are each a symbol of what the power does on a disc of
its own colour; the chest packs are chests in their type's colour, drawn as the lobby's own
chests, closed and opened; the currency packs are heaps of coins or of gems); JPEG pictures are
opaque illustrations (a card's shows its symbol over its bands). The output depends only on
the content: running it again writes the same bytes. A picture redrawn for devices that hold an
older one takes a higher version in versions.json, which the tool writes only when missing.

Only the Python standard library is used (zlib for PNG, a small baseline JPEG encoder).

    tools/make-pictures.py [--content DIR] [--out DIR] [--check]

--check writes nothing and exits 1 when a picture is missing or differs.
"""

import argparse
import hashlib
import json
import math
import os
import runpy
import struct
import sys
import zlib

ICON_SIZE = 64
ILLUSTRATION_SIZE = (128, 96)


# ---------------------------------------------------------------------------------------------
# Which pictures: the start-up pre-download's table, read from the content.

def picture_list(content):
    def load(name):
        with open(os.path.join(content, name), encoding="utf-8") as f:
            return json.load(f)

    pictures = []  # (category, file name)

    def add(category, name):
        if (category, name) not in pictures:
            pictures.append((category, name))

    for league in load("leagues.json"):
        add("league", league["image_name"] + ".png")
    # The team panel's picture for a member without a league.
    add("league", "League1.png")
    add("entity_hero/face_v2", "OctopusGlow.png")
    add("entity_hero/face_v2", "Octopus.png")
    roles = []
    for hero in load("heroes.json"):
        if hero["id"] < 111:
            continue
        name = hero["image_name"].replace("B_", "").replace("R_", "").replace(".png", "")
        if name == "clover":
            for suffix in ("LuckyGlow", "Lucky", "UnluckyGlow", "Unlucky"):
                add("entity_hero/face_v2", name + suffix + ".png")
        # Both faces of every hero, clover too: the lobby shows them.
        add("entity_hero/face_v2", "B_" + name + ".png")
        add("entity_hero/face_v2", "R_" + name + ".png")
        for category in ("entity/icon", "entity_hero/illustration",
                         "entity_hero/face_loading_screen"):
            add(category, "B_" + name + ".png")
        # The versus screen shows side 1's heroes with their red icons.
        add("entity/icon", "R_" + name + ".png")
        role = hero.get("role")
        if role and role not in roles:
            roles.append(role)
            for colour in ("red", "blue", "white"):
                add("entity_hero/role", role + "_" + colour + ".png")
    # The match HUD's power slots show it where a side has no power.
    add("entity/icon", "placeholder_no_item.png")
    for item in load("items.json"):
        add("entity/icon", item["image_name"] + ".png")
        add("entity_item/illustration", item["image_name"] + ".jpg")
    for spell in load("spells.json"):
        add("ability/icon", spell["slug"] + ".png")
    # Asked for by the lobby's spell shop when it shows its tiles: one icon per player spell,
    # named by the spell's name in lower case with underscores.
    for spell in load("player_spells.json"):
        add("player_spell/icon", spell["name"].lower().replace(" ", "_") + ".png")
    chest_count = len(load("chests.json")["chest_infos_list"])
    for i in range(1, chest_count + 1):
        for category in ("shop/chest_packs/open", "shop/chest_packs/close"):
            add(category, "Runes_pack_" + str(i) + ".png")
    # Asked for when shown, not pre-downloaded: the shop's gold packs (one per gold offer) and
    # the packs the chest opening shows for its gold and gems.
    for i in range(1, len(load("shop.json").get("soft", [])) + 1):
        add("shop/soft_packs", "SoftCurrencyPack" + str(i) + ".png")
    add("shop/soft_packs", "SoftCurrencyPack2.png")
    add("shop/hard_packs", "HardCurrencyPack2.png")
    return pictures


# ---------------------------------------------------------------------------------------------
# Drawing: a colour from the name, a disc for icons, a gradient with bands for illustrations.

def colour_of(key):
    digest = hashlib.sha256(key.encode("utf-8")).digest()
    return digest[0], digest[1], digest[2]


def draw_disc(size, pixel):
    """A square picture whose pixel at distance d from its centre is pixel(d, radius), the
    radius being the icons' disc."""
    centre = (size - 1) / 2.0
    radius = size * 0.42
    return [[pixel(math.hypot(x - centre, y - centre), radius) for x in range(size)]
            for y in range(size)]


def draw_icon(key, size):
    category, _, name = key.rpartition("/")
    if category == "entity/icon" and name[:2] in SIDE_RIMS:
        # A hero's card: its face, tag and side rim as on the board, to be told apart.
        return draw_face(name, HERO_ICON_SIZE)
    r, g, b = colour_of(key)

    def pixel(d, radius):
        if d > radius:
            return (0, 0, 0, 0)
        edge = max(0.0, min(1.0, radius - d))  # soft rim
        shade = 0.6 if d > radius * 0.75 else 1.0  # the ring
        return (int(r * shade), int(g * shade), int(b * shade), int(255 * edge))
    return draw_disc(size, pixel)


def draw_empty_slot(size):
    """A grey ring with a clear middle: a slot that holds nothing."""
    def pixel(d, radius):
        inside = max(0.0, min(1.0, radius - d)) * max(0.0, min(1.0, d - radius * 0.8))
        return (120, 120, 120, int(255 * inside))
    return draw_disc(size, pixel)


def draw_illustration(key, width, height):
    r, g, b = colour_of(key)
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            t = x / (width - 1)
            band = 0.75 if (y // 12) % 2 else 1.0
            row.append((int((r * (1 - t) + 255 * t * 0.3) * band) & 255,
                        int(g * band) & 255,
                        int((b * t + 40 * (1 - t)) * band) & 255))
        rows.append(row)
    return rows


# ---------------------------------------------------------------------------------------------
# Hero faces: one 256 x 256 frame (the match reads faces as sheets of 256-texel frames), a disc
# of the hero's colour in its side's rim (blue B_, red R_, grey for the special faces) with the
# hero's three-letter tag, so that every hero on the board can be told apart.

FACE_SIZE = 256
HERO_ICON_SIZE = 128
SIDE_RIMS = {"B_": (60, 140, 230), "R_": (230, 80, 60)}
NEUTRAL_RIM = (150, 150, 150)

# 5 x 7 capitals, one string of five bits per row.
GLYPHS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "G": ["01111", "10000", "10000", "10011", "10001", "10001", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "J": ["00111", "00010", "00010", "00010", "00010", "10010", "01100"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "11011", "10001"],
    "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
}


def face_tag(stem):
    """Three letters: the first two of the name and its last (bruno BRO, brutus BRS)."""
    letters = [c for c in stem.upper() if c in GLYPHS]
    if len(letters) <= 3:
        return "".join(letters)
    return letters[0] + letters[1] + letters[-1]


def draw_face(name, size=FACE_SIZE):
    prefix = name[:2] if name[:2] in SIDE_RIMS else ""
    stem = name[len(prefix):].rsplit(".", 1)[0]
    rim = SIDE_RIMS.get(prefix, NEUTRAL_RIM)
    r, g, b = colour_of("entity_hero/face_v2/" + stem)
    # Keep the disc light enough for the dark-rimmed white letters.
    r, g, b = (int(60 + c * 0.6) for c in (r, g, b))
    # The rim, the letters and their outline keep their share of the frame at any size.
    rim_width, scale, outline_width = (size * v // FACE_SIZE for v in (20, 10, 4))
    centre = (size - 1) / 2.0
    radius = size * 0.48
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            d = math.hypot(x - centre, y - centre)
            if d > radius:
                row.append((0, 0, 0, 0))
            elif d > radius - rim_width:
                row.append(rim + (255,))
            else:
                row.append((r, g, b, 255))
        rows.append(row)
    tag = face_tag(stem)
    advance = 6 * scale
    width = advance * len(tag) - scale
    left = (size - width) // 2
    top = (size - 7 * scale) // 2
    ink = set()
    for i, letter in enumerate(tag):
        for gy, bits in enumerate(GLYPHS[letter]):
            for gx, bit in enumerate(bits):
                if bit == "1":
                    for yy in range(scale):
                        for xx in range(scale):
                            ink.add((left + i * advance + gx * scale + xx, top + gy * scale + yy))
    outline = set()
    for (x, y) in ink:
        for dx in range(-outline_width, outline_width + 1):
            for dy in range(-outline_width, outline_width + 1):
                outline.add((x + dx, y + dy))
    for (x, y) in outline - ink:
        if 0 <= x < size and 0 <= y < size and rows[y][x][3]:
            rows[y][x] = (20, 20, 20, 255)
    for (x, y) in ink:
        rows[y][x] = (255, 255, 255, 255)
    return rows


# ---------------------------------------------------------------------------------------------
# PNG (RGBA, 8 bits, no filter).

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


# ---------------------------------------------------------------------------------------------
# Baseline JPEG (YCbCr 4:4:4, the example quantisation and Huffman tables of ITU-T T.81 annex K).

ZIGZAG = [
    0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48, 41, 34, 27,
    20, 13, 6, 7, 14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58,
    59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63,
]

LUMA_QUANT = [
    16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24, 40, 57, 69,
    56, 14, 17, 22, 29, 51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104,
    113, 92, 49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99,
]
CHROMA_QUANT = [
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99, 99,
    99, 47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
]

DC_LUMA_BITS = [0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0]
DC_LUMA_VALUES = list(range(12))
DC_CHROMA_BITS = [0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0]
DC_CHROMA_VALUES = list(range(12))
AC_LUMA_BITS = [0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7D]
AC_LUMA_VALUES = bytes.fromhex(
    "01020300041105122131410613516107227114328191a1082342b1c11552d1f02433627282090a161718191a"
    "25262728292a3435363738393a434445464748494a535455565758595a636465666768696a73747576777879"
    "7a838485868788898a92939495969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9"
    "cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6e7e8e9eaf1f2f3f4f5f6f7f8f9fa")
AC_CHROMA_BITS = [0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77]
AC_CHROMA_VALUES = bytes.fromhex(
    "000102031104052131061241510761711322328108144291a1b1c109233352f0156272d10a162434e125f117"
    "18191a262728292a35363738393a434445464748494a535455565758595a636465666768696a737475767778"
    "797a82838485868788898a92939495969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7"
    "c8c9cad2d3d4d5d6d7d8d9dae2e3e4e5e6e7e8e9eaf2f3f4f5f6f7f8f9fa")


def huffman_codes(bits, values):
    codes = {}
    code = 0
    k = 0
    for length in range(1, 17):
        for _ in range(bits[length - 1]):
            codes[values[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


class BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.count = 0

    def write(self, value, length):
        for i in range(length - 1, -1, -1):
            self.acc = (self.acc << 1) | ((value >> i) & 1)
            self.count += 1
            if self.count == 8:
                self.out.append(self.acc)
                if self.acc == 0xFF:
                    self.out.append(0)  # byte stuffing
                self.acc = 0
                self.count = 0

    def flush(self):
        while self.count != 0:
            self.write(1, 1)


COS = [[math.cos((2 * x + 1) * u * math.pi / 16) for x in range(8)] for u in range(8)]


def fdct(block):
    def c(u):
        return math.sqrt(0.5) if u == 0 else 1.0

    rows = []
    for y in range(8):
        rows.append([0.5 * c(u) * sum(block[y * 8 + x] * COS[u][x] for x in range(8))
                     for u in range(8)])
    out = [0.0] * 64
    for u in range(8):
        for v in range(8):
            out[v * 8 + u] = 0.5 * c(v) * sum(rows[y][u] * COS[v][y] for y in range(8))
    return out


def size_of(value):
    value = abs(value)
    size = 0
    while value:
        size += 1
        value >>= 1
    return size


def encode_block(writer, block, quant, previous_dc, dc_codes, ac_codes):
    coefficients = fdct(block)
    quantised = [int(round(coefficients[ZIGZAG[i]] / quant[ZIGZAG[i]])) for i in range(64)]
    diff = quantised[0] - previous_dc
    size = size_of(diff)
    writer.write(*dc_codes[size])
    if size:
        writer.write(diff if diff > 0 else diff + (1 << size) - 1, size)
    run = 0
    for i in range(1, 64):
        value = quantised[i]
        if value == 0:
            run += 1
            continue
        while run > 15:
            writer.write(*ac_codes[0xF0])
            run -= 16
        size = size_of(value)
        writer.write(*ac_codes[(run << 4) | size])
        writer.write(value if value > 0 else value + (1 << size) - 1, size)
        run = 0
    if run:
        writer.write(*ac_codes[0x00])
    return quantised[0]


def jpeg_bytes(rows):
    height = len(rows)
    width = len(rows[0])

    def segment(marker, data):
        return bytes([0xFF, marker]) + struct.pack(">H", len(data) + 2) + data

    def pixel(x, y):
        return rows[min(y, height - 1)][min(x, width - 1)]

    out = bytearray(b"\xFF\xD8")
    out += segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    out += segment(0xDB, bytes([0]) + bytes(LUMA_QUANT[z] for z in ZIGZAG) +
                   bytes([1]) + bytes(CHROMA_QUANT[z] for z in ZIGZAG))
    out += segment(0xC0, struct.pack(">BHHB", 8, height, width, 3) +
                   bytes([1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1]))
    for kind_id, bits, values in ((0x00, DC_LUMA_BITS, DC_LUMA_VALUES),
                                  (0x10, AC_LUMA_BITS, AC_LUMA_VALUES),
                                  (0x01, DC_CHROMA_BITS, DC_CHROMA_VALUES),
                                  (0x11, AC_CHROMA_BITS, AC_CHROMA_VALUES)):
        out += segment(0xC4, bytes([kind_id]) + bytes(bits) + bytes(values))
    out += segment(0xDA, bytes([3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0]))

    dc_luma = huffman_codes(DC_LUMA_BITS, DC_LUMA_VALUES)
    ac_luma = huffman_codes(AC_LUMA_BITS, AC_LUMA_VALUES)
    dc_chroma = huffman_codes(DC_CHROMA_BITS, DC_CHROMA_VALUES)
    ac_chroma = huffman_codes(AC_CHROMA_BITS, AC_CHROMA_VALUES)
    writer = BitWriter()
    previous = [0, 0, 0]
    for by in range(0, height, 8):
        for bx in range(0, width, 8):
            planes = ([], [], [])
            for y in range(8):
                for x in range(8):
                    r, g, b = pixel(bx + x, by + y)[:3]
                    planes[0].append(0.299 * r + 0.587 * g + 0.114 * b - 128)
                    planes[1].append(-0.168736 * r - 0.331264 * g + 0.5 * b)
                    planes[2].append(0.5 * r - 0.418688 * g - 0.081312 * b)
            previous[0] = encode_block(writer, planes[0], LUMA_QUANT, previous[0], dc_luma, ac_luma)
            previous[1] = encode_block(writer, planes[1], CHROMA_QUANT, previous[1], dc_chroma,
                                       ac_chroma)
            previous[2] = encode_block(writer, planes[2], CHROMA_QUANT, previous[2], dc_chroma,
                                       ac_chroma)
    writer.flush()
    out += writer.out
    out += b"\xFF\xD9"
    return bytes(out)


# ---------------------------------------------------------------------------------------------

def load_lobby_drawings():
    """The lobby pictures' drawings by name (its tool's functions, read without running it)."""
    here = os.path.dirname(os.path.abspath(__file__))
    return runpy.run_path(os.path.join(here, "make-lobby-pictures.py"))


IRON = (150, 156, 168)
GOLD_BAND = (236, 190, 64)


def chest_colours(content):
    """Chest type to its body's colour: the chest's own text colour of the content."""
    with open(os.path.join(content, "chests.json"), encoding="utf-8") as f:
        infos = json.load(f)["chest_infos_list"]
    return {info["type"]: tuple(int(info["color_text"][i:i + 2], 16) for i in (0, 2, 4))
            for info in infos}


def pack_number(name):
    """The number a pack's file name ends with (Runes_pack_3.png, SoftCurrencyPack2.png)."""
    stem = name.rsplit(".", 1)[0]
    digits = len(stem) - len(stem.rstrip("0123456789"))
    return int(stem[-digits:]) if digits else 0


def draw_chest_pack(category, name, colours, chest):
    """A chest pack: a chest in its type's colour, closed, or opened on its gold; gold bands on
    every chest but the golden one, which has iron bands."""
    body = colours.get(pack_number(name), (150, 96, 52))
    golden = body[0] > 200 and body[1] > 180 and body[2] < 80
    band = IRON if golden else GOLD_BAND
    return chest(body, band, (200, 206, 214) if golden else (250, 214, 90),
                       opened=category.endswith("/open"))


# ---------------------------------------------------------------------------------------------
# The deck's cards (the powers a player puts in the deck): each a disc in the card's own colour,
# lit from above, with a symbol of what the power does laid over it, drawn with the lobby's flat
# rimmed shapes so that the cards read as the lobby's icons and tell one another apart in grey
# too (the deck shows undiscovered cards in grey).

CARD_ICON_SIZE = 128
WHITE = (246, 240, 226)
GOLDEN = (246, 196, 70)
STONE = (160, 160, 168)
RED = (214, 58, 52)


def arc(cx, cy, inner, outer, start, end):
    """The ring between the radii inner and outer from the angle start to end (degrees,
    clockwise on the screen from the right)."""
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        a = math.degrees(math.atan2(y - cy, x - cx)) % 360.0
        return inner <= d <= outer and (a - start) % 360.0 <= (end - start) % 360.0
    return inside


def bolt(dx=0, dy=0, scale=1.0):
    """A lightning bolt from the upper right to the lower left about (64, 64)."""
    points = [(74, 14), (38, 70), (60, 70), (50, 114), (90, 52), (66, 52), (80, 14)]
    return [(64 + dx + (x - 64) * scale, 64 + dy + (y - 64) * scale) for x, y in points]


def card_shapes(name, lobby):
    """The symbol of one card, a list of (inside, colour) painted in order; None for a card
    this table does not know (it keeps the plain disc)."""
    rect, circle, polygon, bar = lobby["rect"], lobby["circle"], lobby["polygon"], lobby["bar"]
    star, rotated, person = lobby["star"], lobby["rotated"], lobby["person"]

    def union(*shapes):
        return lambda x, y: any(s(x, y) for s in shapes)

    def heart(cx, cy, r):
        return union(circle(cx - r * 0.5, cy - r * 0.2, r * 0.56),
                     circle(cx + r * 0.5, cy - r * 0.2, r * 0.56),
                     polygon([(cx - r * 1.02, cy), (cx + r * 1.02, cy), (cx, cy + r * 1.1)]))

    def bricks(x0, y0, x1, y1, colour):
        """A brick wall: its mortar lines drawn as thin dark bars over it."""
        lines = [rect(x0, y, x1, y + 1.5) for y in range(int(y0) + 14, int(y1), 14)]
        for row, y in enumerate(range(int(y0), int(y1), 14)):
            for x in range(int(x0) + (10 if row % 2 else 20), int(x1), 20):
                lines.append(rect(x, y, x + 1.5, min(y + 14, y1)))
        return [(rect(x0, y0, x1, y1), colour)] + [(line, lobby["OUTLINE"]) for line in lines]

    def up_arrow(cx, top, width, colour):
        return [(polygon([(cx, top), (cx + width, top + width), (cx - width, top + width)]),
                 colour), (rect(cx - width * 0.4, top + width - 2, cx + width * 0.4,
                                top + width * 2.2), colour)]

    def skull(cx, cy):
        return [(union(circle(cx, cy, 22), rect(cx - 13, cy + 8, cx + 13, cy + 30)),
                 WHITE), (circle(cx - 9, cy + 2, 6), lobby["OUTLINE"]),
                (circle(cx + 9, cy + 2, 6), lobby["OUTLINE"]),
                (rect(cx - 1.5, cy + 20, cx + 1.5, cy + 30), lobby["OUTLINE"])]

    if name == "heal":  # a first-aid cross
        return [(union(rect(50, 22, 78, 106), rect(22, 50, 106, 78)), WHITE),
                (union(rect(56, 28, 72, 100), rect(28, 56, 100, 72)), (60, 180, 90))]
    if name == "life":  # a heart that grows
        return [(heart(58, 66, 36), RED), (circle(46, 52, 7), (250, 170, 160))] + \
            up_arrow(98, 16, 14, (120, 220, 110))
    if name == "energy_recovery":  # a battery charging
        return [(rect(40, 18, 88, 112), (70, 74, 84)), (rect(54, 10, 74, 22), (70, 74, 84)),
                (rect(46, 62, 82, 106), (120, 220, 110)),
                (polygon(bolt(0, 0, 0.62)), (250, 220, 70))]
    if name == "rampart":  # a battlement of stone with a shield
        crenels = union(rect(18, 30, 36, 50), rect(55, 30, 73, 50), rect(92, 30, 110, 50))
        return [(crenels, STONE)] + bricks(18, 48, 110, 108, STONE) + [
            (polygon([(64, 58), (88, 66), (84, 92), (64, 110), (44, 92), (40, 66)]),
             (60, 130, 220))]
    if name == "chain_lightning":  # two heroes joined by a bolt
        return [(circle(30, 34, 16), (52, 110, 196)), (circle(98, 94, 16), (52, 110, 196)),
                (union(bar(40, 42, 74, 52, 7), bar(74, 52, 54, 76, 7),
                       bar(54, 76, 88, 86, 7)), (250, 220, 70))]
    if name == "electricity":  # a charged orb with sparks
        return [(circle(64, 64, 34), (120, 200, 240)), (polygon(bolt(0, 0, 0.55)),
                                                          (250, 220, 70)),
                (star(24, 28, 17, 7), (250, 220, 70)), (star(104, 30, 15, 6), (250, 220, 70)),
                (star(102, 102, 17, 7), (250, 220, 70)), (star(26, 100, 14, 6), (250, 220, 70))]
    if name == "piercing_hit":  # an arrow through a wall
        wall = bricks(44, 34, 84, 96, (176, 110, 60))
        return wall + [(bar(18, 108, 96, 30, 5), (214, 222, 230)),
                       (polygon([(112, 14), (84, 28), (98, 42)]), (214, 222, 230)),
                       (polygon([(18, 108), (14, 92), (26, 104)]), RED),
                       (polygon([(18, 108), (34, 112), (22, 100)]), RED)]
    if name == "missiles":  # a rocket flying up to the right
        body = rotated(union(rect(52, 30, 76, 92), polygon([(52, 31), (64, 8), (76, 31)])),
                       64, 64, 45)
        fins = rotated(union(polygon([(52, 72), (38, 96), (52, 92)]),
                             polygon([(76, 72), (90, 96), (76, 92)])), 64, 64, 45)
        flame = rotated(polygon([(56, 92), (64, 122), (72, 92)]), 64, 64, 45)
        window = rotated(circle(64, 48, 7), 64, 64, 45)
        return [(flame, (250, 170, 50)), (fins, RED), (body, (214, 222, 230)),
                (window, (120, 200, 240))]
    if name == "mines":  # a bomb with a lit fuse
        return [(circle(56, 74, 36), (60, 62, 70)), (rect(48, 32, 66, 44), (120, 124, 132)),
                (bar(58, 34, 84, 20, 3), (176, 140, 90)), (star(92, 18, 14, 6), (250, 200, 60)),
                (circle(42, 62, 7), (150, 154, 164))]
    if name == "attack":  # a sword pointing up
        return [(polygon([(56, 84), (56, 26), (64, 8), (72, 26), (72, 84)]), (214, 222, 230)),
                (bar(34, 88, 94, 88, 7), GOLDEN), (rect(58, 92, 70, 114), (120, 78, 44)),
                (circle(64, 118, 7), GOLDEN)]
    if name == "bounty_kill":  # a skull over a heap of gold
        return [(circle(92, 94, 22), GOLDEN), (circle(92, 94, 12), (204, 150, 36)),
                (circle(36, 100, 18), GOLDEN), (circle(36, 100, 9), (204, 150, 36))] + \
            skull(62, 46)
    if name == "camouflage":  # a mask of leaves
        leaf = [rotated(lambda x, y, cx=cx, cy=cy: ((x - cx) / 14.0) ** 2 +
                        ((y - cy) / 7.0) ** 2 <= 1.0, cx, cy, turn)
                for cx, cy, turn in ((30, 40, -30), (98, 40, 30), (64, 30, 0))]
        mask = lambda x, y: (((x - 64) / 50.0) ** 2 + ((y - 66) / 26.0) ** 2 <= 1.0 and
                             not (((x - 64) / 16.0) ** 2 + ((y - 96) / 14.0) ** 2 <= 1.0))
        return [(blade, (78, 150, 60)) for blade in leaf] + [
            (mask, lambda x, y: (96, 120, 56) if (int(x / 18) + int(y / 14)) % 3 else
             (140, 110, 60)),
            (rotated(lambda x, y: ((x - 42) / 13.0) ** 2 + ((y - 64) / 8.0) ** 2 <= 1.0,
                     42, 64, 12), lobby["OUTLINE"]),
            (rotated(lambda x, y: ((x - 86) / 13.0) ** 2 + ((y - 64) / 8.0) ** 2 <= 1.0,
                     86, 64, -12), lobby["OUTLINE"])]
    if name == "critical":  # a burst around a target's bull's-eye
        return [(star(64, 64, 56, 30, 0), (250, 170, 50)),
                (circle(64, 64, 26), RED), (circle(64, 64, 17), WHITE),
                (circle(64, 64, 8), RED)]
    if name == "redirection":  # two arrows turning round
        def head(degrees, colour):
            a, tip = math.radians(degrees), math.radians(degrees + 28)
            return (polygon([(64 + 20 * math.cos(a), 64 + 20 * math.sin(a)),
                             (64 + 50 * math.cos(a), 64 + 50 * math.sin(a)),
                             (64 + 35 * math.cos(tip), 64 + 35 * math.sin(tip))]), colour)
        return [(arc(64, 64, 28, 42, 190, 320), GOLDEN), head(320, GOLDEN),
                (arc(64, 64, 28, 42, 10, 140), (120, 200, 240)), head(140, (120, 200, 240))]
    if name == "statue":  # a hero of stone on a plinth
        return [(rect(26, 98, 102, 114), (120, 124, 132)), (rect(34, 88, 94, 100), STONE)] + \
            [(inside, (186, 186, 192) if colour != lobby["SKIN"] else (206, 206, 210))
             for inside, colour in person(64, 8, 0.95, STONE)]
    if name == "buff_efficiency":  # stacked gold chevrons
        chevrons = []
        for i, colour in enumerate(((204, 150, 36), GOLDEN, (250, 224, 120))):
            y = 94 - 28 * i
            chevrons.append((polygon([(22, y + 12), (64, y - 22), (106, y + 12), (106, y + 30),
                                      (64, y - 4), (22, y + 30)]), colour))
        return chevrons
    if name == "teleportation":  # a swirling portal
        return [(lambda x, y: ((x - 64) / 46.0) ** 2 + ((y - 64) / 54.0) ** 2 <= 1.0,
                 (92, 60, 140)),
                (lambda x, y: ((x - 64) / 34.0) ** 2 + ((y - 64) / 42.0) ** 2 <= 1.0,
                 (150, 100, 240)),
                (lambda x, y: ((x - 64) / 20.0) ** 2 + ((y - 64) / 28.0) ** 2 <= 1.0,
                 (200, 170, 255)),
                (star(64, 64, 12, 5), (246, 240, 255))]
    if name == "resurrection":  # a gravestone under a halo
        stone = union(circle(64, 62, 30), rect(34, 62, 94, 112))
        cross = union(rect(60, 54, 68, 96), rect(50, 64, 78, 72))
        return [(lambda x, y: ((x - 64) / 28.0) ** 2 + ((y - 18) / 9.0) ** 2 <= 1.0 and
                 not ((x - 64) / 18.0) ** 2 + ((y - 18) / 4.0) ** 2 <= 1.0, GOLDEN),
                (stone, STONE), (cross, (100, 104, 112))]
    return None


def laid_over(rows, icon):
    """The icon shrunk to the picture's height and laid over its middle (the item panel's
    illustration shows the card's symbol on its own bands)."""
    height, width = len(rows), len(rows[0])
    step = len(icon) / float(height)
    left = (width - height) // 2
    out = [list(row) for row in rows]
    for y in range(height):
        for x in range(height):
            r, g, b, a = icon[int(y * step)][int(x * step)]
            if a:
                base = out[y][left + x]
                out[y][left + x] = tuple((c * a + o * (255 - a)) // 255
                                         for c, o in zip((r, g, b), base[:3]))
    return out


def card_colour(name):
    """The card's disc: the colour its name picks, kept light enough for the symbol's rims."""
    r, g, b = colour_of("entity/icon/" + name)
    return tuple(int(70 + c * 0.45) for c in (r, g, b))


def draw_card(stem, lobby):
    shapes = card_shapes(stem, lobby)
    if shapes is None:
        return None
    colour = card_colour(stem)
    disc = lobby["circle"](64, 64, 61)
    lit = lambda x, y: lobby["shade"](colour, 1.15 - 0.35 * y / CARD_ICON_SIZE)
    return lobby["layered"]([(disc, lit)] + shapes)


def picture_bytes(category, name, colours, lobby):
    key = category + "/" + name
    if category.startswith("shop/chest_packs/"):
        return png_bytes(draw_chest_pack(category, name, colours, lobby["chest"]))
    if category == "shop/soft_packs":
        return png_bytes(lobby["coin_pack"](pack_number(name)))
    if category == "shop/hard_packs":
        return png_bytes(lobby["gem_pack"](pack_number(name)))
    if name.endswith(".jpg"):
        rows = draw_illustration(key, *ILLUSTRATION_SIZE)
        if category == "entity_item/illustration":
            card = draw_card(name[:-4], lobby)
            if card is not None:
                rows = laid_over(rows, card)
        return jpeg_bytes(rows)
    if category == "entity_hero/face_v2":
        return png_bytes(draw_face(name))
    if key == "entity/icon/placeholder_no_item.png":
        return png_bytes(draw_empty_slot(ICON_SIZE))
    if category == "entity/icon" and name.endswith(".png"):
        card = draw_card(name[:-4], lobby)
        if card is not None:
            return png_bytes(card)
    return png_bytes(draw_icon(key, ICON_SIZE))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", default=os.path.join(root, "content"))
    parser.add_argument("--out", default=os.path.join(root, "content", "pictures"))
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()

    stale = []
    pictures = picture_list(args.content)
    colours = chest_colours(args.content)
    lobby = load_lobby_drawings()
    for category, name in pictures:
        path = os.path.join(args.out, *category.split("/"), name)
        data = picture_bytes(category, name, colours, lobby)
        current = None
        if os.path.exists(path):
            with open(path, "rb") as f:
                current = f.read()
        if current == data:
            continue
        stale.append(path)
        if not args.check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
    manifest = os.path.join(args.out, "versions.json")
    if not args.check and not os.path.exists(manifest):
        with open(manifest, "w", encoding="utf-8") as f:
            f.write("{}\n")
    if args.check:
        for path in stale:
            print("missing or different: " + path)
        return 1 if stale else 0
    print("%d pictures, %d written" % (len(pictures), len(stale)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
