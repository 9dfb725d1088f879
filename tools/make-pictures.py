#!/usr/bin/env python3
"""Writes the local server's pictures: content/pictures/<category>/<file>.

One picture for every file the client's start-up pre-download asks for, derived from the game
content (leagues, heroes, items, spells, chest types), and for the shop's currency packs, which
the lobby asks for when it shows them, so the local server can answer every request. Each hero,
spell, power, per-turn item, role, league, chest pack and currency pack is drawn from its icon
in tools/picture-icons.json (the game-icons library, rendered by librsvg; tools/picture_icons.py):
a hero's faces are its icon on a disc of its own colour in its side's rim (blue B_, red R_, grey
for the special faces, a halo for the shining ones), its illustration the same in a frame of its
colour; a spell's, power's or item's icon a disc of its own colour in a rim of its kind (a
power's rim is its rarity's colour); a role a badge in each of its colours. The chest packs are
a chest in its type's colour, closed or opened on its treasure; the currency packs coins in the
coin's gold or gems in the gem's blue, more with the pack's number. JPEG pictures are opaque
illustrations (a power's icon large in its rarity's frame).

The output depends only on the content and the icon table: running it again writes the same
bytes. A picture it redraws (one that was there with other bytes) takes one version more in
versions.json, so that devices holding the older one fetch it again.

    tools/make-pictures.py [--content DIR] [--out DIR] [--check]

--check writes nothing and exits 1 when a picture is missing or differs, 77 (skipped) when the
icon library or rsvg-convert is not installed; without it the tool installs them. A picture
whose icon the table does not name fails either way, before the library is looked for.
"""

import argparse
import json
import math
import os
import struct
import sys

import picture_icons


# ---------------------------------------------------------------------------------------------
# Which pictures: the start-up pre-download's table, read from the content.

def picture_list(content, icons):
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
    # A daily quest's card: its hero's blue icon (drawn above), or a picture of its own.
    for quest in load("daily_quests.json"):
        add("entity/icon", "B_" + quest["image"] + ".png")
    # The match HUD's power slots show it where a side has no power.
    add("entity/icon", "placeholder_no_item.png")
    # The per-turn items of the match (named in the match's code, not in the content).
    for item in icons["per_turn_items"]:
        add("entity/icon", item + ".png")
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
# Drawing: each picture one icon of the table, composed and rendered by picture_icons.

FACE_SIZE = 256  # the match reads faces as sheets of 256-texel frames
HERO_ICON_SIZE = 128
ICON_SIZE = 128
BADGE_SIZE = 64
ILLUSTRATION_SIZE = (128, 96)
GLOW = "#FFE066"
SPELL_RIM = "#F6F0E2"
PLAYER_SPELL_RIM = "#F0B428"
PER_TURN_RIM = "#C8A060"
EMPTY_SLOT = "#787878"


HERO_CATEGORIES = ("entity_hero/face_v2", "entity_hero/face_loading_screen",
                   "entity_hero/illustration")


def hero_stem(name):
    """A hero picture's side prefix, its stem and whether it shines: R_brutus.png is
    ("R_", "brutus", False), cloverLuckyGlow.png ("", "cloverLucky", True)."""
    side = name[:2] if name[:2] in ("B_", "R_") else ""
    stem = name[len(side):].rsplit(".", 1)[0]
    glow = stem.endswith("Glow")
    return side, stem[:-len("Glow")] if glow else stem, glow


def table_entry(category, name, icons):
    """Where the icon table names a picture's icon: (group, key), or None for the one picture
    drawn without one (the empty slot of a power, a bare ring)."""
    stem = name.rsplit(".", 1)[0]
    if category == "entity/icon" and hero_stem(name)[1] in icons["quests"]:
        return "quests", hero_stem(name)[1]
    if category in HERO_CATEGORIES or (category == "entity/icon" and name[:2] in ("B_", "R_")):
        return "heroes", hero_stem(name)[1]
    if category == "entity_hero/role":
        return "roles", stem.rpartition("_")[0]
    if category == "entity/icon":
        if stem == "placeholder_no_item":
            return None
        return ("per_turn_items" if stem in icons["per_turn_items"] else "powers"), stem
    if category.startswith("shop/chest_packs/"):
        return "chest_packs", category.rpartition("/")[2]
    groups = {"league": "leagues", "ability/icon": "spells", "player_spell/icon": "player_spells",
              "entity_item/illustration": "powers", "shop/soft_packs": "currency_packs",
              "shop/hard_packs": "currency_packs"}
    return (groups[category], stem) if category in groups else None


