#!/usr/bin/env python3
"""Plays the tutorial from a new account's first boot as a person would, in the client's window
on a virtual display (xvfb-run), the mouse pressed with xdotool and the screen photographed with
import: in the first match each narrator's line tapped away, the hero the pointing hand drags
flicked first, then the player's heroes flicked along the shortest way to the enemy core until
it falls and the end screen says VICTORY; then in the lobby only where the hand's fingertip
points (the starter chest, its START, the chest, the Deck tab, the hero's card and its
upgrades), then Home and PLAY where the hand shows them, until the second match's narrator
speaks.
Each picture stays in OUT_DIR (tutorial-window-*.png) and is read for what it must show.
Without xvfb-run, xdotool or import the test is skipped (77).
Usage: tutorial-window.py ARENA DATA_DIR OUT_DIR"""
import importlib.util
import math
import os
import queue
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from window_display import clusters, on_virtual_display, spread_window  # noqa: E402

spec = importlib.util.spec_from_file_location("training_window",
                                              os.path.join(HERE, "training-window.py"))
training = importlib.util.module_from_spec(spec)
spec.loader.exec_module(training)
near, light, write_png = training.near, training.light, training.write_png

MATCH_SECONDS = 1500
GUIDED_SECONDS = 400
LINE_SECONDS = 20                          # how long a narrator's line is looked at for its words
LOBBY_SECONDS = 600
VICTORY_WIDTH = 348                        # the end screen's "VICTORY", its length
PANEL = (31, 40, 51)                       # the narrator's panel
SKIN = ((246, 214, 160), (214, 170, 118))  # the hand's picture, lit and shaded
DRAG = 300                                 # a full drag (the launch's longest)
# The enemy's structures as the player (side 2, below) sees them, in the order they open the
# way to the core: a tower shields its portal (the right tower the middle portal), and the core
# is open once one of its portals has fallen; the others only when one of these stands on.
WAY_TO_THE_CORE = [("tower", (1131, 244)), ("portal", (959, 316)),
                   ("core", training.STRUCTURES["side 1's core"][0])]
TARGETS = WAY_TO_THE_CORE + [("tower", (787, 244)), ("portal", (836, 136))]


class Client(training.Client):
    def __init__(self, arena, data_dir, display):
        self.display = display
        self.lines = queue.Queue()
        self.log = []
        self.run = subprocess.Popen(
            [arena, "--define", "TUTORIAL_ENABLED=true", "--data-dir", data_dir,
             "--seconds", "3000"],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
            env=dict(os.environ, DISPLAY=display))
        threading.Thread(target=self._read, daemon=True).start()


def narrator_shown(screen):
    """The narrator's panel over the middle of the screen. The lobby's backdrop is of nearly the
    panel's colour and stands there too while the first match loads (slowly on a loaded
    machine), so the colour must also stop where a panel ends."""
    return (screen.count((560, 260, 1360, 660), lambda p: near(p, PANEL, 8), 8) > 2000
            and narrator_anywhere(screen))


def line_letters(screen):
    """The light points of the words on the narrator's panel."""
    return screen.count((560, 260, 1360, 660), light, 2)


def hand_points(screen):
    return screen.near_points(SKIN, 12, (560, 0, 1360, 1080), 6)



ATTACK = (255, 179, 71)                    # a hero's attack under its face, in orange
LIFE = (124, 240, 124)                     # and its life beside it, in green


