#!/usr/bin/env python3
"""Records what the game plays in its window (SDL's disk audio driver writes the mixed output,
44.1 kHz float stereo, to a file) and reads the recording against the client's log, where each
voice it starts is logged with its output frame ("plays 'AudioS RollingBall' (RollingBall,
group FX, gain 1.00) at frame 12345"). On a virtual display (xvfb-run), with the mouse of
xdotool and the photographs of import as in the training-window test:
1. with the volumes as they are: a training match, a hero flicked (its rolling is heard), a hit
   (a collision sound: the flicked hero's or, failing that, one of the computer's turn), given
   up, the end screen's jingle; then a lobby run that presses a shop
   offer (the purchase's sound). Each is heard: the recording is not silent after its frame.
2. with the effects volume at 0 in the preferences (as the settings screen writes it): the same.
   The flick and the hits are logged at gain 0 and are silent in the recording; the purchase
   (the interface's volume) and the jingle (the music's) are still heard.
Without xvfb-run, xdotool or import the test is skipped (77).
Usage: sound-window.py ARENA DATA_DIR OUT_DIR"""
import array
import json
import os
import re
import subprocess
import sys
import time
from importlib import import_module

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_display import on_virtual_display, spread_window  # noqa: E402

training = import_module("training-window")

RATE = 44100
PLAYS = re.compile(r"\[audio\] plays '([^']+)' \(([^,]+), group (\w+), gain ([0-9.]+)\) "
                   r"at frame (\d+)")
FLICK = "AudioS RollingBall"
HITS = {"AudioS HeroCollision", "AudioS FriendHit", "AudioS ThudRock", "AudioS TowerHit",
        "AudioS HeroHitByMissile", "AudioS OctopusHit", "AudioS Slider", "AudioS Boost"}
END = "AudioS LoseJingle"
PURCHASE = "AudioS UIExit"
SHOP_OFFER = "LobbyCanvas/ShopPanel/Scroll/Content/ListPack/PackItem"
# A voice starts at the next buffer the device asks for: its frame and up to a few buffers on.
LATE = 4096
HEARD = 0.02    # a peak above this is sound
SILENT = 1e-4


class Recorded(training.Client):
    """The client in its window, its audio written to `raw`."""

    def __init__(self, arena, data_dir, display, raw, args=None):
        self.display = display
        self.raw = raw
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=raw)
        self._start(arena, data_dir, env, args)

    def _start(self, arena, data_dir, env, args):
        import queue
        import threading
        self.lines = queue.Queue()
        self.log = []
        self.run = subprocess.Popen(
            [arena, "--define", "TUTORIAL_ENABLED=false", "--data-dir", data_dir] +
            (args or ["--seconds", "600"]),
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env)
        threading.Thread(target=self._read, daemon=True).start()

    def plays(self):
        while not self.lines.empty():
            self.log.append(self.lines.get())
        found = []
        for line in self.log:
            m = PLAYS.search(line)
            if m:
                found.append({"source": m.group(1), "group": m.group(3),
                              "gain": float(m.group(4)), "frame": int(m.group(5))})
        return found

    def wait_for_play(self, names, seconds):
        deadline = time.time() + seconds
        while time.time() < deadline:
            if any(p["source"] in names for p in self.plays()):
                return True
            self.wait_for("\n", 0.2)
        return False


def recording(raw):
    samples = array.array("f")
    with open(raw, "rb") as f:
        samples.frombytes(f.read())
    if sys.byteorder != "little":
        samples.byteswap()
    return samples


def peak(samples, first, last):
    part = samples[2 * max(first, 0):2 * max(last, 0)]
    return max((abs(s) for s in part), default=0.0)


def clip_frames(source):
    name = source.replace("AudioS ", "").replace(" ", "")
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "audio",
                        "clips", name + ".wav")
    size = os.path.getsize(path) if os.path.exists(path) else 44 + 2 * RATE
    return (size - 44) // 2


def window(play):
    return play["frame"], play["frame"] + LATE + min(clip_frames(play["source"]), RATE)


