"""What the window tests share about a virtual display: a photograph of it and a client's window
spread over it, so that the layout's 1920 x 1080 points are the screen's."""
import os
import re
import shutil
import subprocess
import sys
import time

WIDTH, HEIGHT = 1920, 1080


def sibling_script(name, file):
    """Another test script of this folder (its file name has dashes), loaded as module `name`."""
    import importlib.util
    spec = importlib.util.spec_from_file_location(
        name, os.path.join(os.path.dirname(os.path.abspath(__file__)), file))
    loaded = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(loaded)
    return loaded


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

    def near_points(self, colours, tolerance, box=(0, 0, WIDTH, HEIGHT), step=1):
        """The points of the grid of `step` inside `box` whose pixel lies within `tolerance` of
        one of `colours` in each channel, row by row from the top. Worked out on whole colour
        planes (a byte table per channel, the planes' masks joined as integers): a loop over
        the pixels in Python takes a second a screen, which a turn on the game's clock cannot
        spare."""
        if not hasattr(self, "planes"):
            self.planes = [self.raw[c::3] for c in range(3)]
        mask = 0
        for colour in colours:
            joined = -1
            for plane, value in zip(self.planes, colour):
                table = bytes(1 if abs(i - value) <= tolerance else 0 for i in range(256))
                joined &= int.from_bytes(plane.translate(table), "little")
            mask |= joined
        x0, y0, x1, y1 = box
        found = []
        for hit in re.finditer(b"\x01", mask.to_bytes(WIDTH * HEIGHT, "little")):
            y, x = divmod(hit.start(), WIDTH)
            if (x0 <= x < x1 and y0 <= y < y1 and (x - x0) % step == 0 and
                    (y - y0) % step == 0):
                found.append((x, y))
        return found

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


def spread_window(display, pid, seconds=30, said=None):
    """Finds the visible window of process `pid` on the display and lays it over the whole
    display; its id, or None when none opened within `seconds`. `said(text)`, when given,
    tells whether the client has logged the text."""
    env = dict(os.environ, DISPLAY=display)
    deadline = time.time() + seconds
    while time.time() < deadline:
        # A client that could not open the display though xdotool could (another server on
        # its number at the same moment) has given up on it: the test is tried again on
        # another number, with what the displays' folder showed.
        if said is not None and said("cannot be opened (only"):
            print(f"the client could not open the virtual display {display}\n" +
                  displays_seen(display))
            sys.exit(NO_DISPLAY)
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                               capture_output=True, text=True, env=env).stdout.split()
        # A window found may go again before it is laid out (the video system can replace the
        # first one it maps): the one kept is the one seen at the display's size and place.
        for window in found:
            subprocess.run(["xdotool", "windowmove", window, "0", "0"], env=env,
                           capture_output=True)
            subprocess.run(["xdotool", "windowsize", window, str(WIDTH), str(HEIGHT)], env=env,
                           capture_output=True)
        # Laid out, and still so a second later (the client may place a window it has just
        # sized again).
        time.sleep(0.3)
        for window in found:
            if spread(env, window):
                time.sleep(1.0)
                if spread(env, window):
                    return window
        time.sleep(0.2)
    # A display that no longer answers (another server took its number at the same moment, and
    # went) is no verdict on the game: the test is tried again on another number.
    if not display_answers(display, 10):
        print(f"the virtual display {display} went away before a window showed on it")
        sys.exit(NO_DISPLAY)
    return None


def displays_seen(display):
    """What the X servers' folders hold (each lock's process and whether it runs) and whether
    the display answers, for a display a client could not open."""
    lines = [f"DISPLAY {display}, XAUTHORITY {os.environ.get('XAUTHORITY')}, answers "
             f"{display_answers(display, 0)}"]
    try:
        lines.append("sockets: " + " ".join(sorted(os.listdir("/tmp/.X11-unix"))))
    except OSError as e:
        lines.append(f"sockets: {e}")
    for name in sorted(os.listdir("/tmp")):
        if re.fullmatch(r"\.X\d+-lock", name):
            try:
                with open(os.path.join("/tmp", name)) as f:
                    owner = f.read().strip()
                runs = os.path.exists(f"/proc/{owner}")
            except (OSError, ValueError):
                owner, runs = "?", False
            lines.append(f"{name}: process {owner}{'' if runs else ' (gone)'}")
    return "\n".join(lines)


