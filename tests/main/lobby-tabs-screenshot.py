#!/usr/bin/env python3
"""Shoots every tab of the lobby, and the screens behind its main buttons, as a person sees them:
in a window on a virtual display when xvfb-run is there (headless otherwise), one run of the
client per screen with --click, the pictures kept in OUT_DIR (arena-tab-<screen>.png). Each
picture must show a screen, not a blank or white one: light letters on it, little pure white,
the screen's own probe point of the expected kind, and its pictures where it has them.
Usage: lobby-tabs-screenshot.py ARENA DATA_DIR OUT_DIR"""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from importlib import import_module

decode_png = import_module("lobby-screenshot").decode_png

NAV = "LobbyCanvas/NavBar/"
DECK = "LobbyCanvas/BuildPanel/Lists/Content/Deck/Card 111"
SHOP = "LobbyCanvas/ShopPanel/Scroll/Content/"
MONSTER = "LobbyCanvas/FarmPanel/Map/Monster/Figure"
LEAGUES = "LobbyCanvas/Home/PlayerLeagueInfos/Content"

# screen name, clicks, probe (x, y from the top, as shares of the picture), what it must be there
# and the share of pure white allowed (the pop-ups' frames are white)
SCREENS = [
    # The gold counter's coin, in its bright ring beside the raised middle.
    ("home", [], (0.378, 0.139), "gold", 0.15),
    ("shop", [NAV + "Shop"], (0.2, 0.13), "panel", 0.15),
    ("pack", [NAV + "Shop", SHOP + "ListPack/PackItem"], (0.5, 0.5), "light", 0.4),
    ("deck", [NAV + "Deck"], (0.5, 0.5), "panel", 0.15),
    # The starter's Brutus can reach his second level: his selection offers the upgrade, which
    # opens his details as Info does.
    ("hero", [NAV + "Deck", DECK, DECK + "/SelectedCard/Selected/Upgrade"], (0.8, 0.45), "panel",
     0.15),
    ("spells", [NAV + "Spells"], (0.2, 0.4), "panel", 0.15),
    ("farm", [NAV + "Farm"], (0.5, 0.5), "dark", 0.15),
    # The monster tapped to death: its countdown panel where it stood, read at its four corners
    # and beside its text (the coins its taps dropped lie where they fell, some on the panel:
    # most of the points, not all, must be dark).
    ("farm-countdown", [NAV + "Farm"] + [MONSTER] * 3,
     [(0.438, 0.565), (0.562, 0.565), (0.438, 0.66), (0.562, 0.66), (0.44, 0.59)], "dark", 0.15),
    ("team", [NAV + "Team"], (0.75, 0.6), "panel", 0.15),
    # The league box opens the league list: a row of the list between its cards and reward.
    ("leagues", [LEAGUES], (0.63, 0.55), "panel", 0.15),
]

# Points of a screen where an icon picture stands: the hero details' two spell icons show their
# pictures (a light icon in a dark outline), not bare white squares nor plain discs.
PICTURED = {"hero": [(0.185, 0.574), (0.539, 0.574)]}

# Points where a coloured picture stands, each with its colour: the currencies' coin and gem and
# the timed chests at home, the gold packs and the chests (each in its type's colour) in the
# shop: the icon in its colour inside its dark outline, not a blank or a plain disc.
GOLD, GEM = (246, 196, 70), (80, 180, 240)
COLOURED = {
    "home": [((0.372, 0.139), GOLD), ((0.528, 0.139), GEM), ((0.177, 0.636), (168, 112, 60)),
             ((0.792, 0.636), (168, 54, 58))],
    "shop": [((x, 0.306), GOLD) for x in (0.273, 0.424, 0.576, 0.727)] +
            [((x, 0.666), colour) for x, colour in ((0.156, (139, 90, 43)), (0.328, (192, 192, 192)),
                                                    (0.5, (255, 215, 0)), (0.672, (155, 48, 255)),
                                                    (0.843, (210, 55, 45)))],
}


def picture_at(rows, cx, cy, half):
    """Why the square of half-side half about (cx, cy) shows no icon picture, or None: an icon is
    light shapes with a dark outline, on its disc."""
    total = white = dark = light = 0
    for y in range(cy - half, cy + half):
        for x in range(cx - half, cx + half):
            r, g, b = rows[y][x * 4:x * 4 + 3]
            total += 1
            white += min(r, g, b) > 245
            dark += max(r, g, b) < 80
            light += min(r, g, b) > 200
    if white > total * 0.6:
        return f"at ({cx}, {cy}) it is white"
    if dark < total * 0.05 or light < total * 0.1:
        return (f"at ({cx}, {cy}) no icon: {dark * 100 // total}% outline, "
                f"{light * 100 // total}% light")
    return None


