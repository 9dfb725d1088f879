#!/usr/bin/env python3
"""The back key in a local match of its own (--match local, no boot scene and no lobby): on a
virtual display (xvfb-run) the client's window spread over it, Escape pressed with xdotool and
the screen photographed with ImageMagick's import. At the person's first turn the key opens the
surrender question over the arena, as in any match; pressed again it closes it. The pictures
stay in OUT_DIR (local-back-key-*.png). Without xvfb-run, Xvfb, xdotool or import the test is
skipped (77).
Usage: local-match-back-key.py ARENA OUT_DIR"""
import os
import shutil
import subprocess
import sys
import time

# A match's frames take a fixed step of game time: on a loaded machine the window draws a few a
# second, and the opening before the person's turn takes minutes of real time.
TURN_SECONDS = 300
# How long a key press is given to show on the screen (a frame or two of the client).
KEY_SECONDS = 15

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from importlib import import_module  # noqa: E402

from window_display import HEIGHT, WIDTH, shoot, spread_window  # noqa: E402

training = import_module("training-window")

# The surrender question: its red frame across the middle of the screen.
QUESTION = (700, 420, 1220, 660)
QUESTION_RED = (128, 32, 32)


def question_shown(screen):
    return screen.count(QUESTION, lambda p: training.near(p, QUESTION_RED, 30), 4) > 4000


def play(arena, out_dir, display):
    env = dict(os.environ, DISPLAY=display)
    run = subprocess.Popen([arena, "--match", "local", "--seed", "5", "--seconds", str(TURN_SECONDS + 300)],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env)
    try:
        window = spread_window(display, run.pid)
        if window is None:
            return "no window opened"

        def key(name):
            subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env)
            subprocess.run(["xdotool", "key", name], env=env)

        def until(seconds, test):
            deadline = time.time() + seconds
            while time.time() < deadline:
                screen = shoot(display)
                if test(screen):
                    return screen
                time.sleep(0.2)
            return None

        turn = until(TURN_SECONDS, training.own_turn)
        if turn is None:
            return "the person's turn did not come"
        if question_shown(turn):
            return "the surrender question stands before any key"
        # The banner can show a moment before the turn's clock starts, and the key counts
        # only from then: pressed again while the question has not come.
        shown = None
        for _ in range(5):
            key("Escape")
            shown = until(KEY_SECONDS, question_shown)
            if shown is not None:
                break
        if shown is None:
            training.write_png(os.path.join(out_dir, "local-back-key-missing.png"),
                               shoot(display).raw)
            return "Escape did not open the surrender question"
        training.write_png(os.path.join(out_dir, "local-back-key-question.png"), shown.raw)
        key("Escape")
        closed = until(KEY_SECONDS, lambda s: not question_shown(s))
        if closed is None:
            return "a second Escape left the surrender question open"
        training.write_png(os.path.join(out_dir, "local-back-key-closed.png"), closed.raw)
        return None
    finally:
        if run.poll() is None:
            run.terminate()
            try:
                run.wait(timeout=10)
            except subprocess.TimeoutExpired:
                run.kill()


def main():
    arena, out_dir = sys.argv[1:3]
    inner = len(sys.argv) > 3 and sys.argv[3] == "--inner"
    if any(shutil.which(tool) is None for tool in ("xvfb-run", "Xvfb", "xdotool", "import")):
        print("no xvfb-run, Xvfb, xdotool or import: skipped")
        sys.exit(77)
    if not inner:
        # A display number of its own to start from, as the other window tests take theirs.
        first = 200 + (os.getpid() + 150) % 600
        run = subprocess.run(["xvfb-run", "-a", "-n", str(first), "-s",
                              f"-screen 0 {WIDTH}x{HEIGHT}x24", sys.executable,
                              os.path.abspath(__file__), arena, out_dir, "--inner"])
        sys.exit(run.returncode)
    os.makedirs(out_dir, exist_ok=True)
    problem = play(arena, out_dir, os.environ["DISPLAY"])
    if problem:
        sys.exit(problem)
    print(f"the back key opens and closes the surrender question: {out_dir}")


if __name__ == "__main__":
    main()
