#!/usr/bin/env python3
"""Shoots the team window of a leader of a full bench (twelve members) as a person sees it: in a
window on a virtual display when xvfb-run is there (headless otherwise), the lobby's team tab
and the chat's "Team" pressed, the picture kept in OUT_DIR (arena-social-team.png). The member
rows must show on the list pictures, not white, and end above the team's buttons, which stay in
their colour.
Usage: social-window.py ARENA DATA_DIR OUT_DIR"""
import os
import shutil
import sqlite3
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from importlib import import_module

decode_png = import_module("lobby-screenshot").decode_png

SCREENS = "LobbyCanvas/SocialScreens/"
CLICKS = ["LobbyCanvas/NavBar/Team", SCREENS + "Chat/Panel/Team"]


def run(arena, data_dir, png, clicks):
    command = [arena, "--until", "lobby", "--seconds", "160", "--define", "TUTORIAL_ENABLED=false",
               "--data-dir", data_dir]
    if png:
        command += ["--screenshot", png]
    for click in clicks:
        command += ["--click", click]
    if png and shutil.which("xvfb-run") and not os.environ.get("DISPLAY"):
        command = ["xvfb-run", "-a", "-n", str(200 + os.getpid() % 500), "-s",
                   "-screen 0 1920x1080x24"] + command
    elif not png:
        command.insert(1, "--headless")
    done = subprocess.run(command, capture_output=True, text=True, timeout=400)
    if done.returncode != 0:
        sys.exit(f"{' '.join(command)} failed ({done.returncode}):\n{done.stdout}\n{done.stderr}")


def bench_of_twelve(db_path):
    """The account of the data folder leads a team of twelve: eleven recruits beside him."""
    db = sqlite3.connect(db_path)
    leader = db.execute("SELECT id FROM players ORDER BY id LIMIT 1").fetchone()[0]
    team = db.execute("INSERT INTO teams (name, description, type, location, minimum_score, "
                      "created_at) VALUES ('Twelve', 'A full bench', 'opened', 'FR', 0, 0)"
                      ).lastrowid
    db.execute("INSERT INTO team_members (team_id, player_id, role_id, joined_at) "
               "VALUES (?, ?, 1, 0)", (team, leader))
    for n in range(1, 12):
        mate = db.execute("INSERT INTO players (token_hash, nickname, score, created_at) "
                          "VALUES (?, ?, ?, 0)", (f"bench-{n}", f"mate{n}", 100 * n)).lastrowid
        db.execute("INSERT INTO team_members (team_id, player_id, role_id, joined_at) "
                   "VALUES (?, ?, 4, 0)", (team, mate))
    db.commit()
    db.close()


def share(rows, x0, y0, x1, y1, test):
    total = hits = 0
    for y in range(y0, y1, 2):
        for x in range(x0, x1, 2):
            total += 1
            hits += test(rows[y][x * 4:x * 4 + 3])
    return hits / total


def check(png):
    with open(png, "rb") as f:
        width, height, rows = decode_png(f.read())
    sx, sy = width / 1920, height / 1080
    # The team window: the left half, above the navigation bar (100 high); the members' view
    # from 140 to 600 of its 950, the buttons from 40 to 120 (from the window's bottom at 110).
    def at(x, y):  # a point of the window, from its bottom-left corner
        return int((20 + x) * sx), int(height - (110 + y) * sy)
    x0, y_top = at(40, 580)
    x1, y_bottom = at(860, 160)
    white = share(rows, x0, y_top, x1, y_bottom, lambda p: min(p) > 235)
    if white > 0.2:
        return f"{white:.0%} of the member rows is white"
    light = share(rows, x0, y_top, x1, y_bottom, lambda p: min(p) > 180)
    if light < 0.003:
        return "no letters on the member rows"
    for name, x in (("Leave", 340), ("Modify", 560), ("Mail", 780)):
        cx, cy = at(x, 60)
        r, g, b = rows[cy][cx * 4:cx * 4 + 3]
        # The buttons' blue (or their light letters), not a member row over them.
        if not (b > r + 40 or min(r, g, b) > 200):
            return f"the {name} button at ({cx}, {cy}) shows {(r, g, b)}"
    return None


def main():
    arena, data_dir, out_dir = sys.argv[1:4]
    shutil.rmtree(data_dir, ignore_errors=True)
    os.makedirs(out_dir, exist_ok=True)
    run(arena, data_dir, None, [])
    bench_of_twelve(os.path.join(data_dir, "local-server.db"))
    png = os.path.join(out_dir, "arena-social-team.png")
    run(arena, data_dir, png, CLICKS)
    problem = check(png)
    if problem:
        sys.exit(f"{png}: {problem}")
    print(f"{png}: the twelve members on their rows above the team's buttons")


if __name__ == "__main__":
    main()
