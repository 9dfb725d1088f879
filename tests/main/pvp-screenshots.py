#!/usr/bin/env python3
"""Plays the start of an online match between two clients through one arena-server and keeps
their pictures in OUT_DIR: the versus screen that covers the match's load (the emblem between the
two hero rows) and both sides' views of the arena at one moment once the match runs: each
side's towers, portals and core stand half a turn round the screen's centre from where the other
client shows them, so side 2 sees the arena from its own end as side 1 does. That moment is the first turn's start. Each
pair of clients runs in windows on virtual displays of their own (Xvfb), watched with import:
the first pair's windows are closed once both show the versus screen, the second pair's as soon
as both show the HUD's same round and the turn's banner ("YOUR TURN" on one, "OPPONENT'S TURN"
on the other); each client then writes the frame it shows, and both pictures show the same round
and the banner. A match's frames take a fixed step of game time, so on a loaded machine its
opening lasts minutes of real time: the test waits for what the windows show, never for a
time. Without Xvfb, xdotool or import the test is skipped (77).
Usage: pvp-screenshots.py ARENA ARENA_SERVER CONTENT_DIR OUT_DIR"""
import importlib.util
import os
import re
import shutil
import signal
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location("lobby_screenshot",
                                              os.path.join(HERE, "lobby-screenshot.py"))
lobby_screenshot = importlib.util.module_from_spec(spec)
spec.loader.exec_module(lobby_screenshot)
sys.path.insert(0, HERE)
from window_display import Screen, display_of_its_own, photograph, spread_window  # noqa: E402

# The versus screen stays up this long (of game time) once the match starts, so that both
# windows of the first pair show it together a while; the swap phase is short. The opening's
# game time passes frame by frame, and a loaded machine draws the two windows at a few frames a
# second: the shorter it is, the sooner the first turn comes there.
LOADING_SECONDS = 5
SWAP_SECONDS = 1
# How long a pair may take to show what is waited for.
PAIR_SECONDS = 600
# The rims of the towers, portals and cores of each side (tools/picture-icons.json's
# "structure_side": side 1 red, side 2 blue). They tell the arena's ends apart as the heroes do,
# but stand still and keep their colour: a hero flicked on one client and not yet on the other,
# or grey on its own client (waiting or spent), would not.
RIMS = {"side 1": (0xA8, 0x32, 0x2A), "side 2": (0x2A, 0x5A, 0xA0)}
# Near enough to a rim colour (the river's blue lies just outside it).
RIM_TOLERANCE = 16
PANEL = (0x2A, 0x33, 0x44)
# The match HUD's top bar and its End turn button.
TOP_BAR = (23, 36, 36)
END_TURN_FACE = (43, 76, 126)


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


def fresh_side(out_dir, name, side):
    """One side's data folder and picture of the run `name`, neither left from an earlier run."""
    data = os.path.join(out_dir, f"data-{name}-{side}")
    shutil.rmtree(data, ignore_errors=True)
    png = os.path.join(out_dir, f"pvp-{name}-{side}.png")
    if os.path.exists(png):
        os.remove(png)
    return data, png