def coloured_picture_at(rows, cx, cy, half, colour):
    """Why the square about (cx, cy) shows no picture in colour, or None: the icon's colour and
    its warm dark outline (the backgrounds' darks are blue)."""
    total = ink = outline = 0
    for y in range(cy - half, cy + half):
        for x in range(cx - half, cx + half):
            r, g, b = rows[y][x * 4:x * 4 + 3]
            total += 1
            ink += all(abs(a - c) <= 40 for a, c in zip((r, g, b), colour))
            outline += max(r, g, b) < 60 and r >= b
    if ink < total * 0.12 or outline < total * 0.05:
        return (f"at ({cx}, {cy}) no picture in {colour}: {ink * 100 // total}% of its colour, "
                f"{outline * 100 // total}% outline")
    return None


def kind_of(pixel):
    r, g, b = pixel[:3]
    if min(r, g, b) > 200:
        return "light"
    if r > 200 and g > 150 and b < 90:
        return "gold"
    if max(r, g, b) < 90:
        return "panel" if b > r else "dark"
    return "other"


def shoot(arena, data_dir, png, clicks):
    command = [arena, "--until", "lobby", "--seconds", "160", "--define", "TUTORIAL_ENABLED=false",
               "--data-dir", data_dir, "--screenshot", png]
    for click in clicks:
        command += ["--click", click]
    if shutil.which("xvfb-run") and not os.environ.get("DISPLAY"):
        # A display number of its own to start from: two xvfb-run -a started at once (other
        # window tests of the same run) may otherwise race for the same one.
        first = 200 + os.getpid() % 600
        command = ["xvfb-run", "-a", "-n", str(first), "-s", "-screen 0 1920x1080x24"] + command
    else:
        command.append("--headless")
    run = subprocess.run(command, capture_output=True, text=True, timeout=300)
    if run.returncode != 0 or "lobby ready" not in run.stdout:
        return f"the run failed ({run.returncode}):\n{run.stdout[-2000:]}\n{run.stderr[-2000:]}"
    for click in clicks:
        if f"pressed {click}" not in run.stdout:
            return f"{click} was not pressed:\n{run.stdout[-2000:]}"
    return None


def check(png, probe, want, whiteShare, pictured=(), coloured=()):
    with open(png, "rb") as f:
        width, height, rows = decode_png(f.read())
    if width < 640 or height < 360:
        return f"size {width} x {height}"
    step = 4
    light = white = total = 0
    for y in range(0, height, step):
        line = rows[y]
        for x in range(0, width, step):
            r, g, b = line[x * 4:x * 4 + 3]
            total += 1
            if min(r, g, b) > 200:
                light += 1
            if min(r, g, b) > 245:
                white += 1
    failures = []
    if white > total * whiteShare:
        failures.append(f"{white * 100 // total}% of it is white")
    if light < 200 // step:
        failures.append(f"only {light} light pixels: no letters")
    # One probe point, or a list of them of which more than half must be of the kind.
    points = probe if isinstance(probe, list) else [probe]
    wrong = []
    for px, py in points:
        x, y = int(px * width), int(py * height)
        got = kind_of(rows[y][x * 4:x * 4 + 4])
        if got != want:
            wrong.append(f"at ({x}, {y}) it is {got} {tuple(rows[y][x * 4:x * 4 + 4])}, not {want}")
    if len(wrong) * 2 >= len(points):
        failures.extend(wrong)
    for point in pictured:
        problem = picture_at(rows, int(point[0] * width), int(point[1] * height), width // 53)
        if problem:
            failures.append(problem)
    for point, colour in coloured:
        problem = coloured_picture_at(rows, int(point[0] * width), int(point[1] * height),
                                      width // 74, colour)
        if problem:
            failures.append(problem)
    return "; ".join(failures) or None


def main():
    arena, data_dir, out_dir = sys.argv[1:4]
    shutil.rmtree(data_dir, ignore_errors=True)
    os.makedirs(out_dir, exist_ok=True)
    failures = []
    for name, clicks, probe, want, whiteShare in SCREENS:
        png = os.path.join(out_dir, f"arena-tab-{name}.png")
        problem = shoot(arena, data_dir, png, clicks) or check(
            png, probe, want, whiteShare, PICTURED.get(name, ()), COLOURED.get(name, ()))
        if problem:
            failures.append(f"{name}: {problem}")
        else:
            print(f"{name}: {png}")
    if failures:
        sys.exit("\n".join(failures))
    print("every lobby screen is in its screenshot")


if __name__ == "__main__":
    main()
