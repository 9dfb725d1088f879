#!/usr/bin/env python3
"""scripts/run as a person starts it, on the built tree (ARENA_RUN_BUILT: no package check, no
build), each case with a fresh home and data folder:
- without a display it boots headless to the lobby, prints "lobby ready" and exits 0, with the
  tutorial off, and keeps its data in $XDG_DATA_HOME/arena;
- with a display it does not go headless: under a virtual X server (Xvfb) the window opens on
  the lobby and stays open after the lobby is ready, until it is closed (the test stops it);
- a display that cannot be opened falls back to the headless run;
- arguments are added to the defaults, --no-defaults drops them, and --server-url leaves out the
  local server's define (which the client would refuse there).
Usage: run-script.py SOURCE_DIR BUILD_DIR"""
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_display import display_of_its_own  # noqa: E402

SOURCE, BUILD = sys.argv[1:3]
SCRIPT = os.path.join(SOURCE, "scripts", "run")
failures = []


def environment(home, display=None):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_DATA_HOME")}
    env.update(HOME=home, XDG_DATA_HOME=os.path.join(home, "data"), ARENA_RUN_BUILT=BUILD)
    if display:
        env["DISPLAY"] = display
    return env


def run(args, display=None, timeout=240):
    with tempfile.TemporaryDirectory() as home:
        try:
            done = subprocess.run([SCRIPT] + args, cwd=SOURCE, env=environment(home, display),
                                  capture_output=True, text=True, timeout=timeout)
        except subprocess.TimeoutExpired as e:
            done = subprocess.CompletedProcess(e.cmd, f"still running after {timeout} s",
                                               e.stdout or "", e.stderr or "")
        kept = os.path.isfile(os.path.join(home, "data", "arena", "prefs.json"))
    return done, kept


def expect(name, ok, done):
    if not ok:
        failures.append(f"{name}: exit {done.returncode}\n--- stdout\n{done.stdout}\n"
                        f"--- stderr\n{done.stderr}")


# Without a display, and with one that cannot be opened: the headless boot to the lobby.
for name, display in (("no display", None), ("a display that does not open", ":9731")):
    done, kept = run([], display)
    expect(name, done.returncode == 0 and "lobby ready" in done.stdout and
           "defines TUTORIAL_ENABLED=false" in done.stdout and kept, done)

# Arguments go after the defaults; --no-defaults drops them; --server-url leaves the define out.
cases = [
    (["--until", "lobby", "--seconds", "120"], lambda d: d.returncode == 0 and
     "lobby ready" in d.stdout and "defines TUTORIAL_ENABLED=false" in d.stdout),
    (["--no-defaults", "--until", "lobby", "--seconds", "120"], lambda d: d.returncode == 0 and
     "lobby ready" in d.stdout and "TUTORIAL_ENABLED" not in d.stdout),
    (["--server-url", "http://127.0.0.1:9/", "--seconds", "1"],
     lambda d: "--define" not in d.stdout + d.stderr and "server http://127.0.0.1:9/" in d.stdout),
]
for args, check in cases:
    done, _ = run(args)
    expect(" ".join(args), check(done), done)

# A virtual display: the window on the lobby, still open once the lobby is ready.
def window_run():
    """The window case: None when the window opened on the lobby, else the reason."""
    server, display = display_of_its_own(1280, 800)
    client = None
    try:
        with tempfile.TemporaryDirectory() as home:
            client = subprocess.Popen([SCRIPT], cwd=SOURCE, env=environment(home, display),
                                      stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            # The boot's steps come on stdout as they happen; the lobby's is "lobby ready".
            printed, errors = [], []
            readers = [threading.Thread(target=lambda f=f, to=to: to.extend(f), daemon=True)
                       for f, to in ((client.stdout, printed), (client.stderr, errors))]
            for reader in readers:
                reader.start()
            # A window's boot beside a loaded machine's other work takes many times its time.
            deadline = time.time() + 240
            while time.time() < deadline and client.poll() is None and \
                    not any("lobby ready" in line for line in printed):
                time.sleep(0.2)
            reached = any("lobby ready" in line for line in printed)
            time.sleep(2)
            still_open = client.poll() is None
            client.terminate()
            try:
                client.wait(timeout=20)
            except subprocess.TimeoutExpired:
                client.kill()
                client.wait()
            for reader in readers:
                reader.join(timeout=10)
            out, err = "".join(printed), "".join(errors)
            if reached and still_open and "in a window" in out + err:
                return None
            return (f"window: lobby reached {reached}, open after it {still_open}\n"
                    f"--- stdout\n{out}\n--- stderr\n{err}")
    finally:
        if client is not None and client.poll() is None:
            client.kill()
            client.wait()
        server.terminate()
        server.wait(timeout=20)


if shutil.which("Xvfb") is None:
    failures.append("Xvfb is not installed (scripts/deps.txt: xvfb)")
else:
    reason = window_run()
    if reason is not None:
        failures.append(reason)

if failures:
    sys.exit("\n\n".join(failures))
print("scripts/run boots to the lobby headless and in a window")
