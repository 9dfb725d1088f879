#!/usr/bin/env python3
"""Writes the lobby's own pictures: assets/pictures/lobby/<name>.png.

Each drawn from its icon in tools/picture-icons.json ("lobby"; the game-icons library, rendered
by librsvg; tools/picture_icons.py): the navigation bar's six tabs, the play and quest buttons,
the farm's bush and monster, the currencies' icons of the rewards (a gold coin, a blue gem, the
farm's violet experience orb); the timed chests of the home screen, the free chest (wood) and
the destruction chest (dark red), which the home screen tints white while a chest waits and grey
otherwise, so they carry their own colours; the tutorial's pointing hand, which shows in the
lobby and in a match, raised and pressing (rings around the tip), the tip of the index finger at
a fifth of the width from the left and a tenth of the height from the top (the hand's pivot);
the players' rank badges (a disc) and the teams' (a frame), one per entry of the table, each in
its rank's metal. And flat panels lit from above: the top lists' row backgrounds and the deck
cards' backgrounds. The output depends only on the icon table: running it again writes the same
bytes.

    tools/make-lobby-pictures.py [--out DIR] [--check]

--check writes nothing and exits 1 when a picture is missing or differs, 77 (skipped) when the
icon library or rsvg-convert is not installed; without it the tool installs them.
"""

import argparse
import os
import sys

import picture_icons

SIZE = 128


def shade(colour, factor):
    return tuple(min(255, int(c * factor)) for c in colour[:3]) + (255,)


def panel(colour, width=SIZE, height=SIZE):
    """A flat panel lit from above, edge to edge (it is stretched over its rectangle)."""
    return [[shade(colour, 1.1 - 0.25 * y / height) for _ in range(width)] for y in range(height)]


TOP_ROWS = {"top_first": (214, 170, 60), "top_second": (170, 178, 188),
            "top_third": (176, 110, 60), "top_own": (236, 236, 236), "top_other": (52, 64, 82)}
CARD_BACKS = {"card_hero": (52, 86, 140), "card_item": (60, 110, 80), "card_empty": (60, 66, 76),
              "card_legendary": (200, 150, 40), "card_hidden": (90, 94, 100),
              "card_hidden_legendary": (130, 104, 50)}


def panels():
    out = {name: panel(c, 128, 32) for name, c in TOP_ROWS.items()}
    out.update({name: panel(c, 96, 128) for name, c in CARD_BACKS.items()})
    return out


# The icons' own colours; the currencies' come from the table, as the shop's packs share them.
ICON_COLOURS = {"tab_home": "#E8C890", "tab_deck": "#4A82D0", "tab_shop": "#D85A48",
                "tab_spells": "#F0C040", "tab_team": "#5AB46E", "tab_farm": "#C8503C",
                "play": "#D8DEE6", "quest": "#F0DCA8", "monster": "#9A5AD0", "bush": "#3C9A46",
                "chest_free": "#A8703C", "chest_destruction": "#A8363A"}

# The hand: its tip at a fifth of the width and a tenth of the height (the pivot), the finger
# pointing up and to the left, the arm leaving at the lower right; pressing, it is smaller (further
# from the eye) and rings stand around the tip.
HAND_TIP = (512 * 0.2, 512 * 0.1)
HAND_TURN = -132
HAND_SCALE = 0.82


def hand(library, icons, name):
    icon = icons["lobby"][name]
    pointer = icons["pointers"][icon]
    pressing = name == "hand_down"
    return picture_icons.pointer(library, icon, icons["colours"]["hand"], pointer["tip"],
                                 pointer["finger"], HAND_TIP, HAND_TURN,
                                 HAND_SCALE * (0.96 if pressing else 1.0),
                                 rings=(40, 66) if pressing else ())


def icon_pictures(library, icons):
    """Every lobby picture of the table, composed as its kind asks."""
    colours = icons["colours"]
    out = {}
    for name, icon in icons["lobby"].items():
        if name.startswith("hand_"):
            out[name] = hand(library, icons, name)
        elif name.startswith("rank_"):
            metal = colours["rank"][int(name.rpartition("_")[2])]
            rim = picture_icons.scaled(metal, 0.55)
            if name.startswith("rank_player_"):
                out[name] = picture_icons.disc(library, icon, metal, rim, icon_scale=0.66)
            else:
                out[name] = picture_icons.card(library, icon, metal, rim, corner=120,
                                               icon_scale=0.7)
        else:
            ink = colours["currency"].get(name) or ICON_COLOURS[name]
            out[name] = picture_icons.badge(library, icon, ink, 0.94)
    return out


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "assets", "pictures", "lobby"))
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    library = picture_icons.require(args.check)
    makers = {name: (lambda rows=rows: rows) for name, rows in panels().items()}
    for name, svg in icon_pictures(library, picture_icons.table()).items():
        makers[name] = lambda svg=svg: picture_icons.render(svg, SIZE)
    return picture_icons.write_pictures(args.out, makers, args.check)


if __name__ == "__main__":
    sys.exit(main())