def spread(env, window):
    """Whether the window covers the display from its top left corner."""
    shape = dict(line.split("=", 1) for line in subprocess.run(
        ["xdotool", "getwindowgeometry", "--shell", window], capture_output=True, text=True,
        env=env).stdout.split() if "=" in line)
    return (shape.get("X") == "0" and shape.get("Y") == "0" and
            shape.get("WIDTH") == str(WIDTH) and shape.get("HEIGHT") == str(HEIGHT))


# The inner run's status when its virtual display never answered.
def display_of_its_own(width=WIDTH, height=HEIGHT, number=None):
    """A virtual display (Xvfb) of the size on a free number, or on `number`: its process and
    its name once it takes clients. The test ends when no number would do; the name is None
    when `number` was taken."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", *([f":{number}"] if number is not None else []),
                               "-displayfd", str(write), "-screen", "0", f"{width}x{height}x24",
                               "-nolisten", "tcp"], pass_fds=(write,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    # The server writes the number and its line's end apart, and ends when the second finds
    # the pipe closed: read to the end of the line.
    said = b""
    while not said.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            break
        said += chunk
    os.close(read)
    if not said.endswith(b"\n"):
        if number is None:
            sys.exit("a virtual display (Xvfb) did not start")
        return server, None
    return server, ":" + said.decode().strip()


NO_DISPLAY = 75


def display_answers(display, seconds):
    """Whether the X server of the display answers within the seconds."""
    deadline = time.monotonic() + seconds
    while True:
        if subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True,
                          env=dict(os.environ, DISPLAY=display)).returncode == 0:
            return True
        if time.monotonic() > deadline:
            return False
        time.sleep(0.5)


def on_virtual_display(script, offset, pictures=""):
    """The arguments of a window test run as `script ARENA DATA_DIR OUT_DIR`: skipped (77)
    without xvfb-run, xdotool or import; run again on a virtual display of the screen's size
    (the process ends with that run's status) unless this is that run, which starts from a new
    data folder and the pictures' folder, the pictures an earlier run kept there (their names
    begin with `pictures`) gone. Each test gives its own `offset` for the display
    number to start from, so that two tests started at once do not race for the same one."""
    arena, data_dir, out_dir = sys.argv[1:4]
    for tool in ("xvfb-run", "xdotool", "import"):
        if shutil.which(tool) is None:
            print(f"no {tool}: skipped")
            sys.exit(77)
    if not (len(sys.argv) > 4 and sys.argv[4] == "--inner"):
        # A display that never answers (another server started on its number at the same
        # moment) is no verdict on the game: one more try on another number.
        for attempt in range(2):
            first = 200 + (os.getpid() + offset + 300 * attempt) % 600
            run = subprocess.run(["xvfb-run", "-a", "-n", str(first), "-s",
                                  f"-screen 0 {WIDTH}x{HEIGHT}x24", sys.executable,
                                  os.path.abspath(script), arena, data_dir, out_dir, "--inner"])
            if run.returncode != NO_DISPLAY:
                break
        sys.exit(run.returncode)
    if not display_answers(os.environ.get("DISPLAY", ""), 60):
        print(f"the virtual display {os.environ.get('DISPLAY')} does not answer")
        sys.exit(NO_DISPLAY)
    shutil.rmtree(data_dir, ignore_errors=True)
    os.makedirs(out_dir, exist_ok=True)
    for old in os.listdir(out_dir):
        if pictures and old.startswith(pictures):
            os.remove(os.path.join(out_dir, old))
    return arena, data_dir, out_dir


def clusters(points, reach):
    """Points grouped where each lies within `reach` of its group's centre (in x and in y):
    each group's centre and its number of points."""
    groups = []
    for x, y in points:
        for c in groups:
            if abs(c[0] / c[2] - x) < reach and abs(c[1] / c[2] - y) < reach:
                c[0] += x
                c[1] += y
                c[2] += 1
                break
        else:
            groups.append([x, y, 1])
    return [(round(c[0] / c[2]), round(c[1] / c[2]), c[2]) for c in groups]
