#!/usr/bin/env python3
"""Holds a page's sample output to a real run. The block checked is the fenced block that
follows the line "<!-- sample of: ARGS -->" in the page; the client is run with ARGS (plus
--headless --fast and a fresh data folder) and every line of the block must be a line the run
printed, in the same order ("..." stands for lines left out; a "match over:" line is compared up
to its wall-clock time, " in N s"). With --refresh the block's lines are written anew from the
run, so that a change of the match is one command away from its documentation:
    tests/docs/doc-sample.py build/src/arena docs/match.md --refresh
Usage: doc-sample.py ARENA PAGE [--refresh]"""
import os
import re
import shlex
import subprocess
import sys
import tempfile

MARKER = re.compile(r"^<!-- sample of: (.*) -->$")


def find_block(lines):
    """(args, first, end): the marker's arguments and the block's line range (inside the fences)."""
    for i, line in enumerate(lines):
        m = MARKER.match(line.strip())
        if not m:
            continue
        if i + 1 >= len(lines) or not lines[i + 1].startswith("```"):
            sys.exit(f"line {i + 1}: the sample marker is not followed by a fenced block")
        for j in range(i + 2, len(lines)):
            if lines[j].startswith("```"):
                return shlex.split(m.group(1)), i + 2, j
        sys.exit(f"line {i + 1}: the sample block is not closed")
    sys.exit("no '<!-- sample of: ARGS -->' marker in the page")


def key(line):
    """What of a line must match: all of it but a result's wall-clock time."""
    if line.startswith("match over:"):
        return re.sub(r" in [0-9.]+ s$", "", line)
    return line


def run(arena, args):
    with tempfile.TemporaryDirectory() as data:
        env = dict(os.environ, HOME=data, XDG_DATA_HOME=data)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"):
            env.pop(name, None)
        done = subprocess.run([arena] + args + ["--headless", "--fast", "--data-dir", data],
                              capture_output=True, text=True, timeout=240, env=env)
    if done.returncode != 0:
        sys.exit(f"the run failed ({done.returncode}):\n{done.stdout}\n{done.stderr}")
    return done.stdout.splitlines()


def main():
    if len(sys.argv) not in (3, 4) or sys.argv[3:] not in ([], ["--refresh"]):
        sys.exit(__doc__)
    arena, page = sys.argv[1:3]
    refresh = sys.argv[3:] == ["--refresh"]
    with open(page, encoding="utf-8") as f:
        lines = f.read().split("\n")
    args, first, end = find_block(lines)
    printed = run(arena, args)
    keys = [key(line) for line in printed]
    block = lines[first:end]
    failures, fresh, at = [], [], 0
    for line in block:
        if line.strip() == "...":
            fresh.append(line)
            continue
        # The same line of the run: by its key when present, else by its first two words
        # ("turn 12", "match over:", "arena: local"), for --refresh.
        want = key(line)
        found = next((k for k in range(at, len(keys)) if keys[k] == want), None)
        if found is None:
            head = " ".join(line.split()[:2])
            found = next((k for k in range(at, len(printed)) if printed[k].startswith(head)), None)
            failures.append(f"the page says:\n  {line}\nthe run printed:\n  "
                            f"{printed[found] if found is not None else '(no such line)'}")
        if found is not None:
            fresh.append(printed[found])
            at = found + 1
        else:
            fresh.append(line)
    if refresh:
        lines[first:end] = fresh
        with open(page, "w", encoding="utf-8") as f:
            f.write("\n".join(lines))
        print(f"{page}: sample block written from the run of {' '.join(args)}")
        return
    if failures:
        sys.exit(f"{page}: the sample of `arena {' '.join(args)}` no longer matches (refresh it "
                 f"with tests/docs/doc-sample.py ARENA {page} --refresh):\n" + "\n".join(failures))
    print(f"{page}: {len(block)} sample lines match the run")


main()
