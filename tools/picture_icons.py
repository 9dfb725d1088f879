"""The picture tools' common part: the icon library, the icon table, composing and rendering.

Each picture is an SVG composed here from one icon of the game-icons library (its path, our
colours, a disc or frame, a rim and a shadow) and rendered by librsvg's rsvg-convert; the pixels
it renders are written again by png_bytes, so the bytes depend only on the pixels (not on the
PNG writer of librsvg, its chunks or its compression). The table (picture-icons.json, next to
this file) names the icon of every content name.

The library is the npm package pinned in tools/icons/package-lock.json, installed by
`npm ci` into tools/icons/node_modules; rsvg-convert is Debian's librsvg2-bin. A tool that writes
pictures installs both when they are missing (apt-get only as root); --check never installs, and
when one is missing it says which and exits with SKIPPED, which the tests read as skipped.
"""

import colorsys
import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
TABLE_PATH = os.path.join(HERE, "picture-icons.json")
PACKAGE_DIR = os.path.join(HERE, "icons")
LIBRARY_DIR = os.path.join(PACKAGE_DIR, "node_modules", "@iconify-json", "game-icons")
SKIPPED = 77

# The renderer's options, pinned: the pixel size is given, the resolution fixed, the background
# left clear; the SVG names no fonts, images or styles from outside.
RSVG_OPTIONS = ["--format", "png", "--dpi-x", "96", "--dpi-y", "96", "--keep-aspect-ratio"]

OUTLINE = "#1E1612"
INK = "#FFFFFF"


class Unavailable(Exception):
    """An input of the pictures is not installed; the message says which and how to get it."""


def table():
    with open(TABLE_PATH, encoding="utf-8") as f:
        return json.load(f)


def _installed_version():
    try:
        with open(os.path.join(LIBRARY_DIR, "package.json"), encoding="utf-8") as f:
            return json.load(f)["version"]
    except (OSError, ValueError, KeyError):
        return None


def _missing():
    """What is not installed, as the message the user reads; None when all is there."""
    wanted = table()["package"]["version"]
    version = _installed_version()
    if version != wanted:
        found = "not installed" if version is None else "at %s" % version
        return ("the icon library @iconify-json/game-icons %s is %s (run: npm ci --prefix %s)" %
                (wanted, found, os.path.relpath(PACKAGE_DIR, ROOT)))
    if shutil.which("rsvg-convert") is None:
        return "rsvg-convert is not installed (Debian: apt-get install librsvg2-bin)"
    return None


def _install():
    if _installed_version() != table()["package"]["version"]:
        if shutil.which("npm") is None:
            raise Unavailable("npm is needed to install the icon library (apt-get install npm)")
        subprocess.run(["npm", "ci", "--no-audit", "--no-fund", "--prefix", PACKAGE_DIR],
                       check=True, stdout=sys.stderr)
    if shutil.which("rsvg-convert") is None:
        if hasattr(os, "geteuid") and os.geteuid() == 0 and shutil.which("apt-get"):
            subprocess.run(["apt-get", "install", "-y", "librsvg2-bin"], check=True,
                           stdout=sys.stderr)
        else:
            raise Unavailable("rsvg-convert is not installed (sudo apt-get install librsvg2-bin)")


def require(check):
    """The icon library, installed first when writing; --check without it exits SKIPPED."""
    missing = _missing()
    if missing and check:
        print("skipped: " + missing)
        sys.exit(SKIPPED)
    if missing:
        _install()
        missing = _missing()
        if missing:
            raise Unavailable(missing)
    return Library()


class Library:
    def __init__(self):
        with open(os.path.join(LIBRARY_DIR, "icons.json"), encoding="utf-8") as f:
            data = json.load(f)
        self.icons = data["icons"]
        self.size = data.get("width", 512)
        for alias, target in data.get("aliases", {}).items():
            self.icons.setdefault(alias, self.icons[target["parent"]])

    def body(self, name):
        if name not in self.icons:
            raise KeyError("icon %r is not in the library" % name)
        return self.icons[name]["body"]


# ---------------------------------------------------------------------------------------------
# Colours.

def hex_colour(rgb):
    return "#%02X%02X%02X" % tuple(int(max(0, min(255, c))) for c in rgb)


def rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def own_colour(key, lightness=0.42, saturation=0.55):
    """A colour for a thing without one: the hue from its name, the same at every run."""
    hue = hashlib.sha256(key.encode("utf-8")).digest()[0] / 256.0
    return hex_colour(c * 255 for c in colorsys.hls_to_rgb(hue, lightness, saturation))


def scaled(colour, factor):
    return hex_colour(c * factor for c in rgb(colour))


# ---------------------------------------------------------------------------------------------
# Composing: a 512-unit square (the icons' own grid) or a wider page for illustrations.

def _glyph(body, ink, cx, cy, scale, shadow=True):
    """The icon centred on (cx, cy) at scale, outlined dark, with a drop shadow below it."""
    return placed_glyph(body, ink, "translate(%g %g) scale(%g) translate(-256 -256)" %
                        (cx, cy, scale), scale, shadow)


def placed_glyph(body, ink, place, scale, shadow=True):
    """The icon laid by the SVG transform place (scale: how much it enlarges), outlined dark,
    with a drop shadow below it."""
    parts = []
    if shadow:
        parts.append('<g transform="translate(0 %g)" color="#000000" opacity="0.35" '
                     'stroke="#000000" stroke-width="30" stroke-linejoin="round">'
                     '<g transform="%s">%s</g></g>' % (10 * scale, place, body))
    parts.append('<g transform="%s" color="%s" stroke="%s" stroke-width="30" '
                 'stroke-linejoin="round">%s</g>' % (place, OUTLINE, OUTLINE, body))
    parts.append('<g transform="%s" color="%s">%s</g>' % (place, ink, body))
    return "".join(parts)


def _shading(gid, fill):
    return ('<radialGradient id="%s" cx="0.5" cy="0.35" r="0.7">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</radialGradient>' % (gid, scaled(fill, 1.3), scaled(fill, 0.8)))


