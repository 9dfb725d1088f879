#!/usr/bin/env python3
"""Plays a training match in the client's window as a person would: on a virtual display
(xvfb-run), the mouse moved and pressed with xdotool, the screen photographed with ImageMagick's
import. From the lobby the game-modes window's training entry; the versus screen of the match's
load; the HUD of the first own turn (whose turn, the round, the clock and its seconds, the gold,
each building's name); a hero pressed
and dragged (the arrow out) and flicked; the per-turn item shop, an item picked and paid; the
end-turn button (at its own size in the opponent's turn); then a deck power bought from the gold
button's panel (its name, its tick, the round's caption); at the
next own turn the power and the item active; the match given up from the menu; the end screen,
its OK and Quit; the lobby again. Each picture stays in OUT_DIR (training-window-*.png) and is
read for what it must show. Without xvfb-run, xdotool or import the test is skipped (77).
Usage: training-window.py ARENA DATA_DIR OUT_DIR"""
import os
import queue
import struct
import subprocess
import sys
import threading
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_display import HEIGHT, WIDTH, clusters, on_virtual_display, shoot, spread_window  # noqa: E402

# How long the window is given to show what a step waits for. A match's frames take a fixed
# step of game time, so on a loaded machine (a few frames a second) its opening and each move
# last many times their game time: the deadlines only bound a run that went wrong.
SHOWN_SECONDS = 30
TURN_SECONDS = 300

# Where the controls stand on the window at the layout's own 1920 x 1080 (the canvases' scaler
# then lays them out as in the scenes and templates).
MODES_BUTTON = (1160, 800)       # the home screen's MORE MODES
TRAINING_ENTRY = (960, 478)      # the game-modes window's "Training against the computer"
END_TURN = (1770, 980)           # HUD: End turn, bottom right
GOLD_BUTTON = (1800, 780)        # HUD: the gold, which opens the deck powers' panel
ITEMS_BUTTON = (1800, 620)       # HUD: Items, the per-turn item shop
SHOP_ITEM_HORN = (1260, 400)     # the item shop's third item of the allies' slot (the horn)
SHOP_CONFIRM = (1100, 795)
SHOP_CLOSE = (1320, 795)
CHAIN_POWER = (1230, 340)        # the panel's fourth deck power: the starter's chain lightning
CHAIN_POWER_MARK = (1265, 305)   # its check mark, once bought
CHAIN_POWER_LABEL = (1150, 418, 1300, 438)  # its duration label under it
CHAIN_POWER_NAME = (1142, 441, 1318, 467)   # its name under its labels
ROUND_CAPTION = (1090, 672, 1240, 708)      # the panel's "Round" beside the round's number
SECONDS_LABEL = (440, 86, 642, 122)         # the clock's seconds, under the bar's left end
PANEL_MENU = (1060, 840)         # the panel's Menu button
PANEL_CLOSE = (1410, 240)
SURRENDER = (960, 590)           # the menu's give-up button
END_BUTTON = (960, 960)          # the end screen's OK, then Quit at the same place
PLAY_BUTTON = (1160, 920)        # the home screen's PLAY

# Colours of the shipped screens.
TURN_BANNER = (90, 255, 255)     # the local side's "YOUR TURN" banner and its clock
GOLD_TEXT = (255, 215, 80)
PLAY_ORANGE = (200, 120, 30)
PICKED_ITEM = (245, 208, 71)     # the item shop's picked item
END_BANNER = (30, 127, 140)      # the end screen's result banner
END_BUTTON_FACE = (43, 76, 126)
SLOT_FACE = (59, 90, 138)        # a line-up slot showing a hero or a deck card
SLOT_EMPTY = (38, 44, 54)        # an empty line-up slot
RED_RIM = (230, 80, 60)          # the rims of side 1's and side 2's hero faces
BLUE_RIM = (60, 140, 230)
RESULTS_PANEL = (20, 32, 48)     # the results' panel
RESULTS_LOSE = (255, 96, 96)     # its "DEFEAT"

