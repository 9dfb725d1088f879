#!/usr/bin/env python3
"""The client started on a display that does not take it yet (its X server comes up a moment
later): the client tries the display again, and its window opens once the server is up, instead
of the client going on without one. On a virtual display of its own (Xvfb); without Xvfb the
test is skipped (77).
Usage: late-display.py ARENA DATA_DIR"""
import os
import random
import shutil
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_display import display_of_its_own  # noqa: E402

START_SECONDS = 300


def free_number():
    """A display number no server holds (no lock, no socket), as xvfb-run picks one, above
    the numbers the other window tests take."""
    while True:
        number = random.randrange(900, 1000)
        if not (os.path.exists(f"/tmp/.X{number}-lock") or
                os.path.exists(f"/tmp/.X11-unix/X{number}")):
            return number


def late_display(arena, data_dir):
    """None when the window opened on the display started after the client's first try, the
    reason otherwise; "taken" when another server held the number first, "late" when the server
    came up only after the client had stopped trying."""
    shutil.rmtree(data_dir, ignore_errors=True)
    number = free_number()
    env = dict(os.environ, DISPLAY=f":{number}", SDL_AUDIODRIVER="dummy")
    env.pop("WAYLAND_DISPLAY", None)
    env.pop("SDL_VIDEODRIVER", None)
    client = subprocess.Popen(
        [arena, "--define", "TUTORIAL_ENABLED=false", "--data-dir", data_dir,
         "--seconds", str(START_SECONDS)],
        env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    lines = []
    refused, opened = threading.Event(), threading.Event()
    gave_up = []

    def read():
        for line in client.stdout:
            lines.append(line)
            if "cannot be opened yet" in line:
                refused.set()
            if "no window" in line:
                gave_up.append(time.monotonic())
            if "window open (" in line or "no window" in line:
                refused.set()
                opened.set()
    threading.Thread(target=read, daemon=True).start()
    server = None
    try:
        if not refused.wait(START_SECONDS) or opened.is_set():
            return ("the client did not try its display again:\n" +
                    "".join(lines[-20:]))
        server, display = display_of_its_own(1280, 720, number)
        if display is None:
            return "taken"
        up = time.monotonic()
        if not opened.wait(START_SECONDS):
            return "the client said nothing of its window:\n" + "".join(lines[-20:])
        if gave_up and gave_up[0] < up + 1.0:
            # The server took about as long to come up as the client tries, or longer (a
            # loaded machine): no verdict.
            return "late"
        if not any("window open (x11" in line for line in lines):
            return "the window did not open on the late display:\n" + "".join(lines[-20:])
        return None
    finally:
        client.kill()
        client.wait()
        if server is not None and server.poll() is None:
            server.terminate()
            server.wait()


def main():
    if shutil.which("Xvfb") is None:
        print("no Xvfb: skipped")
        sys.exit(77)
    arena, data_dir = sys.argv[1:3]
    for _ in range(5):
        wrong = late_display(arena, data_dir)
        if wrong not in ("taken", "late"):
            break
        print(f"the display came up {'on a number taken' if wrong == 'taken' else 'too late'}: "
              "tried again", flush=True)
    if wrong == "late":
        wrong = "the virtual display never came up within the client's tries"
    if wrong:
        sys.exit(wrong)
    print("the window opened on the display that came up after the client")


main()
