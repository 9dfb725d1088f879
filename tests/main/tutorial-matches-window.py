#!/usr/bin/env python3
"""Plays some of the guided tutorial's later matches as a person would, in the client's window
on a virtual display (xvfb-run), the mouse pressed with xdotool and the screen photographed with
import. The account starts at the tutorial's step before the first of them, brought there by the
server's own tutorial requests (tutorial_progress.py). From the lobby only where the hand's
fingertip points, and once no hand shows Home and PLAY; in each match each narrator's line
tapped away, where the hand points pressed (and where a press there changed nothing, the hero
under it, whose numbers it covers, flicked along the hand's way), the player's heroes flicked
along the shortest way to the enemy core and End turn pressed when no flick moves anything,
until the end screen says VICTORY; its OK and Quit back to the lobby. Each picture stays in OUT_DIR
(tutorial-matches-window-FIRST-*.png) and is read for what it must show. Without xvfb-run,
xdotool or import the test is skipped (77).
Usage: tutorial-matches-window.py ARENA SERVER CONTENT DATA_DIR OUT_DIR FIRST LAST
(FIRST and LAST count the beginner tutorial's matches, 2 to 8)."""
import math
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import tutorial_progress  # noqa: E402
from window_display import sibling_script, spread_window  # noqa: E402


training = sibling_script("training_window", "training-window.py")
first = sibling_script("tutorial_window", "tutorial-window.py")
write_png = training.write_png

LOBBY_SECONDS = 240
MATCH_SECONDS = 1200
# A match in which nothing a person can act on shows for this long is stuck.
IDLE_SECONDS = 150


PLAYER_BAR = (90, 255, 255)      # the life bar over each of the player's heroes
ENEMY_BAR = (255, 38, 38)        # and over each of the computer's


def own_heroes(screen):
    """The player's heroes: those found by their numbers under whose face's bar is the
    player's colour, not the computer's."""
    def bar(x, y, colour):
        return screen.count((x - 70, y - 80, x + 70, y - 25),
                            lambda p: training.near(p, colour, 12), 2)
    return [(x, y) for x, y in first.player_heroes(screen)
            if bar(x, y, PLAYER_BAR) > 40 and bar(x, y, PLAYER_BAR) > bar(x, y, ENEMY_BAR)]


def standing(screen):
    """The enemy's structures on the way to its core that still stand: each one's picture and
    its name under it (a booster or a camp's picture where a fallen one stood has no name)."""
    return [(kind, p) for kind, p in first.TARGETS
            if training.structure_shown(screen, p) and
            training.named(screen, p, 90 if kind == "core" else 69)]


def in_match(screen):
    """A match's turn banner across the top (a match against the computer may load its scene
    without the client's loader, which would say so)."""
    return training.own_turn(screen) or training.opponent_turn(screen)


class Client(first.Client):
    def __init__(self, arena, url, data_dir, display):
        self.display = display
        self.lines = first.queue.Queue()
        self.log = []
        self.run = subprocess.Popen(
            [arena, "--server-url", url, "--data-dir", data_dir, "--seconds", "3000"],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
            env=dict(os.environ, DISPLAY=display))
        first.threading.Thread(target=self._read, daemon=True).start()


def in_lobby(client, kept, fail, started, games):
    """From the lobby into the next match: where the hand's fingertip points, the chest's card
    tapped away, and with no hand for a while Home and PLAY; done when the match scene loads."""
    presses = 0
    idle = 0
    deadline = time.time() + LOBBY_SECONDS
    while time.time() < deadline:
        if client.saw("scene loaded: Game") > games:
            return
        screen = client.shot()
        if in_match(screen):
            return
        tip = first.hand_tip(screen)
        if tip is not None:
            idle = 0
            presses += 1
            if presses > 30:
                break
            first.press_tip(client, screen, kept(f"lobby-hand-{presses}"), tip, started)
            continue
        if first.card_won_shown(screen):
            client.click((960, 700), 1.5)
            continue
        idle += 1
        if idle % 10 == 0:
            write_png(kept(f"lobby-{idle // 10}"), screen.raw)
            print(f"{round(time.time() - started)} s: no hand; Home, then PLAY", flush=True)
            client.click(first.HOME_TAB, 1.5)
            client.click(training.PLAY_BUTTON, 1.5)
        time.sleep(0.3)
    client.shot(kept("no-match"))
    fail(f"the lobby led to no match ({presses} presses where the hand pointed)")


