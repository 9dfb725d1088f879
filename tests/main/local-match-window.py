#!/usr/bin/env python3
"""A local match (--match local) played in the client's window from a new data folder, as a
person would: on a virtual display (xvfb-run) the window spread over it, the keys and the mouse
driven with xdotool and the screen photographed with ImageMagick's import. At the person's first
turn (side 1, the lower half) the HUD says whose turn it is with the clock's blocks, and each of
the person's heroes wears its face from the picture cache (its icon, light shapes in a dark
outline, inside its side's red rim); Escape opens the surrender question, its Surrender button
gives the match up, and the end screen shows the result over its OK with both line-ups' faces.
The pictures stay in OUT_DIR (local-window-*.png). Without xvfb-run, xdotool or import the test
is skipped (77).
Usage: local-match-window.py ARENA DATA_DIR OUT_DIR"""
import os
import sys
from importlib import import_module

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_display import WIDTH, clusters, on_virtual_display, spread_window  # noqa: E402

training = import_module("training-window")
back_key = import_module("local-match-back-key")

# A match's frames take a fixed step of game time: on a loaded machine the opening before the
# person's turn takes minutes of real time. The deadlines only bound a run that went wrong.
TURN_SECONDS = 600
SHOWN_SECONDS = 60
SURRENDER_BUTTON = (960, 625)    # the question's Surrender, under its message


# A hero's attack under its face, in orange; its face's icon white in a dark outline.
ATTACK = (255, 179, 71)
LIFE = (124, 240, 124)


def heroes(screen):
    """Every hero on the board, found by its attack number: (x, y) of the number, and whether
    the face above it wears its picture (the icon's white shapes and dark outline in a rim of
    either side), not a bare disc."""
    points = [(x, y) for y in range(60, 1060, 2) for x in range(660, 1260, 2)
              if training.near(screen.at(x, y), ATTACK, 30)]
    found = []
    for x, y, n in clusters(points, 24):
        # The life beside it in green tells a hero's stats from the orange of a picture.
        if n < 8 or screen.count((x + 15, y - 12, x + 110, y + 12),
                                 lambda p: training.near(p, LIFE, 30), 1) < 10:
            continue
        face = (max(x - 30, 0), max(y - 95, 0), min(x + 80, WIDTH), max(y - 20, 0))
        rim = screen.count(face, lambda p: training.near(p, training.RED_RIM, 30) or
                           training.near(p, training.BLUE_RIM, 30), 1)
        white = screen.count(face, lambda p: min(p) > 235, 1)
        outline = screen.count(face, lambda p: max(p) < 60, 1)
        found.append(((x, y), rim > 60 and white > 20 and outline > 10))
    return found


def faces_shown(screen):
    """At least five heroes of the eight with their faces: heroes standing on one another
    cover each other's."""
    return sum(1 for _, faced in heroes(screen) if faced) >= 5


# The end screen's banner of a defeat: red, where a win's is blue-green.
DEFEAT_BANNER = (176, 40, 40)


def defeat_shown(screen):
    """The end screen of the given-up match: the red banner with its light letters (DEFEAT)
    over OK."""
    box = (620, 60, 1300, 200)
    return (screen.count(box, lambda p: training.near(p, DEFEAT_BANNER, 20), 4) > 2500 and
            screen.count(box, training.light, 2) > 300 and training.end_button(screen))


def surrender_question(client, window):
    """Escape pressed (again while a turn's messages stand, up to five times) until the
    surrender question shows: its photograph, or None."""
    for _ in range(5):
        client.xdotool("windowfocus", "--sync", window)
        client.xdotool("key", "Escape")
        question = client.until(15, back_key.question_shown)
        if question is not None:
            return question
    return None


def person_turn(screen):
    """Side 1's turn: its red banner ("RED'S TURN"), the person's at the window."""
    return training.opponent_turn(screen)


def main():
    arena, data_dir, out_dir = on_virtual_display(__file__, 450, "local-window-")
    display = os.environ["DISPLAY"]
    kept = lambda name: os.path.join(out_dir, f"local-window-{name}.png")
    client = training.Client(arena, data_dir, display, ("--match", "local", "--seed", "5"))
    failures = []

    def fail(what):
        client.stop()
        sys.exit(f"{what}\n{chr(10).join(failures)}\n--- the client's last lines:\n{client.tail()}")

    try:
        window = spread_window(display, client.run.pid, 120, said=client.saw)
        if window is None:
            fail("no window")
        if client.until(TURN_SECONDS, person_turn) is None:
            fail("the person's turn did not come")
        turn = client.shown(lambda s: person_turn(s) and faces_shown(s), kept("1-turn"),
                            SHOWN_SECONDS)
        if not person_turn(turn):
            failures.append("HUD: no RED'S TURN banner at the person's turn")
        if turn.count((660, 66, 1380, 90), lambda p: p[0] > 200 and p[1] < 120, 2) < 1500:
            failures.append("HUD: no clock under the banner")
        if not faces_shown(turn):
            failures.append(f"the heroes wear no faces (each hero's stats, whether faced: "
                            f"{heroes(turn)})")

        # The surrender question, pressed again while the turn's clock has not started.
        question = surrender_question(client, window)
        if question is None:
            fail("Escape did not open the surrender question")
        training.write_png(kept("2-question"), question.raw)
        client.click(SURRENDER_BUTTON, 0)
        end = client.until(TURN_SECONDS, defeat_shown)
        if end is None:
            training.write_png(kept("3-end-missing"), client.shot().raw)
            fail("no end screen after the surrender")
        end = client.shown(lambda s: defeat_shown(s) and all(
            training.hero_face(s, row, i, rim)
            for row, rim in ((0, training.RED_RIM), (1, training.BLUE_RIM)) for i in range(4)),
            kept("3-end"), SHOWN_SECONDS)
        for row, rim in ((0, training.RED_RIM), (1, training.BLUE_RIM)):
            for i in range(4):
                if not training.hero_face(end, row, i, rim):
                    failures.append(f"end screen: line-up {row + 1}'s hero {i + 1} has no face")
        if failures:
            fail("the local match in the window does not read")
        print(f"a local match played in the window to its end screen: {out_dir}")
    finally:
        client.stop()


if __name__ == "__main__":
    main()