# The end screen's line-ups: two rows of eight slots of 110 points, 10 apart, centred; the
# computer's side (side 1) above, the local side's below; under each slot its name or rarity,
# then its level.
LINE_UP_ROWS = (405, 575)
LINE_UP_LEFT = 485
LABELS_BELOW = 44
LINE_UPS = (LINE_UP_LEFT, LINE_UP_ROWS[0], WIDTH - LINE_UP_LEFT,
            LINE_UP_ROWS[1] + 110 + LABELS_BELOW)


def write_png(path, raw):
    rows = b"".join(b"\x00" + raw[y * WIDTH * 3:(y + 1) * WIDTH * 3] for y in range(HEIGHT))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2,
                                                                   0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b""))


def near(pixel, colour, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


def light(pixel):
    return min(pixel) > 200


def around(point, dx, dy):
    return (point[0] - dx, point[1] - dy, point[0] + dx, point[1] + dy)


def lit_label(pixel):
    """The green of an active power's duration label."""
    return pixel[1] > 180 and pixel[0] < 100 and pixel[2] < 100


def clock_block(pixel):
    return pixel[0] < 140 and pixel[1] > 180 and pixel[2] > 180


def dark(pixel):
    return max(pixel) < 70


class Client:
    """The client in its window, its output read as it comes."""

    def __init__(self, arena, data_dir, display, extra=()):
        self.display = display
        self.lines = queue.Queue()
        self.log = []
        env = dict(os.environ, DISPLAY=display)
        self.run = subprocess.Popen(
            [arena, "--define", "TUTORIAL_ENABLED=false", "--data-dir", data_dir,
             "--seconds", "1500", *extra],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.run.stdout:
            self.lines.put(line)

    def saw(self, text):
        """How many of the client's lines so far hold `text`."""
        while not self.lines.empty():
            self.log.append(self.lines.get())
        return sum(1 for line in self.log if text in line)

    def wait_for(self, text, seconds):
        deadline = time.time() + seconds
        while time.time() < deadline:
            try:
                line = self.lines.get(timeout=0.2)
            except queue.Empty:
                if self.run.poll() is not None:
                    break
                continue
            self.log.append(line)
            if text in line:
                return True
        return False

    def xdotool(self, *args):
        return subprocess.run(["xdotool"] + [str(a) for a in args], capture_output=True, text=True,
                              env=dict(os.environ, DISPLAY=self.display)).stdout

    def click(self, point, settle=0.6):
        self.xdotool("mousemove", point[0], point[1])
        time.sleep(0.15)
        self.xdotool("mousedown", 1)
        time.sleep(0.12)
        self.xdotool("mouseup", 1)
        time.sleep(settle)

    def shot(self, png=None):
        screen = shoot(self.display)
        if png:
            write_png(png, screen.raw)
        return screen

    def until(self, seconds, test, every=0.25):
        """The first photograph within `seconds` that passes `test`, or None."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            screen = self.shot()
            if test(screen):
                return screen
            time.sleep(every)
        return None

    def shown(self, test, png=None, seconds=SHOWN_SECONDS):
        """The first photograph that passes `test`, or the last one taken when none did within
        `seconds` (the caller's checks then report what is missing); kept as `png`."""
        screen = self.until(seconds, test) or self.shot()
        if png:
            write_png(png, screen.raw)
        return screen

    def tail(self):
        """The client's last lines, after its lines on the window and the display from earlier
        (where a run that opened no window says why)."""
        while not self.lines.empty():
            self.log.append(self.lines.get())
        last = self.log[-30:]
        earlier = [line for line in self.log[:-30] if "[window]" in line or "[main]" in line]
        return "".join(earlier[:10] + (["...\n"] if earlier else []) + last)

    def stop(self):
        if self.run.poll() is None:
            self.run.terminate()
            try:
                self.run.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.run.kill()


def own_turn(screen):
    """The local side's banner across the top: "YOUR TURN" in dark letters on its colour."""
    box = (760, 8, 1160, 48)
    return (screen.count(box, lambda p: near(p, TURN_BANNER)) > 1500 and
            screen.count(box, dark) > 60)


def opponent_turn(screen):
    """The opponent's banner: red, where the local side's is blue-green."""
    box = (760, 8, 1160, 48)
    return screen.count(box, lambda p: p[0] > 200 and p[1] < 90 and p[2] < 90) > 1500


# The versus screen's hero boxes (left edges; each 153 wide from y 723 to 876), side 1's four in
# blue on the left and side 2's in red on the right, each hero's name beneath its box.
VERSUS_BOXES = [130, 305, 479, 653, 1114, 1288, 1462, 1636]


def versus_hero(screen, i):
    """A hero's box of the versus screen: its side's colour round its picture (an icon's light
    shapes in their dark outline, not a bare box) and the hero's name in light letters under it."""
    x0 = VERSUS_BOXES[i]
    if i < 4:
        side = screen.count((x0, 724, x0 + 153, 729), lambda p: p[2] > 150 and p[0] < 120, 2)
    else:
        side = screen.count((x0, 724, x0 + 153, 729), lambda p: p[0] > 150 and p[2] < 120, 2)
    inside = (x0 + 15, 738, x0 + 138, 861)
    icon = screen.count(inside, lambda p: min(p) > 200, 3)
    outline = screen.count(inside, lambda p: max(p) < 60, 3)
    name = screen.count((x0, 886, x0 + 153, 918), light, 1)
    return side > 50 and icon > 80 and outline > 40 and name > 40


def versus(screen):
    """The versus screen over the match's load: the two rows of heroes, each its picture and
    name, on the dark loading screen, the light "VS" between them."""
    letters = screen.count((900, 760, 1020, 840), light)
    return letters > 30 and all(versus_hero(screen, i) for i in range(len(VERSUS_BOXES)))


def result_banner(screen):
    """The end screen's result banner across the top of the screen, its light letters on it."""
    box = (620, 60, 1300, 200)
    return (screen.count(box, lambda p: near(p, END_BANNER, 20), 4) > 2500 and
            screen.count(box, light, 2) > 300)


def end_button(screen):
    """The end screen's OK (then Quit) face at the bottom, with its label."""
    box = (840, 920, 1080, 1000)
    return (screen.count(box, lambda p: near(p, END_BUTTON_FACE, 20), 2) > 2500 and
            screen.count(box, light, 2) > 20)


def end_screen(screen):
    return result_banner(screen) and end_button(screen)


def line_up(screen, row):
    """What each slot of a line-up row shows: "card" (a hero or a deck card, with its light
    level label under it), "empty", or "?" for anything else."""
    slots = []
    for i in range(8):
        x0, y0 = LINE_UP_LEFT + 120 * i, LINE_UP_ROWS[row]
        box = (x0 + 4, y0 + 4, x0 + 106, y0 + 106)
        level = (x0 + 2, y0 + 133, x0 + 108, y0 + 110 + LABELS_BELOW)
        if (screen.count(box, lambda p: near(p, SLOT_FACE, 12), 3) > 300 and
                screen.count(level, light, 1) > 40):
            slots.append("card")
        elif screen.count(box, lambda p: near(p, SLOT_EMPTY, 8), 3) > 1000:
            slots.append("empty")
        else:
            slots.append("?")
    return slots


def hero_face(screen, row, i, rim):
    """A hero's face in a slot: its side's rim round its icon, light shapes in a dark outline."""
    x0, y0 = LINE_UP_LEFT + 120 * i, LINE_UP_ROWS[row]
    middle = (x0 + 20, y0 + 40, x0 + 90, y0 + 70)
    return (screen.count((x0, y0, x0 + 110, y0 + 110), lambda p: near(p, rim, 30), 2) > 150 and
            screen.count(middle, lambda p: min(p) > 235, 1) > 150 and
            screen.count(middle, lambda p: max(p) < 60, 1) > 40)


def rarity_shown(screen, row, i):
    """A deck card's rarity (a hero's name): light letters just under the slot."""
    x0, y0 = LINE_UP_LEFT + 120 * i, LINE_UP_ROWS[row]
    return screen.count((x0 + 2, y0 + 110, x0 + 108, y0 + 133), light, 1) > 40


# The board's buildings as the local side (side 2, below) sees them at the first turn: where
# each tower, portal and core stands on the screen.
STRUCTURES = {"side 1's towers": [(787, 244), (1131, 244)], "side 2's towers": [(787, 833),
                                                                                (1131, 833)],
              "side 1's core": [(959, 105)], "side 2's core": [(959, 972)],
              "side 1's portals": [(836, 136), (959, 316)],
              "side 2's portals": [(959, 758), (1081, 940)]}


# How far under each building its name stands on the screen.
NAME_BELOW = {what: 90 if "core" in what else 69 for what in STRUCTURES}


def structure_shown(screen, point):
    """A building's picture at point: its icon's light shapes in their dark outline on its disc,
    not a plain disc of one colour."""
    box = around(point, 28, 28)
    share = 28 * 28 // 100  # one hundredth of the box's points read (every other one)
    return (screen.count(box, lambda p: min(p) > 200) > 6 * share and
            screen.count(box, lambda p: max(p) < 60) > 6 * share)


def label_light(pixel):
    """The cream of the arena's name labels and the HUD's light captions."""
    return pixel[0] > 190 and pixel[1] > 180 and pixel[2] > 150


def named(screen, point, below):
    """A building's name in light letters under it on the screen."""
    x, y = point
    return screen.count((x - 50, y + below - 14, x + 50, y + below + 14), label_light, 1) > 40


def tick_shown(screen):
    """A bought power's mark: a green tick within its dark rim, not a bare square of green."""
    box = around(CHAIN_POWER_MARK, 22, 22)
    tick = screen.count(box, lambda p: near(p, (70, 220, 90), 40), 1)
    square = screen.count(box, lambda p: near(p, (0, 255, 0), 20), 1)
    return tick > 150 and square < 20


def seconds_shown(screen):
    """The clock's seconds left in light letters beside the left end of its bar."""
    return screen.count(SECONDS_LABEL, label_light, 1) > 40


def hud_complete(hud):
    """The HUD of an own turn with everything the test reads on it: the banner, the round, the
    clock's blocks, the gold and End turn."""
    return (own_turn(hud) and hud.count((1740, 10, 1900, 74), light) > 40 and
            hud.count((1740, 10, 1900, 74), dark) > 400 and
            hud.count((660, 66, 1380, 90), clock_block, 2) > 1500 and
            hud.count((1730, 740, 1870, 820), lambda p: near(p, GOLD_TEXT, 50), 1) > 60 and
            hud.count((1660, 940, 1880, 1020), light, 1) > 100 and seconds_shown(hud) and
            all(named(hud, p, NAME_BELOW[what]) for what, points in STRUCTURES.items()
                for p in points))


def end_complete(end):
    """The end screen with everything the test reads on it: the result banner over OK, both
    line-ups with the deck cards' rarities and every hero's face (its picture comes on its
    own)."""
    return (end_screen(end) and line_up(end, 0) == ["card"] * 4 + ["empty"] * 4 and
            line_up(end, 1) == ["card"] * 8 and
            all(rarity_shown(end, 1, i) for i in range(4, 8)) and
            all(hero_face(end, row, i, rim) for row, rim in ((0, RED_RIM), (1, BLUE_RIM))
                for i in range(4)))


def horn_shown(screen):
    """The item shop's horn marked as the side's pick."""
    return screen.count(around(SHOP_ITEM_HORN, 90, 40), lambda p: near(p, PICKED_ITEM, 20)) > 2000


def lobby_shown(screen):
    return screen.count((1000, 880, 1320, 960), lambda p: near(p, PLAY_ORANGE)) > 3000


def back_in_lobby(client, png, seconds):
    """Whether the lobby's scene loaded and its PLAY button showed within `seconds` (the last
    photograph kept as `png`); None when the scene did not load."""
    if not client.wait_for("scene loaded: MainMenu", seconds):
        return None
    back = client.until(SHOWN_SECONDS * 2, lobby_shown)
    client.shot(png)
    return back is not None


def blue_rim_heroes(screen):
    """The centres of the heroes of the lower half wearing the blue rim (the local side's in a
    training match): clusters of rim pixels between the arena's walls."""
    points = [(x, y) for y in range(560, 1000, 3) for x in range(660, 1260, 3)
              if near(screen.at(x, y), (60, 140, 230), 30)]
    return sorted((x, y) for x, y, n in clusters(points, 45) if n >= 12)


def main():
    arena, data_dir, out_dir = on_virtual_display(__file__, 300, "training-window-")
    display = os.environ["DISPLAY"]
    kept = lambda name: os.path.join(out_dir, f"training-window-{name}.png")
    client = Client(arena, data_dir, display)
    failures = []

    def expect(ok, what):
        if not ok:
            failures.append(what)
        return ok

    def fail(what):
        client.stop()
        sys.exit(f"{what}\n{chr(10).join(failures)}\n--- the client's last lines:\n{client.tail()}")

    try:
        if not client.wait_for("lobby ready", TURN_SECONDS):
            fail("the lobby did not get ready")
        # The window as large as the display, where the layout's points are the screen's.
        if spread_window(display, client.run.pid, 60, said=client.saw) is None:
            fail("no window")
        if client.until(SHOWN_SECONDS * 2, lobby_shown) is None:
            fail("no lobby with its PLAY button in the window")

        # MORE MODES, then the training entry.
        client.click(MODES_BUTTON, 1.0)
        if client.until(SHOWN_SECONDS, lambda s: s.count((660, 450, 1260, 506),
                                             lambda p: p[1] > 100 and p[1] > p[0] + 30) > 2000) is None:
            fail("the game-modes window did not open")
        client.click(TRAINING_ENTRY, 0)
        # The versus screen stands while the match loads: a photograph of it.
        shot = client.until(TURN_SECONDS, versus, 0.05)
        if shot is None:
            fail("no versus screen while the training match loads")
        write_png(kept("1-versus"), shot.raw)

        # The first own turn, once the opening and the swap are over: the banner, the round,
        # the clock's blocks, the gold.
        if client.until(TURN_SECONDS, own_turn) is None:
            fail("no own turn in the HUD")
        hud = client.shown(hud_complete, kept("2-hud"))
        expect(own_turn(hud), "HUD: no YOUR TURN banner")
        # The round at the bar's right end, light letters on the dark bar.
        expect(hud.count((1740, 10, 1900, 74), light) > 40 and
               hud.count((1740, 10, 1900, 74), dark) > 400, "HUD: the round is not readable")
        # The clock: a row of blocks under the banner, most of its width lit.
        expect(hud.count((660, 66, 1380, 90), clock_block, 2) > 1500,
               "HUD: no clock under the banner")
        # The gold on its button.
        expect(hud.count((1730, 740, 1870, 820), lambda p: near(p, GOLD_TEXT, 50), 1) > 60,
               "HUD: the gold is not readable")
        expect(hud.count((1660, 940, 1880, 1020), light, 1) > 100, "HUD: no End turn label")
        # Each tower, portal and core shows its picture (a tower reads as a tower).
        for what, points in STRUCTURES.items():
            expect(all(structure_shown(hud, point) for point in points),
                   f"HUD: {what} show no picture")
            # And its name under it, upright.
            expect(all(named(hud, point, NAME_BELOW[what]) for point in points),
                   f"HUD: {what} carry no name")
        # The clock's seconds left beside its bar.
        expect(seconds_shown(hud), "HUD: the clock shows no seconds")

        # A hero of the local side: pressed, dragged (the arrow out), released.
        heroes = blue_rim_heroes(hud)
        if not heroes:
            fail("no hero of the local side to aim")
        hx, hy = heroes[len(heroes) // 2]
        client.xdotool("mousemove", hx, hy)
        time.sleep(0.15)
        client.xdotool("mousedown", 1)
        time.sleep(0.2)
        for step in range(1, 9):
            client.xdotool("mousemove", hx, hy + 14 * step)
            time.sleep(0.05)
        box = (max(hx - 240, 0), max(hy - 240, 0), min(hx + 240, WIDTH), min(hy + 240, HEIGHT))
        aim = client.shown(lambda s: s.differs(hud, box) > 150, kept("3-aim"))
        changed = aim.differs(hud, box)
        expect(changed > 150, f"aim: the arrow does not show round the hero at {hx}, {hy} "
                              f"({changed} points changed)")
        client.xdotool("mouseup", 1)
        moved = client.shown(lambda s: blue_rim_heroes(s) != heroes)
        expect(blue_rim_heroes(moved) != heroes, "aim: the flicked hero did not move")

        # The per-turn item shop: the horn picked for the allies' slot and paid.
        client.click(ITEMS_BUTTON)
        client.click(SHOP_ITEM_HORN)
        picked = client.shown(horn_shown, kept("4-item-picked"))
        expect(horn_shown(picked), "item shop: the horn does not show picked")
        client.click(SHOP_CONFIRM)
        after = client.shown(lambda s: s.differs(picked, (620, 220, 1300, 900)) > 2000)
        expect(after.differs(picked, (620, 220, 1300, 900)) > 2000,
               "item shop: Confirm did not close the shop")

        # The turn ended by its button once the flick has settled: pressed again while the
        # turn stays (a press during a move is not taken, a second one does nothing).
        deadline = time.time() + TURN_SECONDS
        theirs = None
        while theirs is None and time.time() < deadline:
            client.click(END_TURN, 0)
            theirs = client.until(10, opponent_turn)
        if theirs is None:
            fail("End turn did not hand the turn to the computer")
        # In the opponent's turn End turn keeps its own size: none of its face beyond its place.
        for _ in range(6):
            beyond = client.shot().count((1400, 900, 1640, 1060),
                                         lambda p: near(p, END_BUTTON_FACE, 12), 2)
            expect(beyond < 20, f"End turn drawn enlarged in the opponent's turn ({beyond})")
            time.sleep(0.3)
        # The opponent's turn is the time to buy a deck power for the next own turn.
        client.click(GOLD_BUTTON)
        # Pressed once the panel shows its powers' names: on a loaded machine it may open after
        # the click's settling time, and a press before it buys nothing.
        before = client.shown(lambda s: s.count(CHAIN_POWER_NAME, label_light, 1) > 30)
        client.click(CHAIN_POWER)
        mark_box = (CHAIN_POWER_MARK[0] - 16, CHAIN_POWER_MARK[1] - 16,
                    CHAIN_POWER_MARK[0] + 16, CHAIN_POWER_MARK[1] + 16)
        bought = client.shown(lambda s: s.differs(before, mark_box, 1) > 40 and tick_shown(s),
                              kept("5-power-bought"))
        mark = bought.differs(before, mark_box, 1)
        expect(mark > 40, f"power: no check mark on the bought power ({mark})")
        expect(bought.count(CHAIN_POWER_LABEL, lit_label, 1) < 10,
               "power: its label lit before its turn")
        # The mark is a tick in its dark rim, not a bare square of green.
        expect(tick_shown(bought), "power: its mark is not a tick")
        # Each power's name under it, and the round's number with its caption.
        expect(bought.count(CHAIN_POWER_NAME, label_light, 1) > 30, "power: no name under it")
        expect(bought.count(ROUND_CAPTION, lambda p: min(p) > 150, 1) > 30,
               "power panel: the round's number stands alone")
        client.click(PANEL_CLOSE)

        # The next own turn: the power lit in its panel, the item in its shop.
        if client.until(TURN_SECONDS, own_turn) is None:
            fail("the computer did not hand the turn back")
        client.click(GOLD_BUTTON)
        active = client.shown(lambda s: s.count(CHAIN_POWER_LABEL, lit_label, 1) > 40,
                              kept("6-power-active"))
        # Active: the check mark gone, the duration label lit.
        expect(active.count(CHAIN_POWER_LABEL, lit_label, 1) > 40,
               "power: its label is not lit in its turn")
        expect(active.differs(bought, around(CHAIN_POWER_MARK, 16, 16), 1) > 40,
               "power: the check mark stays once active")
        client.click(PANEL_CLOSE)
        client.click(ITEMS_BUTTON)
        item = client.shown(horn_shown, kept("7-item-active"))
        # The shop opens on the side's items: the horn, active, and nothing to pay.
        expect(horn_shown(item), "item shop: the horn does not show active at the next turn")
        expect(item.differs(picked, around(SHOP_CONFIRM, 140, 36)) > 100,
               "item shop: the confirm button still asks for the keys' price")
        client.click(SHOP_CLOSE)

        # Given up from the menu of the gold button's panel.
        client.click(GOLD_BUTTON)
        client.click(PANEL_MENU)
        client.click(SURRENDER, 0)
        if client.until(TURN_SECONDS, end_screen) is None:
            fail("no end screen after the surrender")
        end = client.shown(end_complete, kept("8-end"))
        expect(end_screen(end), "end screen: no result banner over its OK")
        # The line-ups: the computer's four heroes and no deck cards, the rest of its row
        # empty; the local side's four heroes and its four deck cards, each with its rarity.
        computer, own = line_up(end, 0), line_up(end, 1)
        expect(computer == ["card"] * 4 + ["empty"] * 4,
               f"end screen: the computer's line-up reads {computer}")
        expect(own == ["card"] * 8, f"end screen: the local side's line-up reads {own}")
        expect(all(rarity_shown(end, 1, i) for i in range(4, 8)),
               "end screen: a deck card without its rarity")
        # Each hero's card is its face, its icon within its side's rim (red for the computer's
        # side, blue for the local side's), and its name under it where a card's rarity
        # stands.
        for row, rim in ((0, RED_RIM), (1, BLUE_RIM)):
            faces = [hero_face(end, row, i, rim) for i in range(4)]
            expect(all(faces), f"end screen: row {row + 1}'s heroes not told apart ({faces})")
            names = [rarity_shown(end, row, i) for i in range(4)]
            expect(all(names), f"end screen: row {row + 1}'s heroes without their names ({names})")
        # OK: the banner gives way to the results, Quit where OK stood.
        client.click(END_BUTTON, 0)
        results = client.until(SHOWN_SECONDS, lambda s: not result_banner(s) and end_button(s))
        if results is None:
            fail("OK did not go on to the results")
        results = client.shown(
            lambda s: s.count(LINE_UPS, lambda p: not near(p, RESULTS_PANEL, 12), 3) < 60 and
            s.count((660, 300, 1260, 380), lambda p: near(p, RESULTS_LOSE, 40), 2) > 300,
            kept("9-results"))
        # The results' panel hides the end screen: where the cards stood, only the panel.
        through = results.count(LINE_UPS, lambda p: not near(p, RESULTS_PANEL, 12), 3)
        expect(through < 60, f"results: the end screen shows through the panel ({through})")
        expect(results.count((660, 300, 1260, 380), lambda p: near(p, RESULTS_LOSE, 40), 2) > 300,
               "results: no DEFEAT at the panel's top")
        # A training match gives no rewards: no rewards heading over an empty area.
        heading = results.count((700, 420, 1220, 500), light, 1)
        expect(heading < 10, f"results: a rewards heading without rewards ({heading})")
        client.click(END_BUTTON, 0)
        back = back_in_lobby(client, kept("10-lobby"), TURN_SECONDS)
        if back is None:
            fail("Quit did not lead back to the lobby")
        expect(back, "lobby: no PLAY button after Quit")
    finally:
        client.stop()
    if failures:
        sys.exit("\n".join(failures))
    print("a training match played in the window from the lobby and back:", out_dir)


if __name__ == "__main__":
    main()
