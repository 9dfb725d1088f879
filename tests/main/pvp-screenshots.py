#!/usr/bin/env python3
"""Plays the start of an online match between two clients through one arena-server and keeps
their pictures in OUT_DIR: the versus screen that covers the match's load (the emblem between the
two hero rows, the rows' names) and each side's view of the arena once the match runs (each sees
its own heroes, the ones with its own rim colour, in the lower half: side 2 plays from the bottom
as side 1 does), with the HUD's turn bar and gold. The clients run in windows of a virtual
display (xvfb-run), where game time is real time; without xvfb-run the test is skipped (77).
Usage: pvp-screenshots.py ARENA ARENA_SERVER CONTENT_DIR OUT_DIR"""
import importlib.util
import os
import re
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location("lobby_screenshot",
                                              os.path.join(HERE, "lobby-screenshot.py"))
lobby_screenshot = importlib.util.module_from_spec(spec)
spec.loader.exec_module(lobby_screenshot)

# The versus screen stays up this long once the match scene is there, so that the first pair
# of clients is sure to be photographed on it.
LOADING_SECONDS = 25
VERSUS_AT = 16
MATCH_AT = 60
# The rims of the heroes' faces (content/pictures/entity_hero/face_v2): R_ for side 1, B_ for
# side 2. The versus panel's colour.
RIMS = {"side 1": (230, 80, 60), "side 2": (60, 140, 230)}
PANEL = (0x2A, 0x33, 0x44)


def near(pixel, colour, tolerance=24):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


def load(png):
    """The picture's pixels by point of a 1920 x 1080 screen (y down), whatever the window's size."""
    with open(png, "rb") as f:
        width, height, rows = lobby_screenshot.decode_png(f.read())
    if width * 9 != height * 16:
        sys.exit(f"{png}: size {width} x {height}")

    def pixel(x, y_down):
        line = rows[y_down * height // 1080]
        px = x * width // 1920
        return tuple(line[px * 4:px * 4 + 3])
    return pixel


def pair(arena, url, out_dir, seconds, name):
    """Two clients searching together; their screenshots after `seconds`."""
    runs = []
    for side, seed in (("a", 3), ("b", 4)):
        data = os.path.join(out_dir, f"data-{name}-{side}")
        shutil.rmtree(data, ignore_errors=True)
        png = os.path.join(out_dir, f"pvp-{name}-{side}.png")
        if os.path.exists(png):
            os.remove(png)
        runs.append((png, subprocess.Popen(
            ["xvfb-run", "-a", "-s", "-screen 0 1920x1080x24",
             arena, "--server-url", url, "--match", "pvp", "--seed", str(seed),
             "--seconds", str(seconds), "--screenshot", png, "--data-dir", data],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)))
    shots = []
    for png, run in runs:
        out, _ = run.communicate(timeout=seconds + 90)
        if not os.path.exists(png):
            sys.exit(f"no screenshot {png}:\n{out}")
        shots.append(png)
    return shots


def check_versus(png):
    pixel = load(png)
    # The panel spans the middle of the screen, the emblem's light letters stand on it.
    panel = sum(near(pixel(x, y), PANEL, 6) for x in range(700, 1220, 8) for y in range(300, 520, 8))
    letters = sum(min(pixel(x, y)) > 200 for x in range(880, 1040, 2) for y in range(360, 480, 2))
    if panel < 200 or letters < 100:
        sys.exit(f"{png}: no versus screen (panel {panel}, letters {letters})")


def rims_below_and_above(png):
    """Per side, the rim pixels of its heroes in the arena's lower and upper halves."""
    pixel = load(png)
    counts = {}
    for side, colour in RIMS.items():
        # The arena between its walls, below the HUD's top bar.
        lower = sum(near(pixel(x, y), colour) for x in range(620, 1300, 2) for y in range(560, 1040, 2))
        upper = sum(near(pixel(x, y), colour) for x in range(620, 1300, 2) for y in range(140, 520, 2))
        counts[side] = (lower, upper)
    return counts


def main():
    arena, server, content, out_dir = sys.argv[1:5]
    if shutil.which("xvfb-run") is None:
        print("no xvfb-run: skipped")
        sys.exit(77)
    os.makedirs(out_dir, exist_ok=True)
    log = open(os.path.join(out_dir, "pvp-server.log"), "w")
    serving = subprocess.Popen(
        [server, "--port", "0", "--content", content, "--db", os.path.join(out_dir, "pvp.db"),
         "--define", "TUTORIAL_ENABLED=false", "--define", f"LOADING_SCREEN_TIME={LOADING_SECONDS}"],
        stdout=subprocess.PIPE, stderr=log, text=True)
    try:
        url = None
        deadline = time.time() + 20
        while url is None and time.time() < deadline:
            line = serving.stdout.readline()
            found = re.search(r"serving (http://\S+/)", line or "")
            if found:
                url = found.group(1)
        if url is None:
            sys.exit("the server did not start")
        for png in pair(arena, url, out_dir, VERSUS_AT, "versus"):
            check_versus(png)
        views = {}
        for png in pair(arena, url, out_dir, MATCH_AT, "match"):
            counts = rims_below_and_above(png)
            # The side a client plays has more of its heroes below than the other side has.
            lead = {side: lower - upper for side, (lower, upper) in counts.items()}
            own = max(lead, key=lead.get)
            if lead[own] <= 0 or sum(lower + upper for lower, upper in counts.values()) < 200:
                sys.exit(f"{png}: whose heroes stand below? {counts}")
            views[own] = png
        if sorted(views) != ["side 1", "side 2"]:
            sys.exit(f"both clients see the same side below: {views}")
        print("versus and both sides' views:", views)
    finally:
        serving.terminate()
        serving.wait(timeout=10)


if __name__ == "__main__":
    main()