def table_gaps(pictures, icons):
    """The pictures whose icon the table does not name, as lines to print."""
    gaps = []
    for category, name in pictures:
        entry = table_entry(category, name, icons)
        if entry is not None and entry[1] not in icons.get(entry[0], {}):
            gaps.append("%s/%s: no icon for %r in the table's %r" % (category, name, entry[1],
                                                                       entry[0]))
    return gaps


class Drawer:
    """What every picture is drawn from: the icon table, the library and the content's
    rarities."""

    def __init__(self, content, library, icons):
        self.library = library
        self.icons = icons
        self.colours = icons["colours"]
        self.chests = chest_colours(content)
        self.rarity = {}
        for name in ("items.json", "heroes.json"):
            with open(os.path.join(content, name), encoding="utf-8") as f:
                for entry in json.load(f):
                    self.rarity.setdefault(entry["image_name"].replace(".png", ""),
                                           str(entry.get("rarity", 1)))

    def icon(self, category, name):
        group, key = table_entry(category, name, self.icons)
        return self.icons[group][key]

    def hero(self, category, name):
        """A hero's picture parts: its icon, its disc, its rim and a glow for the shining faces
        (B_brutus, R_brutus, cloverLuckyGlow, OctopusGlow)."""
        side, stem, glow = hero_stem(name)
        rim = self.colours["side"].get(side, self.colours["side"]["neutral"])
        base = "clover" if stem.startswith("clover") else stem
        return (self.icon(category, name), picture_icons.own_colour("hero/" + base), rim,
                GLOW if glow else None)

    def disc_png(self, icon, fill, rim, size, **options):
        return picture_icons.png_bytes(
            picture_icons.render(picture_icons.disc(self.library, icon, fill, rim, **options),
                                 size))

    def badge_png(self, icon, ink, size):
        return picture_icons.png_bytes(
            picture_icons.render(picture_icons.badge(self.library, icon, ink, 0.94), size))

    def picture(self, category, name):
        stem = name.rsplit(".", 1)[0]
        if category in ("entity_hero/face_v2", "entity_hero/face_loading_screen"):
            icon, fill, rim, glow = self.hero(category, name)
            return self.disc_png(icon, fill, rim, FACE_SIZE, glow=glow)
        if category == "entity_hero/illustration":
            # Shown for either side (the versus screen frames it in the side's colour): its
            # frame is the hero's own colour, darker.
            icon, fill, _, _ = self.hero(category, name)
            svg = picture_icons.card(self.library, icon, fill, picture_icons.scaled(fill, 0.55))
            return picture_icons.png_bytes(picture_icons.render(svg, FACE_SIZE))
        if category == "entity_hero/role":
            colour = stem.rpartition("_")[2]
            svg = picture_icons.badge(self.library, self.icon(category, name),
                                      self.colours["role"][colour])
            return picture_icons.png_bytes(picture_icons.render(svg, BADGE_SIZE))
        if category == "league":
            colour = self.colours["league"][stem]
            return self.disc_png(self.icon(category, name), colour,
                                 picture_icons.scaled(colour, 0.6), ICON_SIZE)
        if category == "ability/icon":
            return self.disc_png(self.icon(category, name),
                                 picture_icons.own_colour("spell/" + stem), SPELL_RIM, ICON_SIZE)
        if category == "player_spell/icon":
            return self.disc_png(self.icon(category, name),
                                 picture_icons.own_colour("player_spell/" + stem, 0.36),
                                 PLAYER_SPELL_RIM, ICON_SIZE)
        if category == "entity_item/illustration":
            width, height = ILLUSTRATION_SIZE
            svg = picture_icons.card(self.library, self.icon(category, name),
                                     picture_icons.own_colour("power/" + stem),
                                     self.colours["rarity"][self.rarity[stem]], width * 4,
                                     height * 4, corner=0)
            rows = picture_icons.render(svg, width, height)
            return jpeg_bytes(picture_icons.on_background(rows, (20, 20, 24)))
        if category.startswith("shop/chest_packs/"):
            # A chest in its type's colour, closed or opened on its treasure.
            colour = self.chests.get(pack_number(name), "#96603A")
            return self.badge_png(self.icon(category, name), colour, ICON_SIZE)
        if category in ("shop/soft_packs", "shop/hard_packs"):
            currency = "coin" if category == "shop/soft_packs" else "gem"
            return self.badge_png(self.icon(category, name), self.colours["currency"][currency],
                                  ICON_SIZE)
        if category == "entity/icon":
            if hero_stem(name)[1] in self.icons["quests"]:
                # In the local side's blue rim, as the hero quests' icons.
                return self.disc_png(self.icon(category, name),
                                     picture_icons.own_colour("quest/" + hero_stem(name)[1]),
                                     self.colours["side"]["B_"], HERO_ICON_SIZE)
            if name[:2] in ("B_", "R_"):
                icon, fill, rim, _ = self.hero(category, name)
                return self.disc_png(icon, fill, rim, HERO_ICON_SIZE)
            if stem == "placeholder_no_item":
                return picture_icons.png_bytes(
                    picture_icons.render(picture_icons.ring(EMPTY_SLOT), BADGE_SIZE))
            if stem in self.icons["per_turn_items"]:
                return self.disc_png(self.icon(category, name),
                                     picture_icons.own_colour("item/" + stem, 0.34),
                                     PER_TURN_RIM, ICON_SIZE)
            return self.disc_png(self.icon(category, name),
                                 picture_icons.own_colour("power/" + stem),
                                 self.colours["rarity"][self.rarity[stem]], ICON_SIZE)
        raise SystemExit("no drawing for %s/%s" % (category, name))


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