def player_heroes(screen):
    """The centres of the player's heroes anywhere on the arena (the enemy's are out of play),
    each found by its attack and life numbers under its face: its face stands above their
    middle. Its rim would do as well, were it not broken up by what stands over it."""
    def clustered(colour):
        points = screen.near_points([colour], 30, (660, 60, 1260, 1060), 2)
        return [(x, y) for x, y, n in clusters(points, 24) if n >= 8]
    lives = clustered(LIFE)
    found = []
    for ax, ay in clustered(ATTACK):
        beside = [(lx, ly) for lx, ly in lives if 15 < lx - ax < 90 and abs(ly - ay) < 12]
        if beside:
            lx, _ = min(beside, key=lambda p: p[0] - ax)
            found.append(((ax + lx) // 2, ay - 42))
    return sorted(found)


CHEST_START = (800, 734)                   # the chest pop-up's START


def chest_start_shown(screen):
    return screen.count((672, 680, 928, 788), lambda p: near(p, (61, 143, 64), 30), 4) > 800


DECK_CARD = (47, 59, 76)                   # the deck's card panels


def deck_shown(screen):
    """The deck's screen: its rows of card panels fill the top of the window."""
    return screen.count((40, 30, 1780, 290), lambda p: near(p, DECK_CARD, 6), 8) > 1500


HOME_TAB = (1055, 1030)                    # the navigation bar's Home
HOME_PLAY_REACH = 120                      # how near Home or PLAY a fingertip on it stands


def narrator_anywhere(screen):
    """A narrator's line wherever it stands: its panel's colour over a box of its size, not over
    the whole screen (a loading screen)."""
    return 1200 < screen.count((0, 0, 1920, 1080), lambda p: near(p, PANEL, 8), 8) < 8000


def card_won_shown(screen):
    """The chest's opening: its white card block in the middle of the window."""
    return screen.count((520, 250, 1400, 830), lambda p: min(p) > 245, 8) > 4000


# The tutorial's progress bar, bottom right: its gold, once the bar has filled past a few steps,
# reads as the hand's skin.
PROGRESS_BOX = (1540, 990, 1920, 1080)


def largest_patch(points, reach):
    """The largest group of the points linked each to the next within `reach` (in x and in y):
    the hand's picture among the few points of its colours elsewhere (the camps' and the
    heroes' pictures), which once passed for its top and were pressed in its place."""
    left = set(points)
    best = []
    while left:
        patch = [left.pop()]
        for x, y in patch:
            near = [p for p in left if abs(p[0] - x) <= reach and abs(p[1] - y) <= reach]
            left.difference_update(near)
            patch.extend(near)
        if len(patch) > len(best):
            best = patch
    return best


def hand_tip(screen):
    """Where the hand's fingertip points: the top of its picture, which hangs below the tip, or
    its bottom where the hand is turned over at the screen's lower edge; None without a hand.
    Of the two ends the fingertip is the narrow one: one finger against the back of the hand
    (the picture's middle says nothing: a raised hand's skin lies about as much above as below
    it)."""
    x0, y0, x1, y1 = PROGRESS_BOX
    points = largest_patch([(x, y) for x, y in screen.near_points(SKIN, 12, step=4)
                            if not (x0 <= x < x1 and y0 <= y < y1)], 12)
    if len(points) < 60:
        return None
    top = min(points, key=lambda p: p[1])
    bottom = max(points, key=lambda p: p[1])
    skin_near = lambda end: sum(1 for p in points if math.dist(p, end) < 36)
    return top if skin_near(top) <= skin_near(bottom) else bottom


def standing(screen, heroes=()):
    """The structures still up, each by its picture, a tower also by its name under it: a hero
    come to rest on a tower hides its picture, and the tower once passed for fallen while the
    portal behind it, still shielded, was struck in vain for the rest of the match. (The middle
    portal's name lies over the player's teleport disc, whose light swirl reads as letters.)
    A hero's own face and labels resting where a fallen tower's name stood read as that name:
    the name counts only where none of the heroes covers it (a hero on the tower itself stands
    well above it)."""
    below = training.NAME_BELOW["side 1's towers"]

    def name_clear(p):
        x, y = p[0], p[1] + below
        return not any(abs(hx - x) < 80 and abs(hy - y) < 44 for hx, hy in heroes)

    return [(kind, p) for kind, p in TARGETS
            if training.structure_shown(screen, p) or
            (kind == "tower" and training.named(screen, p, below) and name_clear(p))]


def victory_said(screen):
    """The end screen's banner word: "VICTORY" is the longest of the three results."""
    xs = [x for y in range(60, 200, 2) for x in range(560, 1360, 2) if light(screen.at(x, y))]
    width = max(xs) - min(xs) if len(xs) > 30 else 0
    return abs(width - VICTORY_WIDTH) <= 14, width


def flick(client, hero, target):
    """A full drag from the hero towards the target, pressed and moved as a finger does."""
    (hx, hy), (tx, ty) = hero, target
    d = math.dist(hero, target)
    if d < 1:
        # A hero found on the target itself (lying against it): drag straight up the arena.
        tx, ty, d = hx, hy - 1, 1
    ex, ey = hx + (tx - hx) * DRAG / d, hy + (ty - hy) * DRAG / d
    client.xdotool("mousemove", hx, hy)
    time.sleep(0.15)
    client.xdotool("mousedown", 1)
    time.sleep(0.2)
    for step in range(1, 11):
        client.xdotool("mousemove", round(hx + (ex - hx) * step / 10),
                       round(hy + (ey - hy) * step / 10))
        time.sleep(0.04)
    client.xdotool("mouseup", 1)


def press_tip(client, screen, png, tip, started):
    """A press where the hand's fingertip points, the screen it was seen on kept as `png`."""
    write_png(png, screen.raw)
    print(f"{round(time.time() - started)} s: press at {tip}", flush=True)
    client.click(tip, 1.5)


def same_places(heroes, others):
    """Whether two findings of the heroes put each within a few points of where it was (the
    numbers the heroes are found by are read off a moving picture)."""
    return len(heroes) == len(others) and all(
        math.dist(a, b) < 8 for a, b in zip(sorted(heroes), sorted(others)))


def play_first_match(client, kept, failures, fail, started):
    """The tutorial's first match played as its hints say, to its end screen: each narrator's
    line read (its panel with its letters) and tapped away, the hero the hand drags flicked
    first, then the nearest hero flicked at the way to the core, until the end screen says
    VICTORY (kept as kept("9-end")). Returns the number of flicks."""
    lines = 0
    hand_seen = []
    flicks = 0
    last = None
    # Heroes whose flick moved nothing (pressed beside them, or held against a wall): passed
    # over until some flick moves a hero again.
    stuck = []
    before = None
    moved = False
    deadline = time.time() + MATCH_SECONDS
    # A match with no narrator and no hand for this long is the frozen one (empty rosters, no
    # step, no turn): nothing a person could do there.
    guided_by = time.time() + GUIDED_SECONDS
    while time.time() < deadline:
        screen = client.shot()
        if lines == 0 and not hand_seen and time.time() > guided_by:
            client.shot(kept("9-no-guide"))
            fail(f"match 1 showed no narrator's line and no hand in {GUIDED_SECONDS} s")
        if training.end_screen(screen):
            write_png(kept("9-end"), screen.raw)
            won, width = victory_said(screen)
            if not won:
                failures.append(f"match 1's end screen does not say VICTORY ({width} points)")
            break
        if narrator_shown(screen):
            lines += 1
            # The panel can be photographed in the frame before its words are drawn (on a
            # loaded machine): its words are looked for as long as the panel stands.
            if line_letters(screen) < 100:
                later = client.until(
                    LINE_SECONDS, lambda s: not narrator_shown(s) or line_letters(s) >= 100)
                if later is not None and narrator_shown(later):
                    screen = later
            write_png(kept(f"1-line-{lines}"), screen.raw)
            letters = line_letters(screen)
            if letters < 100:
                failures.append(f"the narrator's line {lines} has no letters ({letters})")
            client.click((960, 540), 0.5)
            continue
        points = hand_points(screen)
        if not moved and len(points) > 40:
            tip = hand_tip(screen)
            if tip is not None:
                hand_seen.append(tip)
            if len(hand_seen) < 8:
                time.sleep(0.2)
                continue
            if len(hand_seen) == 8:
                write_png(kept("2-hand"), screen.raw)
        heroes = player_heroes(screen)
        if not moved and not hand_seen:
            time.sleep(0.3)
            continue
        # At rest: every hero where it was a moment ago.
        if last is None or not same_places(heroes, last):
            last = heroes
            time.sleep(0.4)
            continue
        if before is not None:
            if same_places(heroes, before[0]):
                stuck.append(before[1])
            else:
                stuck = []
                moved = True
            before = None
        targets = standing(screen, heroes)
        free = [h for h in heroes if h not in stuck]
        if not free or not targets:
            last = None
            stuck = []
            time.sleep(0.4)
            continue
        kind, target = targets[0]
        if not moved:
            # The hand's fingertip lingers on the hero it drags (raised, then pressing) before
            # each drag.
            hero = max(free, key=lambda h: sum(1 for p in hand_seen if math.dist(h, p) < 50))
        else:
            hero = min(free, key=lambda h: math.dist(h, target))
        before = (heroes, hero)
        flick(client, hero, target)
        flicks += 1
        print(f"{round(time.time() - started)} s: flick {flicks} of {hero} at the {kind} "
              f"{target}; standing {len(targets)}", flush=True)
        if flicks <= 3:
            time.sleep(1.0)
            client.shot(kept(f"3-flick-{flicks}"))
        last = None
    else:
        client.shot(kept("9-no-end"))
        fail(f"match 1 did not end ({flicks} flicks)")
    if lines < 3:
        failures.append(f"match 1 showed {lines} of the narrator's lines")
    print(f"match 1 over after {flicks} flicks, {round(time.time() - started)} s", flush=True)
    return flicks


def main():
    arena, data_dir, out_dir = on_virtual_display(__file__, 500, "tutorial-window-")
    display = os.environ["DISPLAY"]
    kept = lambda name: os.path.join(out_dir, f"tutorial-window-{name}.png")
    client = Client(arena, data_dir, display)
    failures = []
    started = time.time()

    def fail(what):
        client.stop()
        tail = client.tail()
        # The client's whole log beside the pictures, for what its last lines do not say.
        with open(os.path.join(out_dir, "tutorial-window-client.log"), "w") as log:
            log.write("".join(client.log))
        sys.exit(f"{what}\n{chr(10).join(failures)}\n--- the client's last lines:\n{tail}")

    try:
        if spread_window(display, client.run.pid, 120, said=client.saw) is None:
            fail("no window")
        play_first_match(client, kept, failures, fail, started)

        # The lobby's first step: the hand on the starter chest; pressed where its fingertip
        # points (the chest may still be sliding into place: pressed again while the hand
        # stays), the chest's pop-up opens with its START.
        presses = 0
        deadline = time.time() + LOBBY_SECONDS
        opened = None
        while opened is None and time.time() < deadline:
            screen = client.shot()
            if training.end_button(screen):
                client.click(training.END_BUTTON, 1.0)
                continue
            if chest_start_shown(screen):
                opened = screen
                break
            tip = hand_tip(screen)
            if tip is None:
                time.sleep(0.3)
                continue
            presses += 1
            press_tip(client, screen, kept(f"4-hand-{presses}"), tip, started)
        if opened is None:
            client.shot(kept("5-no-chest"))
            fail(f"the lobby's hand led to no chest ({presses} presses)")
        write_png(kept("5-chest"), opened.raw)
        print(f"the starter chest's pop-up after {presses} presses, "
              f"{round(time.time() - started)} s", flush=True)

        # On to the deck, pressed only where the fingertip points: the hand over the pop-up's
        # START, then on the chest once it may open, then (the card won tapped away) on the
        # navigation bar's Deck tab, whose press opens the deck.
        presses = 0
        deadline = time.time() + LOBBY_SECONDS
        deck = None
        start_alone = 0
        while deck is None and time.time() < deadline:
            screen = client.shot()
            if deck_shown(screen):
                deck = screen
                break
            tip = hand_tip(screen)
            if tip is None and chest_start_shown(screen):
                start_alone += 1
                if start_alone == 8:
                    write_png(kept("6-start-without-hand"), screen.raw)
                    failures.append("the chest pop-up's START shows with no hand on it")
                    client.click(CHEST_START, 1.5)
                time.sleep(0.3)
                continue
            if tip is None and card_won_shown(screen):
                client.click((960, 700), 1.5)
                continue
            if tip is None:
                time.sleep(0.3)
                continue
            presses += 1
            if presses > 30:
                break
            press_tip(client, screen, kept(f"6-hand-{presses}"), tip, started)
        if deck is None:
            client.shot(kept("7-no-deck"))
            fail(f"the lobby's hand led to no deck ({presses} presses where it pointed)")
        write_png(kept("7-deck"), deck.raw)
        print(f"the deck after {presses} presses, {round(time.time() - started)} s", flush=True)

        # The first upgrade, still only where the fingertip points (the hero's card, its
        # Upgrade, the hero details' Upgrade); then the hand shows the way back to the second
        # match: the navigation bar's Home, then PLAY, whose press starts it and its narrator
        # speaks. A lobby left without a hand before PLAY is a dead end.
        presses = 0
        idle = 0
        deadline = time.time() + LOBBY_SECONDS
        second = None
        pointed_home = pointed_play = False
        while second is None and time.time() < deadline:
            screen = client.shot()
            if client.saw("scene loaded: Game") >= 2 and narrator_anywhere(screen):
                second = screen
                break
            tip = hand_tip(screen)
            if tip is not None:
                idle = 0
                presses += 1
                if presses > 30:
                    break
                pointed_home |= math.dist(tip, HOME_TAB) < HOME_PLAY_REACH
                pointed_play |= math.dist(tip, training.PLAY_BUTTON) < HOME_PLAY_REACH
                press_tip(client, screen, kept(f"8-hand-{presses}"), tip, started)
                continue
            idle += 1
            if idle == 10 and not pointed_play:
                write_png(kept("8-no-hand"), screen.raw)
                fail(f"the lobby shows no hand after {presses} presses where it pointed, and "
                     "none pointed at PLAY")
            time.sleep(0.3)
        if second is None:
            client.shot(kept("9-no-second-match"))
            fail(f"the first upgrade led to no second match ({presses} presses where the hand "
                 "pointed)")
        if not pointed_home:
            failures.append("after the upgrade no hand pointed at the navigation bar's Home")
        if second is None:
            client.shot(kept("9-no-second-match"))
            fail(f"the first upgrade led to no second match ({presses} presses where the hand "
                 "pointed)")
        write_png(kept("9-second-match"), second.raw)
        print(f"the second match's narrator after {round(time.time() - started)} s", flush=True)
    finally:
        client.stop()
    if failures:
        sys.exit("\n".join(failures))


if __name__ == "__main__":
    main()
