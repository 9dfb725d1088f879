"""What the window tests share about a virtual display: a photograph of it and a client's window
spread over it, so that the layout's 1920 x 1080 points are the screen's."""
import os
import subprocess
import sys
import time

WIDTH, HEIGHT = 1920, 1080


def photograph(display):
    """The display's pixels as RGB bytes, row by row from the top, or None when it cannot be read
    (or is not the screen's size)."""
    raw = subprocess.run(["import", "-display", display, "-window", "root", "-depth", "8", "RGB:-"],
                         capture_output=True).stdout
    return raw if len(raw) == WIDTH * HEIGHT * 3 else None


class Screen:
    """One photograph of the display, read by point (x right, y down)."""

    def __init__(self, raw):
        self.raw = raw

    def at(self, x, y):
        i = (y * WIDTH + x) * 3
        return tuple(self.raw[i:i + 3])

    def count(self, box, test, step=2):
        x0, y0, x1, y1 = box
        return sum(1 for y in range(y0, y1, step) for x in range(x0, x1, step) if test(self.at(x, y)))

    def differs(self, other, box, step=2, by=60):
        return sum(
            1 for y in range(box[1], box[3], step) for x in range(box[0], box[2], step)
            if max(abs(a - b) for a, b in zip(self.at(x, y), other.at(x, y))) > by)


def shoot(display):
    """A photograph of the display; the test ends when there is none."""
    raw = photograph(display)
    if raw is None:
        sys.exit(f"the display {display} could not be photographed")
    return Screen(raw)


def spread_window(display, pid, seconds=30):
    """Finds the visible window of process `pid` on the display and lays it over the whole
    display; its id, or None when none opened within `seconds`."""
    env = dict(os.environ, DISPLAY=display)
    deadline = time.time() + seconds
    while time.time() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                               capture_output=True, text=True, env=env).stdout.split()
        if found:
            subprocess.run(["xdotool", "windowmove", found[0], "0", "0"], env=env)
            subprocess.run(["xdotool", "windowsize", found[0], str(WIDTH), str(HEIGHT)], env=env)
            return found[0]
        time.sleep(0.2)
    return None