def chest_colours(content):
    """Chest type to its body's colour: the chest's own text colour of the content."""
    with open(os.path.join(content, "chests.json"), encoding="utf-8") as f:
        infos = json.load(f)["chest_infos_list"]
    return {info["type"]: "#" + info["color_text"].upper() for info in infos}


def pack_number(name):
    """The number a pack's file name ends with (Runes_pack_3.png, SoftCurrencyPack2.png)."""
    stem = name.rsplit(".", 1)[0]
    digits = len(stem) - len(stem.rstrip("0123456789"))
    return int(stem[-digits:]) if digits else 0


def raise_versions(manifest, redrawn):
    """One version higher for every redrawn picture (a picture not listed is at version 1);
    the file is written when missing or changed, its keys sorted."""
    versions = {}
    if os.path.exists(manifest):
        with open(manifest, encoding="utf-8") as f:
            versions = json.load(f)
    before = dict(versions)
    for key in redrawn:
        versions[key] = versions.get(key, 1) + 1
    if versions != before or not os.path.exists(manifest):
        with open(manifest, "w", encoding="utf-8") as f:
            json.dump(versions, f, indent=2, sort_keys=True)
            f.write("\n")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", default=os.path.join(root, "content"))
    parser.add_argument("--out", default=os.path.join(root, "content", "pictures"))
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()

    icons = picture_icons.table()
    pictures = picture_list(args.content, icons)
    # Checked before the library is needed: a thing without its line in the table fails also
    # where the pictures cannot be drawn.
    gaps = table_gaps(pictures, icons)
    if gaps:
        print("\n".join(gaps) + "\nadd them to " + picture_icons.TABLE_PATH)
        return 1
    drawer = Drawer(args.content, picture_icons.require(args.check), icons)
    stale = []
    redrawn = []  # pictures that were there and changed: devices must fetch them again
    for category, name in pictures:
        path = os.path.join(args.out, *category.split("/"), name)
        data = drawer.picture(category, name)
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
            if current is not None:
                redrawn.append(category + "/" + name)
    if not args.check:
        raise_versions(os.path.join(args.out, "versions.json"), redrawn)
    if args.check:
        for path in stale:
            print("missing or different: " + path)
        return 1 if stale else 0
    print("%d pictures, %d written" % (len(pictures), len(stale)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
