#!/usr/bin/env python3
"""The client in a window whose display goes away under it (the X server killed), while it runs
and while it closes: the client ends (with a failure status when it did not close on its own)
instead of waiting for ever on the lost connection. On a virtual display of its own (Xvfb);
without Xvfb the test is skipped (77).
Usage: lost-display.py ARENA DATA_DIR"""
import os
import shutil
import subprocess
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_display import display_of_its_own  # noqa: E402

# Generous: a loaded machine starts the client slowly.
START_SECONDS = 300
END_SECONDS = 120


def lose_display(arena, data_dir, close_first):
    """One client shown to its lobby, then its display killed (after asking the client to close,
    when close_first): None when the client then ends with a failure, else what went wrong."""
    shutil.rmtree(data_dir, ignore_errors=True)
    server, display = display_of_its_own(1280, 720)
    client = subprocess.Popen(
        [arena, "--define", "TUTORIAL_ENABLED=false", "--data-dir", data_dir,
         "--seconds", str(START_SECONDS + END_SECONDS)],
        env=dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy"),
        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    lines = []
    shown = threading.Event()

    def read():
        for line in client.stdout:
            lines.append(line)
            if "lobby ready" in line:
                shown.set()
    threading.Thread(target=read, daemon=True).start()
    try:
        if not shown.wait(START_SECONDS):
            return "the client did not show the lobby:\n" + "".join(lines[-40:])
        if close_first:
            client.terminate()
        server.kill()
        server.wait()
        try:
            status = client.wait(END_SECONDS)
        except subprocess.TimeoutExpired:
            return (f"the client still runs {END_SECONDS} s after its display went away:\n" +
                    "".join(lines[-20:]))
        if status == 0 and not close_first:
            return "the client lost its display and reported success"
        return None
    finally:
        if client.poll() is None:
            client.kill()
        if server.poll() is None:
            server.kill()


def main():
    if shutil.which("Xvfb") is None:
        print("no Xvfb: skipped")
        sys.exit(77)
    arena, data_dir = sys.argv[1:3]
    # The display lost under a running client, and lost as the client closes (its window's end
    # then meets the lost connection). Whether Xlib ends the process inside SDL's last calls or
    # before them is a race, lost about one time in four here: six clients at once, each on a
    # display of its own.
    cases = [(f"while it runs ({k})", False) for k in (1, 2, 3)] + \
            [(f"as it closes ({k})", True) for k in (1, 2, 3)]
    results = [None] * len(cases)

    def run(index, close_first):
        results[index] = lose_display(arena, f"{data_dir}-{index}", close_first)
    threads = [threading.Thread(target=run, args=(k, close_first))
               for k, (_, close_first) in enumerate(cases)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    failures = []
    for (what, _), wrong in zip(cases, results):
        print(f"display lost {what}: {wrong or 'the client ended'}")
        if wrong:
            failures.append(f"display lost {what}: {wrong}")
    if failures:
        sys.exit("\n".join(failures))


if __name__ == "__main__":
    main()
