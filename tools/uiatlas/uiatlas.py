#!/usr/bin/env python3
"""The game's UI art and its atlas.

Draws every UI sprite as flat, anti-aliased shapes (signed distances, 4 x 4 samples a pixel),
writes each as a PNG with alpha into tools/uiatlas/art/, packs them into one atlas PNG and writes
one sprite asset per image (its rect in the atlas, bottom-left origin, and its nine-slice border).
Reproducible byte for byte (no randomness, fixed zlib level); a test compares a fresh run with
the committed files. Sprites drawn white take their colour from the image tint.

    python3 tools/uiatlas/uiatlas.py [--out DIR]     (DIR defaults to the repository root)
"""
import argparse
import json
import math
import os
import struct
import zlib

SAMPLES = 4
PAD = 2           # transparent texels around each packed sprite (no bleeding when filtered)
ATLAS_WIDTH = 512


# --- PNG (RGBA, 8 bits) ---

def write_png(path, width, height, rows):
    """rows: height lists of width (r, g, b, a) tuples, the top row first."""
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def read_png(path):
    """Reads the PNGs this tool writes (RGBA 8, any filter); returns (width, height, rows)."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour == 6, path
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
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
        rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(width)])
        prev = line
    return width, height, rows


# --- Shapes: signed distance (negative inside), in pixels ---

def rounded_box(px, py, cx, cy, hw, hh, r):
    qx = abs(px - cx) - hw + r
    qy = abs(py - cy) - hh + r
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def capsule(px, py, ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - dx * t, py - ay - dy * t) - r


def coverage(d):
    return max(0.0, min(1.0, 0.5 - d))


def render(width, height, shade):
    """shade(x, y) -> (r, g, b, a) floats 0..1 (straight alpha) at a sample point; y grows down."""
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    r, g, b, a = shade(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha <= 0.0:
                row.append((0, 0, 0, 0))
                continue
            colour = [acc[i] / acc[3] for i in range(3)]
            row.append(tuple(int(round(max(0.0, min(1.0, v)) * 255)) for v in colour + [alpha]))
        rows.append(row)
    return rows


def over(top, bottom):
    """Straight-alpha 'over' of two (r, g, b, a) colours."""
    ta, ba = top[3], bottom[3]
    a = ta + ba * (1.0 - ta)
    if a <= 0.0:
        return (0.0, 0.0, 0.0, 0.0)
    return tuple((top[i] * ta + bottom[i] * ba * (1.0 - ta)) / a for i in range(3)) + (a,)


def mix(c0, c1, t):
    return tuple(c0[i] + (c1[i] - c0[i]) * t for i in range(3))


WHITE = (1.0, 1.0, 1.0)
CLEAR = (0.0, 0.0, 0.0, 0.0)


# --- The sprites: (name, width, height, border [left, bottom, right, top], shade) ---

def panel(size=64, radius=22):
    # A white rounded panel with a soft darker band at the bottom edge: tinted, it reads as a
    # raised card.
    def shade(x, y):
        d = rounded_box(x, y, size / 2, size / 2, size / 2 - 1, size / 2 - 1, radius)
        body = mix(WHITE, (0.82, 0.85, 0.9), max(0.0, min(1.0, (y - size * 0.72) / (size * 0.25))))
        return body + (coverage(d),)
    return shade


def flat_panel(size=64, radius=22):
    def shade(x, y):
        return WHITE + (coverage(rounded_box(x, y, size / 2, size / 2, size / 2 - 1, size / 2 - 1, radius)),)
    return shade


def button(size=96, radius=30):
    # A round-cornered button: a face over a darker lip below it.
    def shade(x, y):
        lip = rounded_box(x, y, size / 2, size / 2 + 4, size / 2 - 2, size / 2 - 6, radius)
        face = rounded_box(x, y, size / 2, size / 2 - 2, size / 2 - 2, size / 2 - 6, radius)
        top = max(0.0, 1.0 - y / (size * 0.5))
        face_colour = mix((0.92, 0.93, 0.96), WHITE, top)
        return over(face_colour + (coverage(face),), (0.68, 0.7, 0.76, coverage(lip)))
    return shade


def bar_back(width=64, height=32):
    def shade(x, y):
        d = capsule(x, y, height / 2, height / 2, width - height / 2, height / 2, height / 2 - 1)
        inner = capsule(x, y, height / 2, height / 2 + 1.5, width - height / 2, height / 2 + 1.5, height / 2 - 4)
        base = (0.12, 0.13, 0.2, 0.85 * coverage(d))
        return over((0.2, 0.22, 0.32, 0.9 * coverage(inner)), base)
    return shade


def bar_fill(width=64, height=32):
    def shade(x, y):
        d = capsule(x, y, height / 2, height / 2, width - height / 2, height / 2, height / 2 - 4)
        shine = max(0.0, 1.0 - (y - 4) / (height * 0.4))
        return mix((0.86, 0.86, 0.86), WHITE, shine) + (coverage(d),)
    return shade


def disc(size=128):
    def shade(x, y):
        return WHITE + (coverage(circle(x, y, size / 2, size / 2, size / 2 - 1)),)
    return shade


def stick_base(size=256):
    # A translucent round pad with a white rim and four faint direction marks.
    def shade(x, y):
        c = size / 2
        d = circle(x, y, c, c, c - 2)
        rim = abs(circle(x, y, c, c, c - 8)) - 4
        colour = (0.08, 0.1, 0.18, 0.38 * coverage(d))
        colour = over((1.0, 1.0, 1.0, 0.75 * coverage(rim)), colour)
        for ax, ay in ((0, -1), (0, 1), (-1, 0), (1, 0)):
            tip = capsule(x, y, c + ax * (c - 40), c + ay * (c - 40), c + ax * (c - 28), c + ay * (c - 28), 5)
            colour = over((1.0, 1.0, 1.0, 0.45 * coverage(tip)), colour)
        return colour
    return shade


def stick_knob(size=128):
    # A white knob with a light shade towards the bottom and a soft shadow under it.
    def shade(x, y):
        c = size / 2
        shadow = circle(x, y, c, c + 5, c - 8)
        body = circle(x, y, c, c, c - 10)
        s = (0.0, 0.0, 0.1, 0.3 * max(0.0, min(1.0, 0.5 - shadow / 6)))
        t = max(0.0, min(1.0, (y - c * 0.3) / (size * 0.8)))
        face = mix(WHITE, (0.8, 0.84, 0.92), t)
        return over(face + (coverage(body),), s)
    return shade


def round_button(size=160):
    # A round action button: a lip under a face with a shine at the top.
    def shade(x, y):
        c = size / 2
        lip = circle(x, y, c, c + 6, c - 6)
        face = circle(x, y, c, c - 2, c - 8)
        shine = capsule(x, y, c - 28, c - 40, c + 28, c - 40, 12)
        colour = (0.66, 0.68, 0.74, coverage(lip))
        colour = over(WHITE + (coverage(face),), colour)
        return over((1.0, 1.0, 1.0, 0.35 * coverage(shine) * coverage(face)), colour)
    return shade


def coin(size=96):
    # A gold coin: darker rim, lighter face, an embossed star and a shine.
    def shade(x, y):
        c = size / 2
        rim = circle(x, y, c, c, c - 2)
        face = circle(x, y, c, c, c - 10)
        colour = (0.86, 0.55, 0.08, coverage(rim))
        colour = over((1.0, 0.78, 0.2, coverage(face)), colour)
        # A five-pointed star by its polar outline.
        ang = math.atan2(y - c, x - c) + math.pi / 2
        k = (ang % (2 * math.pi / 5)) / (2 * math.pi / 5)
        radius = 12 + 14 * abs(1.0 - 2.0 * k) ** 1.6
        star = math.hypot(x - c, y - c) - radius
        colour = over((1.0, 0.92, 0.55, 0.9 * coverage(star)), colour)
        shine = capsule(x, y, c - 22, c - 20, c - 8, c - 32, 5)
        return over((1.0, 1.0, 1.0, 0.6 * coverage(shine) * coverage(face)), colour)
    return shade


def hand(size=128):
    # A pointing hand for the move hint: a white glove with a dark outline, index finger up.
    def solid(x, y):
        palm = rounded_box(x, y, 66, 84, 24, 24, 14)
        index = capsule(x, y, 52, 24, 52, 74, 9.5)
        fingers = min(capsule(x, y, 68, 58, 68, 80, 8.5), capsule(x, y, 82, 62, 82, 84, 8), capsule(x, y, 94, 68, 94, 88, 7))
        thumb = capsule(x, y, 38, 76, 28, 62, 8)
        cuff = rounded_box(x, y, 70, 114, 22, 8, 4)
        return min(palm, index, fingers, thumb), cuff

    def shade(x, y):
        glove, cuff = solid(x, y)
        outline = (0.15, 0.16, 0.24, coverage(min(glove, cuff) - 3.5))
        colour = over(WHITE + (coverage(glove),), outline)
        return over((0.25, 0.55, 0.95, coverage(cuff)), colour)
    return shade


def ring(size=128, width=10):
    def shade(x, y):
        return WHITE + (coverage(abs(circle(x, y, size / 2, size / 2, size / 2 - width / 2 - 1)) - width / 2),)
    return shade


def vignette(size=128):
    # Transparent in the middle, opaque white at the edges: tinted red for the time-up flash.
    def shade(x, y):
        dx, dy = (x - size / 2) / (size / 2), (y - size / 2) / (size / 2)
        r = math.sqrt(dx * dx + dy * dy)
        return WHITE + (max(0.0, min(1.0, (r - 0.55) / 0.6)) ** 1.5,)
    return shade


def white(size=8):
    def shade(x, y):
        return WHITE + (1.0,)
    return shade


# --- The screens' art: upgrade icons, the settings gear and switch, the roller's dial ---

def star_distance(x, y, cx, cy, inner, outer, points=5):
    # A star by its polar outline (pointing up), as a rough signed distance.
    ang = math.atan2(y - cy, x - cx) + math.pi / 2
    k = (ang % (2 * math.pi / points)) / (2 * math.pi / points)
    radius = inner + (outer - inner) * abs(1.0 - 2.0 * k) ** 1.6
    return math.hypot(x - cx, y - cy) - radius


def icon_size(size=96):
    # The size upgrade: a round green creature with two eyes under an upward arrow.
    def shade(x, y):
        c = size / 2
        body = circle(x, y, c, c + 14, 28)
        colour = (0.1, 0.32, 0.12, coverage(body - 3))
        colour = over((0.42, 0.85, 0.32, coverage(body)), colour)
        for ex in (c - 10, c + 10):
            colour = over(WHITE + (coverage(circle(x, y, ex, c + 8, 7)),), colour)
            colour = over((0.1, 0.1, 0.16, coverage(circle(x, y, ex + 1.5, c + 9, 3.5))),
                          colour)
        shaft = capsule(x, y, c, 14, c, 28, 4.5)
        head = max(abs(x - c) * 1.1 - (y - 2) * 1.0, y - 20)
        arrow = min(shaft, head)
        colour = over((0.1, 0.1, 0.16, coverage(arrow - 2.5)), colour)
        return over((1.0, 0.85, 0.2, coverage(arrow)), colour)
    return shade


def icon_time(size=96):
    # The time upgrade: a clock with a blue rim, a white face and two hands.
    def shade(x, y):
        c = size / 2
        rim = circle(x, y, c, c + 2, c - 6)
        face = circle(x, y, c, c + 2, c - 14)
        colour = (0.1, 0.2, 0.45, coverage(rim - 2))
        colour = over((0.25, 0.55, 0.98, coverage(rim)), colour)
        colour = over(WHITE + (coverage(face),), colour)
        for i in range(12):
            a = i * math.pi / 6
            tick = capsule(x, y, c + math.sin(a) * 26, c + 2 - math.cos(a) * 26,
                           c + math.sin(a) * 30, c + 2 - math.cos(a) * 30, 1.6)
            colour = over((0.55, 0.6, 0.7, coverage(tick)), colour)
        hands = min(capsule(x, y, c, c + 2, c, c - 20, 3), capsule(x, y, c, c + 2, c + 15, c + 8, 3))
        colour = over((0.13, 0.14, 0.22, coverage(hands)), colour)
        return over((0.95, 0.3, 0.25, coverage(circle(x, y, c, c + 2, 4))), colour)
    return shade


def icon_exp(size=96):
    # The experience upgrade: a purple star with a light inner star.
    def shade(x, y):
        c = size / 2
        outer = star_distance(x, y, c, c + 3, 18, 42)
        inner = star_distance(x, y, c, c + 3, 9, 22)
        colour = (0.25, 0.08, 0.4, coverage(outer - 2))
        colour = over((0.7, 0.35, 0.98, coverage(outer)), colour)
        return over((0.9, 0.75, 1.0, 0.9 * coverage(inner)), colour)
    return shade


def gear(size=96):
    # The settings button's gear, white (tinted by the image).
    def shade(x, y):
        c = size / 2
        ang = math.atan2(y - c, x - c)
        teeth = 0.5 + 0.5 * math.cos(ang * 8)
        radius = 30 + 9 * max(0.0, min(1.0, (teeth - 0.35) * 4))
        body = math.hypot(x - c, y - c) - radius
        hole = circle(x, y, c, c, 12)
        return WHITE + (coverage(max(body, -hole)),)
    return shade


def pill(width=96, height=48):
    # A white capsule (the switch's track), sliced at its round ends.
    def shade(x, y):
        r = height / 2 - 1
        return WHITE + (coverage(capsule(x, y, height / 2, height / 2, width - height / 2, height / 2, r)),)
    return shade


def switch_track(width=96, height=48):
    # The settings switch's track: a green capsule with a darker inner shadow at the top.
    def shade(x, y):
        r = height / 2 - 1
        d = capsule(x, y, height / 2, height / 2, width - height / 2, height / 2, r)
        inner = capsule(x, y, height / 2, height / 2 + 3, width - height / 2, height / 2 + 3, r - 3)
        colour = (0.22, 0.6, 0.2, coverage(d))
        return over((0.36, 0.8, 0.32, coverage(inner)), colour)
    return shade


def ad_icon(size=64):
    # A film screen with a play mark: the rewarded-ad look's badge, white.
    def shade(x, y):
        c = size / 2
        screen = rounded_box(x, y, c, c, 26, 19, 6)
        play = max(-(x - (c - 8)), (x - (c - 8)) * 0.5 + abs(y - c) - 12)
        return WHITE + (coverage(max(screen, -play)),)
    return shade


def close_icon(size=64):
    # A white cross.
    def shade(x, y):
        c = size / 2
        d = min(capsule(x, y, c - 16, c - 16, c + 16, c + 16, 5), capsule(x, y, c - 16, c + 16, c + 16, c - 16, 5))
        return WHITE + (coverage(d),)
    return shade


DIAL_PIVOT = (128, 150)   # where the needle turns, in the dial's pixels (y down)


def dial(width=256, height=160):
    # The roller's dial: a fan from -40 to +40 degrees about the pivot at the bottom middle, in
    # three bands (x2 green at the ends, x5 orange in the middle), with a dark rim.
    px, py = DIAL_PIVOT

    def shade(x, y):
        dx, dy = x - px, py - y
        r = math.hypot(dx, dy)
        ang = math.degrees(math.atan2(dx, dy)) if r > 0 else 0.0
        ring = max(r - 142, 40 - r)
        d = max(ring, (abs(ang) - 40.0) * r * math.pi / 180.0)
        band = (1.0, 0.62, 0.12) if abs(ang) <= 20 else (0.36, 0.82, 0.3)
        shine = max(0.0, min(1.0, (r - 100) / 40))
        face = mix(band, WHITE, 0.25 * shine)
        colour = (0.13, 0.14, 0.22, coverage(d - 4))
        colour = over(face + (coverage(d),), colour)
        divider = min(abs(abs(ang) - 20.0) * r * math.pi / 180.0, 99) - 1.5
        return over((0.13, 0.14, 0.22, 0.8 * coverage(divider) * coverage(d)), colour)
    return shade


def needle(width=32, height=128):
    # The roller's needle, pointing up from its hub at the bottom middle.
    def shade(x, y):
        c = width / 2
        body = capsule(x, y, c, 10, c, height - 16, 4)
        hub = circle(x, y, c, height - 16, 12)
        colour = (1.0, 1.0, 1.0, coverage(min(body, hub) - 2.5))
        return over((0.13, 0.14, 0.22, coverage(min(body, hub))), colour)
    return shade


SPRITES = [
    ("panel", 64, 64, [24, 24, 24, 24], panel()),
    ("panel_flat", 64, 64, [24, 24, 24, 24], flat_panel()),
    ("button", 96, 96, [34, 38, 34, 34], button()),
    ("bar_back", 64, 32, [16, 16, 16, 16], bar_back()),
    ("bar_fill", 64, 32, [16, 16, 16, 16], bar_fill()),
    ("circle", 128, 128, [0, 0, 0, 0], disc()),
    ("ring", 128, 128, [0, 0, 0, 0], ring()),
    ("stick_base", 256, 256, [0, 0, 0, 0], stick_base()),
    ("stick_knob", 128, 128, [0, 0, 0, 0], stick_knob()),
    ("round_button", 160, 160, [0, 0, 0, 0], round_button()),
    ("coin", 96, 96, [0, 0, 0, 0], coin()),
    ("hand", 128, 128, [0, 0, 0, 0], hand()),
    ("vignette", 128, 128, [48, 48, 48, 48], vignette()),
    ("white", 8, 8, [2, 2, 2, 2], white()),
    ("icon_size", 96, 96, [0, 0, 0, 0], icon_size()),
    ("icon_time", 96, 96, [0, 0, 0, 0], icon_time()),
    ("icon_exp", 96, 96, [0, 0, 0, 0], icon_exp()),
    ("gear", 96, 96, [0, 0, 0, 0], gear()),
    ("pill", 96, 48, [24, 24, 24, 24], pill()),
    ("switch_track", 96, 48, [24, 24, 24, 24], switch_track()),
    ("ad_icon", 64, 64, [0, 0, 0, 0], ad_icon()),
    ("close", 64, 64, [0, 0, 0, 0], close_icon()),
    ("dial", 256, 160, [0, 0, 0, 0], dial()),
    ("needle", 32, 128, [0, 0, 0, 0], needle()),
]


def pack(images):
    """Shelf packing, tallest first; returns {name: (x, y_top)} and the atlas height."""
    order = sorted(images, key=lambda n: (-images[n][1], n))
    x, y, shelf, places = PAD, PAD, 0, {}
    for name in order:
        w, h = images[name][0], images[name][1]
        if x + w + PAD > ATLAS_WIDTH:
            x, y, shelf = PAD, y + shelf + PAD, 0
        places[name] = (x, y)
        x += w + PAD
        shelf = max(shelf, h)
    height = (y + shelf + PAD + 3) // 4 * 4
    return places, height


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.dirname(os.path.dirname(here)))
    args = parser.parse_args()

    art = os.path.join(args.out, "tools", "uiatlas", "art")
    for name, w, h, _, shade in SPRITES:
        write_png(os.path.join(art, name + ".png"), w, h, render(w, h, shade))

    images = {}
    for name, _, _, _, _ in SPRITES:
        w, h, rows = read_png(os.path.join(art, name + ".png"))
        images[name] = (w, h, rows)
    places, height = pack(images)
    atlas = [[(0, 0, 0, 0)] * ATLAS_WIDTH for _ in range(height)]
    for name, (x, y) in places.items():
        w, h, rows = images[name]
        for j in range(h):
            atlas[y + j][x:x + w] = rows[j]
    write_png(os.path.join(args.out, "assets", "Resources", "UI", "Atlas", "ui_atlas.png"), ATLAS_WIDTH, height, atlas)

    for name, w, h, border, _ in SPRITES:
        x, y = places[name]
        asset = {
            "type": "Platform.UI.Sprite",
            "fields": {"texture": "UI/Atlas/ui_atlas", "rect": [x, height - y - h, w, h], "border": border},
        }
        path = os.path.join(args.out, "assets", "Resources", "UI", "Sprites", name + ".asset.json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(json.dumps(asset) + "\n")


if __name__ == "__main__":
    main()
