#!/usr/bin/env python3
"""arena-server without --content serves the shipped content (found next to it or in its source
tree, whatever the working folder), so that `arena-server --define TUTORIAL_ENABLED=false` starts
as the README writes it; with --no-content it keeps the built-in rules, which take no define.
Usage: shipped-content.py ARENA_SERVER SOURCE_DIR"""
import os
import subprocess
import sys
import tempfile
import time

server, source = (os.path.abspath(p) for p in sys.argv[1:3])
failures = []
with tempfile.TemporaryDirectory() as elsewhere:
    process = subprocess.Popen([server, "--port", "0", "--define", "TUTORIAL_ENABLED=false"],
                               cwd=elsewhere, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               text=True)
    lines, deadline = [], time.time() + 60
    while time.time() < deadline and not any(l.startswith("arena-server: content") for l in lines):
        line = process.stdout.readline()
        if not line:
            break
        lines.append(line.rstrip("\n"))
    process.terminate()
    out, err = process.communicate(timeout=30)
    lines += out.splitlines()
    shipped = os.path.realpath(os.path.join(source, "content"))
    named = [l[len("arena-server: content "):] for l in lines if l.startswith("arena-server: content")]
    if process.returncode != 0 or not any(l.startswith("arena-server: serving") for l in lines) \
            or not named or os.path.realpath(named[0]) != shipped:
        failures.append(f"exit {process.returncode}, wanted {shipped} served:\n"
                        + "\n".join(lines) + "\n" + err)

    refused = subprocess.run([server, "--port", "0", "--no-content", "--define",
                              "TUTORIAL_ENABLED=false"], cwd=elsewhere, capture_output=True,
                             text=True, timeout=60)
    if refused.returncode != 1 or "define overrides need a content folder" not in refused.stderr:
        failures.append(f"--no-content with a define: exit {refused.returncode}\n{refused.stderr}")
if failures:
    sys.exit("\n".join(failures))
print("arena-server serves the shipped content without --content")