def play_match(client, kept, failures, fail, started, number):
    """One match to its end screen, which must say VICTORY: lines tapped, the hand's point
    pressed, heroes flicked at the way to the core, End turn when nothing moves."""
    lines = 0
    flicks = 0
    turns_ended = 0
    hand_presses = 0
    tapped = None                # the screen of the line tapped last, while it shows
    # Where the hand's fingertip was pressed, and where it was seen.
    pressed = []
    tips = []
    last = None
    stuck = []
    before = None
    acted = time.time()
    deadline = time.time() + MATCH_SECONDS
    while time.time() < deadline:
        if time.time() - acted > IDLE_SECONDS:
            client.shot(kept("stuck"))
            fail(f"match {number}: nothing to act on for {IDLE_SECONDS} s ({lines} lines, "
                 f"{flicks} flicks, {turns_ended} turns ended)")
        screen = client.shot()
        if training.end_screen(screen):
            write_png(kept("end"), screen.raw)
            won, width = first.victory_said(screen)
            if not won:
                failures.append(f"match {number}'s end screen does not say VICTORY ({width})")
            break
        if first.narrator_anywhere(screen):
            if (tapped is not None and training.own_turn(screen) and
                    screen.differs(tapped, (0, 120, 1920, 1000), 8) < 300):
                # A line a tap does not take away: the end-turn hint, which stays until the
                # turn is ended ("Click this button to start the enemies' turn").
                turns_ended += 1
                tapped = None
                client.click(training.END_TURN, 1.0)
                continue
            lines += 1
            acted = time.time()
            write_png(kept(f"line-{lines}"), screen.raw)
            client.click((960, 540), 0.8)
            tapped = screen
            continue
        tapped = None
        tip = first.hand_tip(screen)
        heroes = own_heroes(screen)
        if tip is not None and not any(math.dist(tip, h) < 60 for h in heroes):
            if any(math.dist(tip, p) < 24 for p in pressed):
                # A press there changed nothing: the hand drags what it stands on (a hero whose
                # numbers it covers) along its way.
                ends = [p for p in tips if math.dist(p, tip) > 120]
                towards = max(ends, key=lambda p: math.dist(p, tip)) if ends else (
                    standing(screen) or [("core", first.WAY_TO_THE_CORE[-1][1])])[0][1]
                write_png(kept(f"hand-drag-{len(pressed)}"), screen.raw)
                first.flick(client, tip, towards)
                flicks += 1
                pressed.clear()
                print(f"{round(time.time() - started)} s: match {number} flick {flicks} from the "
                      f"hand's {tip} towards {towards}", flush=True)
                acted = time.time()
                time.sleep(1.0)
                continue
            for _ in range(6):
                time.sleep(0.25)
                later = first.hand_tip(client.shot())
                if later is not None:
                    tips.append(later)
            tips.append(tip)
            pressed.append(tip)
            hand_presses += 1
            acted = time.time()
            first.press_tip(client, screen, kept(f"hand-{hand_presses}"), tip, started)
            continue
        if not training.own_turn(screen) and not heroes:
            time.sleep(0.4)
            continue
        if last is None or not first.same_places(heroes, last):
            last = heroes
            time.sleep(0.4)
            continue
        if before is not None:
            if first.same_places(heroes, before[0]):
                stuck.append(before[1])
            else:
                stuck = []
            before = None
        targets = standing(screen)
        free = [h for h in heroes if h not in stuck]
        if not targets:
            time.sleep(0.4)
            last = None
            continue
        if not free:
            # Nothing moves for any flick: the turn is over for the player.
            if training.own_turn(screen):
                turns_ended += 1
                acted = time.time()
                client.click(training.END_TURN, 1.0)
            stuck = []
            last = None
            time.sleep(0.4)
            continue
        kind, target = targets[0]
        if tip is not None:
            hero = min(free, key=lambda h: math.dist(h, tip))
        else:
            hero = min(free, key=lambda h: math.dist(h, target))
        before = (heroes, hero)
        first.flick(client, hero, target)
        flicks += 1
        acted = time.time()
        print(f"{round(time.time() - started)} s: match {number} flick {flicks} of {hero} at the "
              f"{kind} {target}", flush=True)
        last = None
    else:
        client.shot(kept("no-end"))
        fail(f"match {number} did not end ({flicks} flicks)")
    print(f"match {number} over after {flicks} flicks, {lines} lines, {turns_ended} turns "
          f"ended, {round(time.time() - started)} s", flush=True)


def back_to_lobby(client, kept, fail, lobbies):
    """The end screen's OK, then Quit, until the lobby's scene loads again."""
    deadline = time.time() + LOBBY_SECONDS
    while time.time() < deadline:
        if client.saw("scene loaded: MainMenu") > lobbies:
            return
        screen = client.shot()
        if training.end_button(screen):
            client.click(training.END_BUTTON, 1.0)
        else:
            time.sleep(0.3)
    client.shot(kept("no-lobby"))
    fail("the end screen led back to no lobby")


def main():
    # The virtual display's run is given ARENA DATA_DIR OUT_DIR alone: the rest goes with it in
    # the environment.
    if "--inner" not in sys.argv:
        os.environ["TUTORIAL_MATCHES"] = "\n".join(sys.argv[2:3] + sys.argv[3:4] + sys.argv[6:8])
        sys.argv[2:8] = sys.argv[4:6]
    server, content, low, high = os.environ["TUTORIAL_MATCHES"].split("\n")
    low, high = int(low), int(high)
    prefix = f"tutorial-matches-window-{low}-"
    arena, data_dir, out_dir = first.on_virtual_display(__file__, 700 + 10 * low, prefix)
    display = os.environ["DISPLAY"]
    failures = []
    log = open(os.path.join(out_dir, f"{prefix}server.log"), "w")
    serving, url = tutorial_progress.start_server(
        server, content, os.path.join(out_dir, f"{prefix}server.db"), log)
    client = None

    def fail(what):
        if client:
            client.stop()
        serving.terminate()
        tail = client.tail() if client else ""
        sys.exit(f"{what}\n{chr(10).join(failures)}\n--- the client's last lines:\n{tail}")

    started = time.time()
    try:
        # Matches 2 to 8 are the tutorial's steps 3 to 9.
        tutorial_progress.bring_to_step(arena, url, data_dir, low + 1)
        client = Client(arena, url, data_dir, display)
        if spread_window(display, client.run.pid, 120) is None:
            fail("no window")
        for number in range(low, high + 1):
            kept = lambda name, n=number: os.path.join(out_dir, f"{prefix}{n}-{name}.png")
            in_lobby(client, kept, fail, started, client.saw("scene loaded: Game"))
            print(f"{round(time.time() - started)} s: match {number} loads", flush=True)
            play_match(client, kept, failures, fail, started, number)
            back_to_lobby(client, kept, fail, client.saw("scene loaded: MainMenu"))
    finally:
        if client:
            client.stop()
        serving.terminate()
    if failures:
        sys.exit("\n".join(failures))


if __name__ == "__main__":
    main()