def disc(library, icon, fill, rim, ink=INK, glow=None, ground_shadow=False, icon_scale=0.6,
         rim_width=36):
    """A disc of fill lit from above, in a rim, the icon over it; a glow is a halo around the
    rim (a face that shines), a ground shadow one under the disc (a structure on the board)."""
    radius = 232 if glow is None and not ground_shadow else 206
    defs = [_shading("fill", fill)]
    parts = []
    if glow is not None:
        defs.append('<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">'
                    '<stop offset="0.78" stop-color="%s" stop-opacity="1"/>'
                    '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>'
                    % (glow, glow))
        parts.append('<circle cx="256" cy="256" r="256" fill="url(#glow)"/>')
    if ground_shadow:
        parts.append('<ellipse cx="256" cy="%d" rx="%d" ry="%d" fill="#000000" '
                     'opacity="0.4"/>' % (256 + radius // 5, radius + 12, radius))
    parts.append('<circle cx="256" cy="256" r="%d" fill="url(#fill)"/>' % (radius - rim_width // 2))
    parts.append('<circle cx="256" cy="256" r="%d" fill="none" stroke="%s" stroke-width="%d"/>'
                 % (radius - rim_width // 2, rim, rim_width))
    parts.append('<circle cx="256" cy="256" r="%d" fill="none" stroke="%s" stroke-width="6" '
                 'opacity="0.6"/>' % (radius, OUTLINE))
    if icon is not None:
        parts.append(_glyph(library.body(icon), ink, 256, 256, icon_scale * radius / 232))
    return _page(512, 512, defs, parts)


def zone(library, icon, fill, opacity=0.45, icon_scale=0.5):
    """An area of the ground: a disc of fill seen through, a darker edge, and the icon in the
    middle telling what the area does."""
    parts = ['<circle cx="256" cy="256" r="236" fill="%s" fill-opacity="%g" stroke="%s" '
             'stroke-width="16" stroke-opacity="0.8"/>' % (fill, opacity, scaled(fill, 0.6)),
             _glyph(library.body(icon), INK, 256, 256, icon_scale)]
    return _page(512, 512, [], parts)


def ring(colour, width=40):
    """An empty slot: a ring and nothing in it."""
    return _page(512, 512, [], ['<circle cx="256" cy="256" r="%d" fill="none" stroke="%s" '
                                'stroke-width="%d"/>' % (232 - width // 2, colour, width)])


def badge(library, icon, ink, icon_scale=0.9):
    """The icon alone in its colour, outlined: a badge that sits on anything."""
    return _page(512, 512, [], [_glyph(library.body(icon), ink, 256, 256, icon_scale)])


def pointer(library, icon, ink, tip, finger, target, turn, scale, rings=()):
    """A pointing icon turned so that its finger, which points finger degrees (clockwise from
    the right) from its tip (icon units), points turn degrees, the tip laid on target of the
    512 square; rings (radii) drawn around the tip show a press."""
    place = ("translate(%g %g) rotate(%g) scale(%g) translate(%g %g)" %
             (target[0], target[1], turn - finger, scale, -tip[0], -tip[1]))
    parts = []
    for r in rings:
        for colour, width in ((OUTLINE, 26), (INK, 12)):
            parts.append('<circle cx="%g" cy="%g" r="%g" fill="none" stroke="%s" '
                         'stroke-width="%d"/>' % (target[0], target[1], r, colour, width))
    parts.append(placed_glyph(library.body(icon), ink, place, scale))
    return _page(512, 512, [], parts)


def card(library, icon, fill, rim, width=512, height=512, ink=INK, icon_scale=None,
         corner=48):
    """A rounded frame of rim around a field of fill lit from above, the icon large in it."""
    border = 24
    scale = icon_scale if icon_scale is not None else 0.82 * min(width, height) / 512
    defs = ['<linearGradient id="fill" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient>' % (scaled(fill, 1.35), scaled(fill, 0.7))]
    parts = ['<rect x="%d" y="%d" width="%d" height="%d" rx="%d" fill="url(#fill)" stroke="%s" '
             'stroke-width="%d"/>' % (border // 2, border // 2, width - border, height - border,
                                      corner, rim, border),
             _glyph(library.body(icon), ink, width / 2, height / 2, scale)]
    return _page(width, height, defs, parts)


def _page(width, height, defs, parts):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
            'viewBox="0 0 %d %d"><defs>%s</defs>%s</svg>'
            % (width, height, width, height, "".join(defs), "".join(parts)))


# ---------------------------------------------------------------------------------------------
# Rendering and PNG.

def render(svg, width, height=None):
    """The SVG's pixels at width x height, as rows of RGBA tuples."""
    height = height or width
    done = subprocess.run(["rsvg-convert"] + RSVG_OPTIONS +
                          ["--width", str(width), "--height", str(height)],
                          input=svg.encode("utf-8"), capture_output=True, check=False)
    if done.returncode != 0:
        raise RuntimeError("rsvg-convert failed: " + done.stderr.decode("utf-8", "replace"))
    rows = decode_png(done.stdout)
    if len(rows) != height or len(rows[0]) != width:
        raise RuntimeError("rsvg-convert drew %dx%d, not %dx%d" %
                           (len(rows[0]), len(rows), width, height))
    return rows


def decode_png(data):
    """Rows of RGBA tuples of an 8-bit RGBA or RGB PNG without interlacing (what cairo writes)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos = 8
    idat = bytearray()
    width = height = channels = None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError("unexpected PNG layout")
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    raw = zlib.decompress(bytes(idat))
    stride = width * channels
    previous = bytearray(stride)
    rows = []
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        previous = line
        if channels == 4:
            rows.append([tuple(line[x:x + 4]) for x in range(0, stride, 4)])
        else:
            rows.append([tuple(line[x:x + 3]) + (255,) for x in range(0, stride, 3)])
    return rows


def png_bytes(rows):
    """An 8-bit RGBA PNG of the rows, unfiltered and compressed at level 9: the same rows give
    the same bytes."""
    height = len(rows)
    width = len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for pixel in row:
            raw.extend(pixel)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))



def write_pictures(out_dir, makers, check):
    """Writes each maker's rows as out_dir/<name>.png; with check it writes nothing and lists
    the pictures that are missing or differ. Returns the exit status: 1 for a stale picture."""
    stale = []
    for name, make in makers.items():
        path = os.path.join(out_dir, name + ".png")
        data = png_bytes(make())
        if check:
            try:
                with open(path, "rb") as f:
                    if f.read() != data:
                        stale.append(path)
            except OSError:
                stale.append(path)
            continue
        os.makedirs(out_dir, exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    if stale:
        print("stale or missing: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0

def on_background(rows, colour):
    """The rows laid over an opaque colour (a JPEG has no alpha)."""
    r0, g0, b0 = colour
    return [[((r * a + r0 * (255 - a)) // 255, (g * a + g0 * (255 - a)) // 255,
              (b * a + b0 * (255 - a)) // 255) for r, g, b, a in row] for row in rows]