def watched_pair(arena, url, server, out_dir, name, shown):
    """Two clients searching together, each in a window as large as a display of its own
    (where the layout's points are the screen's); as soon as shown(screens) holds for the two
    displays' photographs, both are closed and each writes the frame it shows then. The server
    is held meanwhile: neither client sees the other leave, nor anything else it sent, before
    its own frame is written."""
    displays, runs = [], []
    try:
        for side, seed in (("a", 3), ("b", 4)):
            displays.append(display_of_its_own())
            data, png = fresh_side(out_dir, name, side)
            runs.append((png, subprocess.Popen(
                [arena, "--server-url", url, "--match", "pvp", "--seed", str(seed),
                 "--seconds", str(PAIR_SECONDS + 60), "--screenshot", png, "--data-dir", data],
                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                env=dict(os.environ, DISPLAY=displays[-1][1]))))
        for (_, display), (_, run) in zip(displays, runs):
            if spread_window(display, run.pid, 120) is None:
                sys.exit("a client opened no window")
        deadline = time.time() + PAIR_SECONDS
        seen = False
        while not seen and time.time() < deadline:
            if any(run.poll() is not None for _, run in runs):
                break
            screens = []
            for _, display in displays:
                raw = photograph(display)
                screens.append(Screen(raw) if raw is not None else None)
            seen = None not in screens and shown(screens)
            if not seen:
                time.sleep(0.3)
        server.send_signal(signal.SIGSTOP)
        try:
            for _, run in runs:
                run.terminate()  # the window's close: the client stops and writes its frame
            outs = [run.communicate(timeout=120)[0] for _, run in runs]
        finally:
            server.send_signal(signal.SIGCONT)
        shots = []
        for (png, _), out in zip(runs, outs):
            with open(png[:-4] + ".log", "w") as log:
                log.write(out)
            if not os.path.exists(png):
                sys.exit(f"no screenshot {png}:\n{out[-3000:]}")
            if "cannot open the font" in out:
                sys.exit(f"a text's font was asked for a size it cannot take (see {png[:-4]}.log)")
            shots.append(png)
        if not seen:
            sys.exit(f"the {name} pair's windows did not show what was waited for "
                     f"(their output: {out_dir}/pvp-{name}-*.log)")
        return shots
    finally:
        for _, run in runs:
            if run.poll() is None:
                run.kill()
        for display_server, _ in displays:
            display_server.terminate()
            display_server.wait(timeout=10)


def first_turn_shown(screens):
    """Whether both displays show a turn running in the HUD, the same round on each: the round
    at the top bar's end (light letters) and the banner of the side on turn."""
    labels = []
    for screen in screens:
        at = screen.at
        # The round's letters on the HUD's dark top bar, and the End turn button's face: the
        # lobby and the loading screens have neither.
        box = [(x, y) for y in range(10, 74, 2) for x in range(1740, 1900, 2)]
        label = {(x, y) for x, y in box if min(at(x, y)) > 200}
        bar = sum(near(at(x, y), TOP_BAR, 12) for x, y in box)
        end_turn = sum(near(at(x, y), END_TURN_FACE, 12) for y in range(940, 1020, 4)
                       for x in range(1660, 1880, 4))
        if len(label) < 20 or bar < len(box) // 2 or end_turn < 500 or not turn_banner(at):
            return False
        labels.append(label)
    return same_round(labels)


def versus_shown(screens):
    return all(shows_versus(screen.at) for screen in screens)


def versus_marks(pixel):
    # The panel spans the middle of the screen, the emblem's light letters stand on it between
    # the two sides' hero rows; at the second showing the quests' light cards stand under it
    # in the emblem's place.
    panel = sum(near(pixel(x, y), PANEL, 6) for x in range(700, 1220, 8) for y in range(300, 520, 8))
    letters = sum(min(pixel(x, y)) > 200 for x in range(880, 1040, 2) for y in range(450, 570, 2))
    quests = sum(min(pixel(x, y)) > 200 for x in range(600, 1320, 4) for y in range(730, 820, 4))
    return panel, max(letters, quests)


def shows_versus(pixel):
    panel, letters = versus_marks(pixel)
    return panel >= 200 and letters >= 100


def check_versus(png):
    pixel = load(png)
    if not shows_versus(pixel):
        panel, letters = versus_marks(pixel)
        sys.exit(f"{png}: no versus screen (panel {panel}, letters {letters})")


def rim_masks(png):
    """Per side, the points of the arena (between its walls, below the HUD's bar) that show the
    rim colour of that side's structures."""
    pixel = load(png)
    return {side: {(x, y) for x in range(620, 1300, 2) for y in range(140, 1040, 2)
                   if near(pixel(x, y), colour, RIM_TOLERANCE)}
            for side, colour in RIMS.items()}


