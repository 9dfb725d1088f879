#!/usr/bin/env python3
"""Plays the beginner tutorial headless with the scripted player and the pictures of its matches
(--tutorial-shots), and checks those of beginner matches 1 and 7 (tutorial steps 1 and 8): each
line of the narrator stands on the screen, on its panel with its letters, over the arena, and
match 1's pointing hand stands on the screen in its own colour. The pictures stay in SHOTS.
Usage: tutorial-screenshots.py ARENA DATA_DIR SHOTS"""
import importlib.util
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location("lobby_screenshot",
                                              os.path.join(HERE, "lobby-screenshot.py"))
lobby_screenshot = importlib.util.module_from_spec(spec)
spec.loader.exec_module(lobby_screenshot)

SIZE = (1920, 1080)
PANEL = (31, 40, 51)    # the narrator's panel
ARENA = (36, 64, 48)    # the arena's floor, around the lanes
HAND = (240, 210, 130)  # the hand's picture
BEAT = re.compile(r"^arena: (tutorial-step-(\d+)-(line-\d+|hand)): (?:\"(.*)\" at|the hand at) "
                  r"(-?\d+), (-?\d+)$")
CHECKED_STEPS = (1, 8)


def near(colour, wanted, tolerance):
    return max(abs(a - b) for a, b in zip(colour, wanted)) <= tolerance


def main():
    arena, data_dir, shots = sys.argv[1:4]
    shutil.rmtree(data_dir, ignore_errors=True)
    shutil.rmtree(shots, ignore_errors=True)
    os.makedirs(shots)
    run = subprocess.run([arena, "--tutorial", "--headless", "--fast", "--data-dir", data_dir,
                          "--tutorial-shots", shots], capture_output=True, text=True, timeout=540)
    if run.returncode != 0:
        sys.exit(f"the run failed ({run.returncode}):\n{run.stdout[-3000:]}")
    beats = [m.groups() for m in map(BEAT.match, run.stdout.splitlines()) if m]
    failures = []
    for step in CHECKED_STEPS:
        mine = [b for b in beats if int(b[1]) == step]
        if not any(b[2].startswith("line") for b in mine):
            failures.append(f"step {step}: no line of the narrator was shown")
        if step == 1 and not any(b[2] == "hand" for b in mine):
            failures.append("step 1: the hand never showed")
        for name, _, kind, text, x, y in mine:
            x, y = int(x), int(y)
            if not (0 <= x < SIZE[0] and 0 <= y < SIZE[1]):
                failures.append(f"{name} stands off the screen at {x}, {y}")
                continue
            with open(os.path.join(shots, name + ".png"), "rb") as f:
                width, height, rows = lobby_screenshot.decode_png(f.read())
            if (width, height) != SIZE:
                failures.append(f"{name}: size {width} x {height}")
                continue

            def pixel(px, py):
                line = rows[height - 1 - py]
                return tuple(line[px * 4:px * 4 + 3])

            if not any(near(pixel(px, py), ARENA, 10) for px in range(0, width, 40)
                       for py in range(0, height, 40)):
                failures.append(f"{name}: no arena behind it")
            if kind == "hand":
                if not near(pixel(x, y), HAND, 40):
                    failures.append(f"{name}: {pixel(x, y)} at the hand's point, not the hand")
                continue
            around = [pixel(min(max(x + dx, 0), width - 1), min(max(y + dy, 0), height - 1))
                      for dx in (-320, 0, 320) for dy in (-150, 0, 150)]
            if sum(1 for c in around if near(c, PANEL, 8)) < 6:
                failures.append(f"{name} ({text}): {around} around its point, not its panel")
            letters = sum(1 for px in range(max(0, x - 300), min(width, x + 300), 2)
                          for py in range(max(0, y - 60), min(height, y + 60), 2)
                          if min(pixel(px, py)) > 200)
            if letters < 30:
                failures.append(f"{name} ({text}): {letters} light points: no letters")
    if failures:
        sys.exit("\n".join(failures))
    print(f"the narrator's lines and the hand of matches 1 and 7 show ({len(beats)} pictures)")


if __name__ == "__main__":
    main()
