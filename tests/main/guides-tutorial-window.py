#!/usr/bin/env python3
"""The Guides screen's "Play the tutorial", pressed and played in the client's window from a new
data folder as a person would: on a virtual display (xvfb-run) the mouse moved and pressed with
xdotool, the screen photographed with import. From the lobby, Guides and its "Play the
tutorial"; the tutorial's first match, its narrator's lines read and tapped away, the hand's
hero flicked first, then the player's heroes (found by their blue rims) flicked at the way to
the enemy core until the end screen says VICTORY over both line-ups; then its OK and Quit back
to the lobby, whose PLAY starts again. Each picture stays in OUT_DIR (guides-tutorial-*.png)
and is read for what it must show. Without xvfb-run, xdotool or import the test is skipped (77).
Usage: guides-tutorial-window.py ARENA DATA_DIR OUT_DIR"""
import os
import sys
import time
from importlib import import_module

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_display import on_virtual_display, spread_window  # noqa: E402

training = import_module("training-window")
tutorial = import_module("tutorial-window")
near, light, write_png = training.near, training.light, training.write_png

LOBBY_SECONDS = 300
GUIDES_BUTTON = (1820, 120)       # the home screen's Guides, top right
PLAY_TUTORIAL = (730, 900)        # the Guides screen's "Play the tutorial"
GUIDES_BUTTON_FACE = (58, 110, 165)


def guides_shown(screen):
    """The Guides screen: its two buttons' faces under the page, "Play the tutorial" lettered."""
    box = (530, 862, 930, 938)
    return (screen.count(box, lambda p: near(p, GUIDES_BUTTON_FACE, 12), 2) > 5000 and
            screen.count(box, light, 1) > 300 and not training.lobby_shown(screen))


def line_ups_shown(screen):
    """The end screen's two line-ups: the player's four heroes (the enemy's stayed out of play)
    each in its slot with its face."""
    return sum(1 for i in range(8) if training.hero_face(screen, 1, i, training.BLUE_RIM) or
               training.hero_face(screen, 0, i, training.BLUE_RIM)) >= 4


def main():
    arena, data_dir, out_dir = on_virtual_display(__file__, 600, "guides-tutorial-")
    display = os.environ["DISPLAY"]
    kept = lambda name: os.path.join(out_dir, f"guides-tutorial-{name}.png")
    client = training.Client(arena, data_dir, display)
    failures = []
    started = time.time()

    def fail(what):
        client.stop()
        sys.exit(f"{what}\n{chr(10).join(failures)}\n--- the client's last lines:\n{client.tail()}")

    try:
        if not client.wait_for("lobby ready", LOBBY_SECONDS):
            fail("the lobby did not get ready")
        if spread_window(display, client.run.pid, 120, said=client.saw) is None:
            fail("no window")
        if client.until(LOBBY_SECONDS, training.lobby_shown) is None:
            client.shot(kept("0-no-lobby"))
            fail("the lobby's PLAY did not show")
        client.click(GUIDES_BUTTON, 1.0)
        guides = client.until(training.SHOWN_SECONDS * 2, guides_shown)
        client.shot(kept("1-guides"))
        if guides is None:
            fail("Guides did not open its screen with \"Play the tutorial\"")
        client.click(PLAY_TUTORIAL, 1.0)
        tutorial.play_first_match(client, kept, failures, fail, started)
        end = client.shown(line_ups_shown, kept("9-end"), training.SHOWN_SECONDS * 2)
        if not line_ups_shown(end):
            failures.append("the end screen does not show the player's four heroes")
        # Out by the end screen's OK, then Quit (the same place): the lobby again, and its PLAY
        # answers (the tutorial's flag left behind would hold it).
        lobby = None
        deadline = time.time() + LOBBY_SECONDS
        while lobby is None and time.time() < deadline:
            screen = client.shot()
            if training.lobby_shown(screen):
                lobby = screen
            elif training.end_button(screen):
                client.click(training.END_BUTTON, 1.5)
            else:
                time.sleep(0.5)
        if lobby is None:
            client.shot(kept("10-no-lobby"))
            fail("the end screen's OK and Quit did not lead back to the lobby")
        write_png(kept("10-lobby"), lobby.raw)
        print(f"back in the lobby after {round(time.time() - started)} s", flush=True)
        client.tail()
        if any("empty roster slot" in line for line in client.log):
            failures.append("the match was set up with empty roster slots")
    finally:
        client.stop()
    if failures:
        sys.exit("\n".join(failures))


if __name__ == "__main__":
    main()
