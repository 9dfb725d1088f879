#!/usr/bin/env python3
"""Runs the commands of README.md's code blocks that start and stop by themselves, as written,
from the source folder on the built tree (scripts/run with ARENA_RUN_BUILT=BUILD_DIR, build/...
from BUILD_DIR), without a display and with a fresh home and data folder each. Every command of
a block is listed here, either to run (with what its output must show) or to skip (with why):
a command added to the README unlisted fails the test, and so does a listed one that has gone.
Usage: readme-commands.py SOURCE_DIR BUILD_DIR"""
import os
import re
import shlex
import subprocess
import sys
import tempfile

SOURCE, BUILD = sys.argv[1:3]

# command -> text its output must hold (exit 0 too)
RUN = {
    "scripts/run": "lobby ready",
    "scripts/run --headless --match local --seed 5 --until match-end": "match over:",
    "build/src/arena --help": "In a window: press one of your heroes",
}
# command -> why it is not run here
SKIP = {
    "scripts/test": "runs every test (this one among them)",
    "scripts/run --match local": "with a display a person plays it (run as scripts/run ... "
                                 "--headless above)",
    "build/arena-server --define TUTORIAL_ENABLED=false": "serves until stopped "
                                                          "(arena_server_finds_the_shipped_content)",
    "scripts/run --server-url http://127.0.0.1:8080/ --data-dir /tmp/player1": "needs the server",
    "scripts/run --server-url http://127.0.0.1:8080/ --data-dir /tmp/player2": "needs the server",
    "scripts/run --server-url https://192.168.1.20:8080/ --tls-authority ca.pem "
    "--data-dir /tmp/player1": "needs a server on another host with a private authority's "
                               "certificate (OnlineMatchEndToEndTest plays one over TLS)",
}


def block_commands(text):
    """Each non-empty line of the sh code blocks, without its trailing comment."""
    commands = []
    for block in re.findall(r"^```sh\n(.*?)^```", text, re.S | re.M):
        for line in block.split("\n"):
            command = re.split(r"\s+#", line, maxsplit=1)[0].strip()
            if command and not command.startswith("#"):
                commands.append(command)
    return commands


def run(command):
    args = shlex.split(command)
    with tempfile.TemporaryDirectory() as home:
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_DATA_HOME")}
        env.update(HOME=home, XDG_DATA_HOME=os.path.join(home, "data"), ARENA_RUN_BUILT=BUILD)
        if args[0].startswith("build/"):
            args[0] = os.path.join(BUILD, args[0][len("build/"):])
        return subprocess.run(args, cwd=SOURCE, env=env, capture_output=True, text=True,
                              timeout=500)


def main():
    with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as f:
        commands = block_commands(f.read())
    failures = []
    for command in commands:
        if command not in RUN and command not in SKIP:
            failures.append(f"README command not listed in {__file__}: {command}")
    for command in list(RUN) + list(SKIP):
        if command not in commands:
            failures.append(f"listed command no longer in the README: {command}")
    for command, wanted in RUN.items():
        if command not in commands:
            continue
        done = run(command)
        if done.returncode != 0 or wanted not in done.stdout:
            failures.append(f"{command}: exit {done.returncode}, wanted {wanted!r}\n"
                            f"--- stdout\n{done.stdout[-3000:]}\n--- stderr\n{done.stderr[-3000:]}")
        else:
            print(f"ran: {command}")
    if failures:
        sys.exit("\n\n".join(failures))


main()
