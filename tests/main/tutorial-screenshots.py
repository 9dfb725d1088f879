#!/usr/bin/env python3
"""Plays the beginner tutorial headless with the scripted player and the pictures of its matches
(--tutorial-shots), and checks those of beginner matches 1 and 7 (tutorial steps 1 and 8): each
line of the narrator stands on the screen, on its panel with its letters, over the arena; a line
about a hero's role stands by the player's hero of that role, its icon right by the hero and the
hero left uncovered; match 1's pointing hand shows its picture on the hero it drags, and what its
lines ask to destroy (the towers, the portals, the core) is ringed on the arena. The client
tells where the line, its icon, the hand and the player's heroes stand on the screen. The
pictures stay in SHOTS.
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
SKIN = ((246, 214, 160), (214, 170, 118))  # the hand's picture, lit and shaded
NAME = r"(tutorial-step-(\d+)-(line-\d+|hand))"
POINT = r"(-?\d+), (-?\d+)"
LINE = re.compile(rf"^arena: {NAME}: \"(.*)\" at {POINT} in (\d+) x (\d+)$")
HAND = re.compile(rf"^arena: {NAME}: the hand at {POINT}$")
ICON = re.compile(rf"^arena: {NAME}: its icon at {POINT}$")
HERO = re.compile(rf"^arena: {NAME}: hero (\d+) \((\w*)\) at {POINT}$")
CHECKED_STEPS = (1, 8)
# What a beat shows by a hero: (step, beat) -> the role of the player's hero a line speaks of,
# or the match id of the hero the hand stands on.
ROLE_LINES = {(8, "line-2"): "support", (8, "line-3"): "carry", (8, "line-4"): "tank"}
HAND_ON_HERO = {(1, "hand"): 4}
# How far (screen points) a role line's icon may stand from its hero, and the hand's point from
# the hero it drags.
ICON_REACH = 220
HAND_REACH = 30
# The End turn button's face, bottom right; the beats of match 1 at which a hero of the player
# may still move, so that the button stands at its own size (it pulses only while none can):
# its size there is the one of the first beat's picture.
END_TURN_FACE = (43, 76, 126)
END_TURN_CORNER = (1400, 640)   # from this point (x, y from the top) to the corner
END_TURN_AT_REST = {(1, "line-1"), (1, "line-2"), (1, "line-3"), (1, "line-5"), (1, "line-6")}


def near(colour, wanted, tolerance):
    return max(abs(a - b) for a, b in zip(colour, wanted)) <= tolerance


def read_beats(stdout):
    """name -> {step, kind, text, x, y, width, height, icon, heroes: {id: (role, x, y)}}."""
    beats = {}
    for text in stdout.splitlines():
        if m := LINE.match(text):
            name, step, kind, line, x, y, w, h = m.groups()
            beats[name] = {"step": int(step), "kind": kind, "text": line, "x": int(x),
                           "y": int(y), "width": int(w), "height": int(h), "icon": None,
                           "heroes": {}}
        elif m := HAND.match(text):
            name, step, kind, x, y = m.groups()
            beats[name] = {"step": int(step), "kind": kind, "text": "", "x": int(x), "y": int(y),
                           "width": 0, "height": 0, "icon": None, "heroes": {}}
        elif (m := ICON.match(text)) and m.group(1) in beats:
            beats[m.group(1)]["icon"] = (int(m.group(4)), int(m.group(5)))
        elif (m := HERO.match(text)) and m.group(1) in beats:
            beats[m.group(1)]["heroes"][int(m.group(4))] = (m.group(5), int(m.group(6)),
                                                            int(m.group(7)))
    return beats


def distance(a, b):
    return ((a[0] - b[0]) ** 2 + (a[1] - b[1]) ** 2) ** 0.5


def check_by_hero(name, beat, failures):
    """A role line by its hero, or the hand on the hero it drags, as ROLE_LINES and HAND_ON_HERO
    ask."""
    key = (beat["step"], beat["kind"])
    heroes = beat["heroes"]
    if key in HAND_ON_HERO:
        hero = heroes.get(HAND_ON_HERO[key])
        if hero is None:
            failures.append(f"{name}: hero {HAND_ON_HERO[key]} is not on the arena")
        elif distance((beat["x"], beat["y"]), hero[1:]) > HAND_REACH:
            failures.append(f"{name}: the hand at {beat['x']}, {beat['y']}, its hero "
                            f"{HAND_ON_HERO[key]} at {hero[1]}, {hero[2]}")
    if key not in ROLE_LINES:
        return
    role = ROLE_LINES[key]
    mine = sorted(i for i, h in heroes.items() if h[0] == role)
    if not mine:
        failures.append(f"{name}: the player has no {role} hero ({heroes})")
        return
    _, hx, hy = heroes[mine[0]]
    icon = beat["icon"]
    if icon is None:
        failures.append(f"{name}: the {role} line shows no icon")
        return
    if distance(icon, (hx, hy)) > ICON_REACH:
        failures.append(f"{name}: its icon at {icon}, far from its {role} hero at {hx}, {hy}")
    closest = min(heroes, key=lambda i: distance(icon, heroes[i][1:]))
    if closest != mine[0]:
        failures.append(f"{name}: its icon at {icon} stands by hero {closest} "
                        f"({heroes[closest][0]}), not by the {role} hero {mine[0]}")
    half_w, half_h = beat["width"] / 2, beat["height"] / 2
    if abs(hx - beat["x"]) < half_w and abs(hy - beat["y"]) < half_h:
        failures.append(f"{name}: the line's box covers its {role} hero at {hx}, {hy}")


def check_picture(name, beat, shots, failures):
    x, y = beat["x"], beat["y"]
    if not (0 <= x < SIZE[0] and 0 <= y < SIZE[1]):
        failures.append(f"{name} stands off the screen at {x}, {y}")
        return
    with open(os.path.join(shots, name + ".png"), "rb") as f:
        width, height, rows = lobby_screenshot.decode_png(f.read())
    if (width, height) != SIZE:
        failures.append(f"{name}: size {width} x {height}")
        return

    def pixel(px, py):
        line = rows[height - 1 - min(max(py, 0), height - 1)]
        px = min(max(px, 0), width - 1)
        return tuple(line[px * 4:px * 4 + 3])

    if not any(near(pixel(px, py), ARENA, 10) for px in range(0, width, 40)
               for py in range(0, height, 40)):
        failures.append(f"{name}: no arena behind it")
    if beat["kind"] == "hand":
        # The picture hangs from the fingertip: to its right and below it.
        skin = sum(1 for px in range(x - 20, x + 120, 2) for py in range(y - 160, y + 10, 2)
                   if any(near(pixel(px, py), s, 12) for s in SKIN))
        if skin < 400:
            failures.append(f"{name}: {skin} points of the hand's picture by its point")
        return
    w, h = beat["width"] // 2 - 20, beat["height"] // 2 - 20
    around = [pixel(x + dx, y + dy) for dx in (-w, 0, w) for dy in (-h, 0, h)]
    if sum(1 for c in around if near(c, PANEL, 8)) < 6:
        failures.append(f"{name} ({beat['text']}): {around} around its point, not its panel")
    letters = sum(1 for px in range(max(0, x - 300), min(width, x + 300), 2)
                  for py in range(max(0, y - 60), min(height, y + 60), 2)
                  if min(pixel(px, py)) > 200)
    if letters < 30:
        failures.append(f"{name} ({beat['text']}): {letters} light points: no letters")


# Match 1 rings on the arena what its line asks to destroy: the towers (line 4), then the portals
# (line 5), then the core (line 6); nothing is ringed before (lines 1 to 3).
GOAL_RING = (255, 90, 74)
RINGED_LINES = {"line-4": True, "line-5": True, "line-6": True,
                "line-1": False, "line-2": False, "line-3": False}


def ring_points(path):
    with open(path, "rb") as f:
        width, height, rows = lobby_screenshot.decode_png(f.read())
    return sum(1 for y in range(0, height, 2) for x in range(0, width, 2)
               if near(tuple(rows[y][x * 4:x * 4 + 3]), GOAL_RING, 20))


def check_goal_rings(beats, shots, failures):
    for name, beat in sorted(beats.items()):
        if beat["step"] != 1 or beat["kind"] not in RINGED_LINES:
            continue
        points = ring_points(os.path.join(shots, name + ".png"))
        if RINGED_LINES[beat["kind"]] and points < 200:
            failures.append(f"{name} ({beat['text']}): what it names is not ringed ({points})")
        elif not RINGED_LINES[beat["kind"]] and points > 50:
            failures.append(f"{name}: a ring before any line names a goal ({points})")


def end_turn_box(path):
    """The box (left, top, right, bottom) of the End turn button's face in the picture, or
    None."""
    with open(path, "rb") as f:
        width, height, rows = lobby_screenshot.decode_png(f.read())
    xs, ys = [], []
    for y in range(END_TURN_CORNER[1], height, 2):
        line = rows[y]
        for x in range(END_TURN_CORNER[0], width, 2):
            if near(tuple(line[x * 4:x * 4 + 3]), END_TURN_FACE, 14):
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if len(xs) > 500 else None


def check_end_turn(beats, shots, failures):
    """At the beats of END_TURN_AT_REST the End turn button has the size of the first one."""
    names = sorted(n for n, b in beats.items() if (b["step"], b["kind"]) in END_TURN_AT_REST)
    if not names:
        failures.append("no picture shows where the End turn button rests")
        return
    boxes = {n: end_turn_box(os.path.join(shots, n + ".png")) for n in names}
    first = boxes[names[0]]
    if first is None:
        failures.append(f"{names[0]}: no End turn button in the corner")
        return
    for name in names[1:]:
        box = boxes[name]
        if box is None:
            failures.append(f"{name}: no End turn button in the corner")
        elif any(abs(a - b) > 6 for a, b in zip(box, first)):
            failures.append(f"{name}: the End turn button spans {box}, not {first} as in "
                            f"{names[0]}: left large by its pulse")


def main():
    arena, data_dir, shots = sys.argv[1:4]
    shutil.rmtree(data_dir, ignore_errors=True)
    shutil.rmtree(shots, ignore_errors=True)
    os.makedirs(shots)
    run = subprocess.run([arena, "--tutorial", "--headless", "--fast", "--data-dir", data_dir,
                          "--tutorial-shots", shots], capture_output=True, text=True, timeout=540)
    if run.returncode != 0:
        sys.exit(f"the run failed ({run.returncode}):\n{run.stdout[-3000:]}")
    beats = read_beats(run.stdout)
    failures = []
    for step in CHECKED_STEPS:
        mine = {n: b for n, b in beats.items() if b["step"] == step}
        if not any(b["kind"].startswith("line") for b in mine.values()):
            failures.append(f"step {step}: no line of the narrator was shown")
        for (s, kind) in list(ROLE_LINES) + list(HAND_ON_HERO):
            if s == step and not any(b["kind"] == kind for b in mine.values()):
                failures.append(f"step {step}: no {kind} was shown")
        for name, beat in sorted(mine.items()):
            check_picture(name, beat, shots, failures)
            check_by_hero(name, beat, failures)
    check_end_turn(beats, shots, failures)
    check_goal_rings(beats, shots, failures)
    if failures:
        sys.exit("\n".join(failures))
    print(f"the narrator's lines and the hand of matches 1 and 7 show, the role lines by their "
          f"heroes ({len(beats)} pictures)")


if __name__ == "__main__":
    main()
