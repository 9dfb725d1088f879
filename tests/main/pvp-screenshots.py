#!/usr/bin/env python3
"""Plays the start of an online match between two clients through one arena-server and keeps
their pictures in OUT_DIR: the versus screen that covers the match's load (the emblem between the
two hero rows) and both sides' views of the arena at one moment once the match runs: each hero
stands half a turn round the screen's centre from where the other client shows it, so side 2
sees the arena from its own end as side 1 does. The clients run in windows of a virtual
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
# Past the load, the reveal and the swap phase's five seconds, with room for a loaded machine.
MATCH_AT = 70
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


def versus_marks(png):
    pixel = load(png)
    # The panel spans the middle of the screen, the emblem's light letters stand on it.
    panel = sum(near(pixel(x, y), PANEL, 6) for x in range(700, 1220, 8) for y in range(300, 520, 8))
    letters = sum(min(pixel(x, y)) > 200 for x in range(880, 1040, 2) for y in range(360, 480, 2))
    return panel, letters


def shows_versus(png):
    panel, letters = versus_marks(png)
    return panel >= 200 and letters >= 100


def check_versus(png):
    if not shows_versus(png):
        panel, letters = versus_marks(png)
        sys.exit(f"{png}: no versus screen (panel {panel}, letters {letters})")


def rim_masks(png):
    """Per side, the points of the arena (between its walls, below the HUD's bar) that show the
    rim colour of that side's heroes."""
    pixel = load(png)
    return {side: {(x, y) for x in range(620, 1300, 2) for y in range(140, 1040, 2)
                   if near(pixel(x, y), colour)}
            for side, colour in RIMS.items()}


def overlap(a, b, turned):
    """Rim points of a that b shows in the same colour, at the same place or half a turn round
    the screen's centre."""
    count = 0
    for side in RIMS:
        for (x, y) in a[side]:
            count += ((1920 - x if turned else x), (1080 - y if turned else y)) in b[side]
    return count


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
        # The two clients photograph the same moment: each hero stands half a turn round the
        # screen's centre from where the other client shows it (the arena is the same from
        # both ends, only the heroes tell the ends apart).
        shots = pair(arena, url, out_dir, MATCH_AT, "match")
        if all(shows_versus(png) for png in shots):
            # A loaded machine: the match has not come out from under the versus screen yet.
            shots = pair(arena, url, out_dir, 2 * MATCH_AT, "match")
        a, b = (rim_masks(png) for png in shots)
        turned, straight = overlap(a, b, True), overlap(a, b, False)
        if sum(len(points) for points in a.values()) < 40 or turned < 2 * max(straight, 10):
            sys.exit(f"the clients do not see the arena from opposite ends: half a turn "
                     f"{turned}, as it stands {straight}")
        views = {"half a turn": turned, "as it stands": straight}
        print("versus screen; the two views, rim points alike:", views)
    finally:
        serving.terminate()
        serving.wait(timeout=10)


if __name__ == "__main__":
    main()