def play_match(client, fail):
    """Lobby, training match, a flick and its hit, given up, the end screen."""
    if not client.wait_for("lobby ready", 90):
        fail("the lobby did not get ready")
    if spread_window(client.display, client.run.pid, 10, said=client.saw) is None:
        fail("no window")
    if client.until(10, training.lobby_shown) is None:
        fail("no lobby in the window")
    client.click(training.MODES_BUTTON, 1.0)
    client.click(training.TRAINING_ENTRY, 0)
    hud = client.until(90, training.own_turn)
    if hud is None:
        fail("no own turn in the HUD")
    time.sleep(0.5)
    hud = client.shot()
    heroes = training.blue_rim_heroes(hud)
    if not heroes:
        fail("no hero of the local side to flick")
    hx, hy = heroes[len(heroes) // 2]
    client.xdotool("mousemove", hx, hy)
    time.sleep(0.15)
    client.xdotool("mousedown", 1)
    time.sleep(0.2)
    for step in range(1, 9):
        client.xdotool("mousemove", hx, hy + 14 * step)
        time.sleep(0.05)
    # Released once the arrow shows round the hero: on a loaded machine the press and the drag
    # take frames of their own before the game aims.
    box = (max(hx - 240, 0), max(hy - 240, 0), min(hx + 240, training.WIDTH),
           min(hy + 240, training.HEIGHT))
    if client.until(60, lambda s: s.differs(hud, box) > 150) is None:
        fail(f"the arrow did not show round the hero at {hx}, {hy}")
    client.xdotool("mouseup", 1)
    if not client.wait_for_play({FLICK}, 30):
        fail("the flick played no sound")
    # A hit: of the flicked hero, or else in the computer's turn that follows.
    if not client.wait_for_play(HITS, 6):
        time.sleep(2)
        client.click(training.END_TURN, 0)
        if not client.wait_for_play(HITS, 90):
            fail("no hit was played after the flick nor in the computer's turn")
        if client.until(90, training.own_turn) is None:
            fail("the computer did not hand the turn back")
    time.sleep(2)
    client.click(training.GOLD_BUTTON)
    client.click(training.PANEL_MENU)
    client.click(training.SURRENDER, 0)
    if client.until(30, training.end_screen) is None:
        fail("no end screen after the surrender")
    if not client.wait_for_play({END}, 20):
        fail("the end screen played no jingle")
    # Enough of the jingle to be written out.
    time.sleep(3)


def shop_purchase(arena, data_dir, display, raw, fail):
    client = Recorded(arena, data_dir, display, raw,
                      ["--until", "lobby", "--click", "LobbyCanvas/NavBar/Shop", "--click",
                       SHOP_OFFER, "--seconds", "120"])
    try:
        client.run.wait(timeout=150)
    except subprocess.TimeoutExpired:
        client.stop()
        fail("the shop's run did not end")
    time.sleep(0.5)
    plays = client.plays()
    if not any(p["source"] == PURCHASE for p in plays):
        fail(f"the shop offer played no {PURCHASE}:\n{client.tail()}")
    return plays


def set_effects_volume(data_dir, value):
    """What the settings screen's effects slider stores: the float preference "VolumeFX"."""
    path = os.path.join(data_dir, "prefs.json")
    with open(path, encoding="utf-8") as f:
        prefs = json.load(f)
    prefs["values"]["VolumeFX"] = {"float": value}
    with open(path, "w", encoding="utf-8") as f:
        json.dump(prefs, f, indent=2)


def main():
    arena, data_dir, out_dir = on_virtual_display(__file__, 500)
    display = os.environ["DISPLAY"]
    failures = []

    def check(ok, what):
        if not ok:
            failures.append(what)

    for effects in (None, 0.0):
        label = "effects at 0" if effects is not None else "as set"
        tag = "fx0" if effects is not None else "default"
        if effects is not None:
            set_effects_volume(data_dir, effects)
        raw = os.path.join(out_dir, f"sound-{tag}-match.raw")
        client = Recorded(arena, data_dir, display, raw)

        def fail(what):
            client.stop()
            sys.exit(f"{label}: {what}\n{chr(10).join(failures)}\n--- the client's last lines:\n"
                     f"{client.tail()}")

        try:
            play_match(client, fail)
            plays = client.plays()
        finally:
            client.stop()
        time.sleep(0.5)
        plays += [dict(p, shop=True) for p in
                  shop_purchase(arena, data_dir, display,
                                os.path.join(out_dir, f"sound-{tag}-shop.raw"), fail)]
        match_audio = recording(raw)
        shop_audio = recording(os.path.join(out_dir, f"sound-{tag}-shop.raw"))
        with open(os.path.join(out_dir, f"sound-{tag}-plays.json"), "w") as f:
            json.dump(plays, f, indent=1)
        check(len(match_audio) > 2 * RATE * 5, f"{label}: the match's recording is too short")

        def heard_at(play):
            audio = shop_audio if play.get("shop") else match_audio
            return peak(audio, *window(play))

        def audible_overlap(play):
            """Another voice logged as audible whose sound may reach this one's window."""
            first, last = window(play)
            return any(o is not play and o.get("shop") == play.get("shop") and o["gain"] > 0 and
                       window(o)[0] < last and window(o)[1] > first for o in plays)

        wanted = [("the flick", lambda p: p["source"] == FLICK),
                  ("a hit", lambda p: p["source"] in HITS),
                  ("the purchase", lambda p: p["source"] == PURCHASE),
                  ("the end screen", lambda p: p["source"] == END)]
        for what, test in wanted:
            found = [p for p in plays if test(p)]
            if not found:
                check(False, f"{label}: {what} is not in the log")
                continue
            play = found[0]
            level = heard_at(play)
            effect = play["group"] == "FX"
            if effects is None or not effect:
                check(play["gain"] > 0, f"{label}: {what} ({play['source']}) logged at gain 0")
                check(level > HEARD, f"{label}: {what} ({play['source']}, frame {play['frame']}) "
                                     f"is not heard in the recording (peak {level:.5f})")
            else:
                check(play["gain"] == 0, f"{label}: {what} ({play['source']}) logged at gain "
                                         f"{play['gain']}")
                quiet = [p for p in found if not audible_overlap(p)]
                check(quiet, f"{label}: every {what} overlaps another sound")
                for p in quiet:
                    level = heard_at(p)
                    check(level < SILENT, f"{label}: {what} ({p['source']}, frame {p['frame']}) "
                                          f"is heard at effects 0 (peak {level:.5f})")
        # Every voice logged as audible is heard, whatever plays it (a voice started in a long
        # frame must not be cut before the device has played it).
        if effects is None:
            unheard = sorted({p["source"] for p in plays if p["gain"] > 0 and heard_at(p) < HEARD})
            check(not unheard, f"{label}: logged as audible but silent in the recording: {unheard}")
        # Every effect started with the effects volume at 0 is logged silent.
        if effects is not None:
            loud = [p["source"] for p in plays if p["group"] == "FX" and p["gain"] > 0]
            check(not loud, f"{label}: effects logged as audible: {loud}")
    if failures:
        sys.exit("\n".join(failures))
    print("the flick, a hit, the purchase and the end screen are heard; the effects volume at 0 "
          "silences the effects:", out_dir)


if __name__ == "__main__":
    main()
