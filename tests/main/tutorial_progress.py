"""An account brought to a step of the guided tutorial the way the game brings it there: a new
account made by the client's own first start-up against a server of ours, then the tutorial's
own requests sent for it in order (the mode, then each step reached, which hands out the chests
of the steps that give one), as the client sends them when a step is done."""
import json
import os
import re
import sqlite3
import struct
import subprocess
import time
import urllib.request
import uuid


def text(value):
    data = value.encode()
    return b"\x05" + struct.pack("<i", len(data)) + data


def scalar(value):
    if value is True or value is False:
        return b"\x02" if value else b"\x01"
    if isinstance(value, int):
        return b"\x03" + struct.pack("<i", value)
    return text(value)


def message(table):
    """A flat table of texts, integers and truths as a gateway request's body: the message's
    head, one entry holding the table, the reference to it."""
    entry = b"\x0c" + struct.pack("<i", len(table)) + b"".join(
        text(k) + scalar(v) for k, v in table.items())
    return (b"\x04\x00\xfa" + struct.pack("<i", 1) + struct.pack("<i", len(entry)) + entry +
            b"\xfb" + struct.pack("<i", 0))


def succeeded(reply):
    """Whether a plain reply says "success" true (its key's text followed by the true tag)."""
    return text("success") + b"\x02" in reply


def command(url, target, method, args):
    """The reply's bytes to one typed command posted as the client posts it."""
    boundary = uuid.uuid4().hex
    parts = [("t", target.encode()), ("m", method.encode()), ("data", message(args))]
    file_name = {"data": '; filename="data"'}
    body = b"".join(
        f"--{boundary}\r\nContent-Disposition: form-data; name=\"{name}\""
        f"{file_name.get(name, '')}\r\n\r\n".encode() + value + b"\r\n"
        for name, value in parts) + f"--{boundary}--\r\n".encode()
    request = urllib.request.Request(
        url.rstrip("/") + "/gateway/gateway.php", data=body,
        headers={"Content-Type": f"multipart/form-data; boundary={boundary}"})
    with urllib.request.urlopen(request, timeout=30) as reply:
        return reply.read()


def start_server(server, content, db, log):
    """The server on a free port and its web root, or exits when it does not start."""
    if os.path.exists(db):
        os.remove(db)
    serving = subprocess.Popen([server, "--port", "0", "--content", content, "--db", db],
                               stdout=subprocess.PIPE, stderr=log, text=True)
    deadline = time.time() + 60
    while time.time() < deadline:
        found = re.search(r"serving (http://\S+/)", serving.stdout.readline() or "")
        if found:
            return serving, found.group(1)
    serving.kill()
    raise SystemExit("the server did not start")


def bring_to_step(arena, url, data_dir, step):
    """The account of a new data folder at tutorial `step` (steps count from 1, the first
    match's; the beginner sequence's matches 2 to 8 are steps 3 to 9): its first start-up,
    stopped before the first match loads, then the mode and each step from 2 to `step`."""
    first = subprocess.run([arena, "--headless", "--server-url", url, "--data-dir", data_dir,
                            "--until", "lobby", "--seconds", "300"],
                           capture_output=True, text=True)
    if first.returncode != 0:
        raise SystemExit(f"the new account's first start-up failed:\n{first.stdout[-3000:]}")
    with open(os.path.join(data_dir, "prefs.json")) as f:
        token = json.load(f)["values"]["device_id"]["string"]
    asked = [("selectTutorialMode", {"mode": 1})] + [
        ("updatePlayerTutorial", {"step": n}) for n in range(2, step + 1)]
    for method, args in asked:
        reply = command(url, "PlayerGateway", method, dict(args, device_id=token))
        if not succeeded(reply):
            raise SystemExit(f"PlayerGateway_{method} {args} refused: {reply[:300]!r}")


def stored_step(db, seconds=60):
    """The tutorial step the server keeps for the (only) account of its database `db`, once it
    has stayed the same for a moment (the client reports a step as it is done, without waiting
    for the lobby), or None without one."""
    deadline = time.time() + seconds
    seen = None
    while True:
        with sqlite3.connect(f"file:{db}?mode=ro", uri=True, timeout=10) as c:
            row = c.execute("SELECT tutorial_step FROM player_progress").fetchone()
        step = row[0] if row else None
        if step == seen or time.time() > deadline:
            return step
        seen = step
        time.sleep(2)
