#!/usr/bin/env python3
"""Boots the client headless to the lobby with --screenshot and checks the picture it wrote:
its size, the lobby's background, the deck button's colour at its centre and the title's
letters. With --popup it presses the first scheduled chest once the lobby is ready and checks
that the chest's pop-up covers the middle of the screen over a dimmed lobby.
Usage: lobby-screenshot.py ARENA DATA_DIR PNG [--popup]"""
import shutil
import struct
import subprocess
import sys
import zlib


def decode_png(data):
    """RGBA rows (top first) of an 8-bit RGBA, non-interlaced PNG."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("not a PNG")
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if (depth, colour, interlace) != (8, 6, 0):
                sys.exit(f"unexpected PNG kind {depth} {colour} {interlace}")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else b if pb <= pc else c
                line[i] = (line[i] + pred) & 255
        rows.append(line)
        prev = line
    return width, height, rows


CHEST = "LobbyCanvas/Home/ScheduledChest/Chest1"


def shoot(arena, data_dir, png, extra):
    """Runs the client to the lobby (plus `extra`) and returns a pixel reader of its screenshot."""
    # A new account: past the tutorial, which the shipped content would take it into first.
    run = subprocess.run([arena, "--until", "lobby", "--seconds", "120", "--headless",
                          "--define", "TUTORIAL_ENABLED=false",
                          "--data-dir", data_dir, "--screenshot", png] + extra,
                         capture_output=True, text=True, timeout=240)
    if run.returncode != 0 or "lobby ready" not in run.stdout:
        sys.exit(f"the run failed ({run.returncode}):\n{run.stdout}\n{run.stderr}")
    with open(png, "rb") as f:
        width, height, rows = decode_png(f.read())
    if (width, height) != (1920, 1080):
        sys.exit(f"size {width} x {height}")

    def pixel(x, y_up):  # screen points count y from the bottom
        line = rows[height - 1 - y_up]
        return tuple(line[x * 4:x * 4 + 4])
    return pixel, run.stdout


def popup(arena, data_dir, png):
    # A new account: the first scheduled chest of an account that already opened it may no
    # longer open a pop-up.
    shutil.rmtree(data_dir, ignore_errors=True)
    pixel, out = shoot(arena, data_dir, png, ["--click", CHEST])
    if f"pressed {CHEST}" not in out:
        sys.exit(f"the chest was not pressed:\n{out}")
    failures = []
    # The pop-up's light frame on the middle line, left of its chest picture: the picture grows
    # in as the pop-up opens, by as much as the run's second of frames (of real time) gave it.
    centre = pixel(700, 540)
    if min(centre[:3]) < 200:
        failures.append(f"the pop-up's middle is {centre}, not its light frame")
    # The lobby's background (0x1E2633) shows dimmed around the pop-up.
    around = pixel(100, 540)
    if not all(a < b for a, b in zip(around[:3], (0x1E, 0x26, 0x33))) and around != (0, 0, 0, 255):
        failures.append(f"the lobby around the pop-up is {around}, not dimmed")
    if failures:
        sys.exit("\n".join(failures))
    print("the chest's pop-up is in the screenshot")


def main():
    arena, data_dir, png = sys.argv[1:4]
    if sys.argv[4:] == ["--popup"]:
        popup(arena, data_dir, png)
        return
    pixel, _ = shoot(arena, data_dir, png, [])

    failures = []
    checks = [("background", 1400, 540, (0x1E, 0x26, 0x33, 255)),
              ("deck button", 660, 160, (0x3A, 0x6E, 0xA5, 255))]
    for name, x, y, want in checks:
        got = pixel(x, y)
        if any(abs(g - w) > 1 for g, w in zip(got, want)):
            failures.append(f"{name} at ({x}, {y}): {got}, wanted {want}")
    # The title "Arena": white letters in its rectangle at the top centre.
    white = sum(1 for y in range(960, 1040) for x in range(560, 1360, 2)
                if min(pixel(x, y)[:3]) > 200)
    if white < 50:
        failures.append(f"the title shows {white} white pixels")
    if failures:
        sys.exit("\n".join(failures))
    print("the lobby is in the screenshot")


if __name__ == "__main__":
    main()
