#!/usr/bin/env python3
"""Boots a new account headless with the shipped content, which takes it from the lobby into the
tutorial's first match through the application's scene change (behind its loading screen), and
checks the screenshot taken in the match: the loading screen is gone and the HUD's buttons show
with their light labels on their dark faces.
Usage: match-screenshot.py ARENA DATA_DIR PNG"""
import importlib.util
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location("lobby_screenshot",
                                              os.path.join(HERE, "lobby-screenshot.py"))
lobby_screenshot = importlib.util.module_from_spec(spec)
spec.loader.exec_module(lobby_screenshot)

# The HUD's button face (0x2B4C7E) and where the end-turn and menu buttons stand on a
# 1920 x 1080 screen, in points from the bottom left: (centre, half size).
FACE = (0x2B, 0x4C, 0x7E)
BUTTONS = {"end turn": ((1770, 100), (120, 55)), "menu": ((100, 980), (60, 60))}


def main():
    arena, data_dir, png = sys.argv[1:4]
    shutil.rmtree(data_dir, ignore_errors=True)
    run = subprocess.run([arena, "--headless", "--seconds", "25", "--data-dir", data_dir,
                          "--screenshot", png], capture_output=True, text=True, timeout=120)
    if run.returncode != 0:
        sys.exit(f"the run failed ({run.returncode}):\n{run.stdout}\n{run.stderr}")
    with open(png, "rb") as f:
        width, height, rows = lobby_screenshot.decode_png(f.read())
    if (width, height) != (1920, 1080):
        sys.exit(f"size {width} x {height}")

    def pixel(x, y_up):
        line = rows[height - 1 - y_up]
        return tuple(line[x * 4:x * 4 + 3])

    failures = []
    for name, ((cx, cy), (hw, hh)) in BUTTONS.items():
        # The face shows near the button's corner, where no letter stands.
        corner = pixel(cx - hw + 6, cy - hh + 6)
        if max(abs(a - b) for a, b in zip(corner, FACE)) > 12:
            failures.append(f"the {name} button's face is {corner}, not {FACE}")
        light = sum(1 for x in range(cx - hw, cx + hw) for y in range(cy - hh, cy + hh)
                    if min(pixel(x, y)) > 200)
        if light < 40:
            failures.append(f"the {name} button shows {light} light pixels: no label")
    if failures:
        sys.exit("\n".join(failures) + f"\n{run.stdout[-2000:]}")
    print("the tutorial's match shows its HUD")


if __name__ == "__main__":
    main()