# Pairs of match photographs taken before the two views are judged apart.
PAIR_ATTEMPTS = 3

# How far a rim point may stand from its place in the other view: a thin rim drawn from either
# end falls a point or two apart.
RIM_SLACK = [(dx, dy) for dx in range(-4, 5, 2) for dy in range(-4, 5, 2)]


def overlap(a, b, turned):
    """Rim points of a that b shows in the same colour, near the same place or half a turn
    round the screen's centre, for the side with the most."""
    counts = []
    for side in RIMS:
        count = 0
        for (x, y) in a[side]:
            px, py = (1920 - x, 1080 - y) if turned else (x, y)
            count += any((px + dx, py + dy) in b[side] for dx, dy in RIM_SLACK)
        counts.append(count)
    return max(counts)


def round_label(pixel):
    """The light letters of the round at the top bar's right end."""
    return {(x, y) for x in range(1740, 1900, 2) for y in range(10, 74, 2) if min(pixel(x, y)) > 200}


def turn_banner(pixel):
    """The banner of the side on turn across the top: that side's colour, red or blue-green."""
    coloured = sum(1 for x in range(760, 1160, 4) for y in range(10, 46, 4)
                   if near(pixel(x, y), (255, 38, 38), 40) or near(pixel(x, y), (90, 255, 255), 40))
    return coloured > 600


def same_round(labels):
    return min(len(label) for label in labels) >= 20 and \
        len(labels[0] ^ labels[1]) <= len(labels[0]) // 4


def check_first_turn(shots):
    """Both clients with the match's HUD over the arena: the same round, the turn's banner."""
    pixels = [load(png) for png in shots]
    labels = [round_label(pixel) for pixel in pixels]
    if not same_round(labels):
        sys.exit(f"the two clients do not show the same round in the top bar: "
                 f"{[len(label) for label in labels]} light points, {len(labels[0] ^ labels[1])} apart")
    if not all(turn_banner(pixel) for pixel in pixels):
        sys.exit("a client does not show the first turn's banner")


def main():
    arena, server, content, out_dir = sys.argv[1:5]
    if any(shutil.which(tool) is None for tool in ("Xvfb", "xdotool", "import")):
        print("no Xvfb, xdotool or import: skipped")
        sys.exit(77)
    os.makedirs(out_dir, exist_ok=True)
    log = open(os.path.join(out_dir, "pvp-server.log"), "w")
    serving = subprocess.Popen(
        [server, "--port", "0", "--content", content, "--db", os.path.join(out_dir, "pvp.db"),
         "--define", "TUTORIAL_ENABLED=false", "--define", f"LOADING_SCREEN_TIME={LOADING_SECONDS}",
         "--define", f"GAME_SWAP_WAIT_TIME={SWAP_SECONDS}"],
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
        for png in watched_pair(arena, url, serving, out_dir, "versus", versus_shown):
            check_versus(png)
        # Each side's structures stand half a turn round the screen's centre from where the
        # other client shows them (the arena is the same from both ends, only the sides'
        # colours tell the ends apart). A pair that does not show it is taken again.
        for attempt in range(1, PAIR_ATTEMPTS + 1):
            shots = watched_pair(arena, url, serving, out_dir, "match", first_turn_shown)
            check_first_turn(shots)
            a, b = (rim_masks(png) for png in shots)
            turned, straight = overlap(a, b, True), overlap(a, b, False)
            if sum(len(points) for points in a.values()) >= 40 and turned >= 2 * max(straight, 10):
                break
            print(f"pair {attempt}: half a turn {turned}, as it stands {straight}", flush=True)
        else:
            sys.exit(f"the clients do not see the arena from opposite ends: half a turn "
                     f"{turned}, as it stands {straight}")
        views = {"half a turn": turned, "as it stands": straight}
        print("versus screen; the two views, rim points alike:", views)
    finally:
        serving.terminate()
        serving.wait(timeout=10)


if __name__ == "__main__":
    main()
