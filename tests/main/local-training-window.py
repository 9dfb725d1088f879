#!/usr/bin/env python3
"""Local training (both sides on one device) started from the lobby and played to its end in the
client's window as a person would, from a new data folder: on a virtual display (xvfb-run) the
mouse and the keys driven with xdotool, the screen photographed with ImageMagick's import. From
the home screen's MORE MODES the game-modes window's "Local training"; at the first turn the
banner says whose turn it is (side 2's, in blue) over the clock's blocks, which go out as the
seconds pass, and the round, and every hero wears its face; End turn hands the turn to side 1
(its red banner, the heroes in their faces); Escape opens the surrender question, and its
Surrender ends the training and leads back to the lobby (a training on one device has no result
to show: it leaves for the lobby as the menu's exit does). The pictures stay in OUT_DIR (local-training-*.png).
Without xvfb-run, xdotool or import the test is skipped (77).
Usage: local-training-window.py ARENA DATA_DIR OUT_DIR"""
import os
import sys
from importlib import import_module

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_display import on_virtual_display, spread_window  # noqa: E402

training = import_module("training-window")
local = import_module("local-match-window")

# Deadlines only bound a run that went wrong: on a loaded machine a match's opening and each
# switch of turn take many times their game time.
SHOWN_SECONDS = 60
TURN_SECONDS = 600

LOCAL_TRAINING_ENTRY = (960, 754)  # the game-modes window's "Local training"
ROUND = (1740, 10, 1900, 74)       # the round ("1/24") at the bar's right end
CLOCK = (660, 66, 1380, 90)        # the clock's blocks under the banner


def first_turn(screen):
    """Side 2's turn, the first: its banner, its clock's blue-green blocks, the round, and the
    heroes in their faces."""
    return (training.own_turn(screen) and
            screen.count(CLOCK, training.clock_block, 2) > 1500 and
            screen.count(ROUND, training.light) > 40 and local.faces_shown(screen))


def second_turn(screen):
    """Side 1's turn: the red banner with its dark letters, and the heroes in their faces."""
    return (training.opponent_turn(screen) and
            screen.count((760, 8, 1160, 48), training.dark) > 60 and local.faces_shown(screen))


def main():
    arena, data_dir, out_dir = on_virtual_display(__file__, 520, "local-training-")
    display = os.environ["DISPLAY"]
    kept = lambda name: os.path.join(out_dir, f"local-training-{name}.png")
    client = training.Client(arena, data_dir, display)
    failures = []

    def fail(what):
        training.write_png(kept("last"), client.shot().raw)
        client.stop()
        sys.exit(f"{what}\n{chr(10).join(failures)}\n--- the client's last lines:\n{client.tail()}")

    def expect(ok, what):
        if not ok:
            failures.append(what)

    try:
        if not client.wait_for("lobby ready", TURN_SECONDS):
            fail("the lobby did not get ready")
        window = spread_window(display, client.run.pid, 60, said=client.saw)
        if window is None:
            fail("no window")
        if client.until(SHOWN_SECONDS * 2, training.lobby_shown) is None:
            fail("no lobby with its PLAY button in the window")

        client.click(training.MODES_BUTTON, 1.0)
        entry = training.around(LOCAL_TRAINING_ENTRY, 300, 28)
        if client.until(SHOWN_SECONDS, lambda s: s.count(
                entry, lambda p: p[1] > 100 and p[1] > p[0] + 30) > 2000) is None:
            fail("the game-modes window shows no Local training")
        client.click(LOCAL_TRAINING_ENTRY, 0)

        if client.until(TURN_SECONDS, training.own_turn) is None:
            fail("the local training's first turn did not come")
        turn = client.shown(first_turn, kept("1-first-turn"))
        expect(training.own_turn(turn), "first turn: no BLUE'S TURN banner")
        expect(turn.count(CLOCK, training.clock_block, 2) > 1500, "first turn: no clock")
        expect(turn.count(ROUND, training.light) > 40, "first turn: the round is not readable")
        expect(local.faces_shown(turn),
               f"first turn: the heroes wear no faces ({local.heroes(turn)})")

        # The clock runs: its blocks go out as the turn's seconds pass.
        lit = turn.count(CLOCK, training.clock_block, 2)
        running = client.until(SHOWN_SECONDS,
                               lambda s: s.count(CLOCK, training.clock_block, 2) < lit - 40)
        expect(running is not None, f"first turn: the clock does not run ({lit} lit)")

        # End turn, pressed again while the turn stays (a press while the opening's messages
        # stand is not taken).
        theirs = None
        for _ in range(20):
            client.click(training.END_TURN, 0)
            theirs = client.until(15, training.opponent_turn)
            if theirs is not None:
                break
        if theirs is None:
            fail("End turn did not hand the turn to side 1")
        theirs = client.shown(second_turn, kept("2-second-turn"))
        expect(second_turn(theirs), "second turn: no red banner with its letters")
        expect(local.faces_shown(theirs), "second turn: the heroes wear no faces")

        # Given up: Escape's surrender question, its Surrender, and the lobby again.
        question = local.surrender_question(client, window)
        if question is None:
            fail("Escape did not open the surrender question")
        training.write_png(kept("3-question"), question.raw)
        client.click(local.SURRENDER_BUTTON, 0)
        back = training.back_in_lobby(client, kept("4-lobby"), TURN_SECONDS)
        if back is None:
            fail("the surrender did not lead back to the lobby")
        expect(back, "lobby: no PLAY button after the surrender")
    finally:
        client.stop()
    if failures:
        sys.exit("\n".join(failures))
    print(f"local training played in the window from the lobby to its end: {out_dir}")


if __name__ == "__main__":
    main()
