#!/usr/bin/env python3
"""Draws the editor's three back-plate layers as 1300 x 1100 RGBA PNG files.

The images are twice the editor's 650 x 550 base size; every coordinate below
is in editor units (one unit = two pixels). The output is deterministic: the
only noise comes from a fixed-seed generator. Standard library only.

    python3 make_back_plate.py [output directory]    (default: this directory)

BackPlateLayer0.png   opaque base: a dark graphite gradient with a faint
                      horizontal grain, a vignette and bevelled edges.
BackPlateGraphic.png  translucent middle layer: soft coloured light that
                      shows through the editor's glassy boxes, the shadow of
                      the visualiser panel and the well of the global controls.
BackPlateLayer1.png   sparse top layer: the "MIX" caption under the global mix
                      knob and the product name along the right margin.
"""

import math
import os
import struct
import sys
import zlib

WIDTH, HEIGHT = 1300, 1100
SCALE = 2.0  # pixels per editor unit

# Editor layout (units) that the plate is drawn around.
VISUALISER = (40.0, 0.0, 610.0, 200.0)  # left, top, right, bottom
CONTROLS_WELL = (4.0, 117.0, 36.0, 215.0)
MIX_CAPTION_CENTRE = (20.0, 208.5)
MARGIN_NAME_CENTRE = (630.0, 275.0)


# ---------------------------------------------------------------- PNG output

def _filter_rows(raw, stride, height):
    """Filters each scan line with whichever of None, Sub or Up gives the
    smallest sum of absolute byte values (the usual PNG heuristic)."""
    out = bytearray()
    previous = bytes(stride)
    for y in range(height):
        row = raw[y * stride:(y + 1) * stride]
        sub = bytes((row[i] - (row[i - 4] if i >= 4 else 0)) & 0xFF for i in range(stride))
        up = bytes((a - b) & 0xFF for a, b in zip(row, previous))
        candidates = ((0, row), (1, sub), (2, up))
        kind, data = min(candidates, key=lambda c: sum(v if v < 128 else 256 - v for v in c[1]))
        out.append(kind)
        out += data
        previous = row
    return bytes(out)


def write_png(path, width, height, rgba):
    def chunk(tag, payload):
        body = tag + payload
        return struct.pack(">I", len(payload)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    data = zlib.compress(_filter_rows(rgba, width * 4, height), 9)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) + chunk(b"IEND", b""))


# ------------------------------------------------------------------ helpers

def clamp01(v):
    return 0.0 if v < 0.0 else 1.0 if v > 1.0 else v


def smoothstep(e0, e1, v):
    t = clamp01((v - e0) / (e1 - e0))
    return t * t * (3.0 - 2.0 * t)


def to_byte(v):
    return 0 if v <= 0.0 else 255 if v >= 255.0 else int(v + 0.5)


class Random:
    """A small linear congruential generator, so that the images never
    depend on the Python version's random module."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def uniform(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 4294967296.0


BAYER4 = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def dither(x, y):
    return (BAYER4[y & 3][x & 3] + 0.5) / 16.0 - 0.5


class Layer:
    """A straight-alpha RGBA canvas with float channels and "over" blending."""

    def __init__(self):
        n = WIDTH * HEIGHT
        self.r = [0.0] * n
        self.g = [0.0] * n
        self.b = [0.0] * n
        self.a = [0.0] * n

    def blend(self, i, colour, alpha):
        if alpha <= 0.0:
            return
        old = self.a[i]
        out = alpha + old * (1.0 - alpha)
        keep = old * (1.0 - alpha) / out
        take = alpha / out
        self.r[i] = colour[0] * take + self.r[i] * keep
        self.g[i] = colour[1] * take + self.g[i] * keep
        self.b[i] = colour[2] * take + self.b[i] * keep
        self.a[i] = out

    def to_bytes(self):
        out = bytearray(WIDTH * HEIGHT * 4)
        for i in range(WIDTH * HEIGHT):
            o = i * 4
            out[o] = to_byte(self.r[i])
            out[o + 1] = to_byte(self.g[i])
            out[o + 2] = to_byte(self.b[i])
            out[o + 3] = to_byte(self.a[i] * 255.0)
        return out


def rounded_rect_distance(px, py, rect, radius):
    """Signed distance (units) from a point to a rounded rectangle; negative inside."""
    left, top, right, bottom = rect
    cx, cy = (left + right) * 0.5, (top + bottom) * 0.5
    hx, hy = (right - left) * 0.5 - radius, (bottom - top) * 0.5 - radius
    qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


# -------------------------------------------------------- stroke lettering

def _arc(cx, cy, r, start, end, steps=24):
    """Points of an arc; angles in degrees, 0 pointing right, growing clockwise on screen."""
    return [(cx + r * math.cos(math.radians(start + (end - start) * k / steps)),
             cy + r * math.sin(math.radians(start + (end - start) * k / steps))) for k in range(steps + 1)]


def glyph(letter, x, cap):
    """Monoline capitals on a cap height of 1 (scaled by cap), baseline at 0,
    growing upwards as negative y. Returns (polylines, advance width)."""
    s = cap
    top = -cap
    if letter == "Q":
        r = 0.515 * s
        cx, cy = x + r, -cap / 2
        return [_arc(cx, cy, r, 0, 360, 48), [(cx + 0.17 * s, cy + 0.17 * s), (cx + 0.5 * s, 0.015 * s)]], 2 * r
    if letter == "U":
        w = 0.8125 * s
        r = w / 2
        return [[(x, top)] + _arc(x + r, -r, r, 180, 0, 16) + [(x + w, top)]], w
    if letter == "I":
        return [[(x, top), (x, 0.0)]], 0.0
    if letter == "L":
        w = 0.594 * s
        return [[(x, top), (x, 0.0), (x + w, 0.0)]], w
    if letter == "A":
        w = 0.9375 * s
        h = 0.344 * s
        dx = w / 2 * h / cap
        return [[(x, 0.0), (x + w / 2, top), (x + w, 0.0)], [(x + dx, -h), (x + w - dx, -h)]], w
    if letter == "N":
        w = 0.8125 * s
        return [[(x, 0.0), (x, top), (x + w, 0.0), (x + w, top)]], w
    if letter == "E":
        w = 0.594 * s
        return [[(x + w, top), (x, top), (x, 0.0), (x + w, 0.0)], [(x, -cap / 2), (x + 0.85 * w, -cap / 2)]], w
    if letter == "M":
        w = 0.95 * s
        return [[(x, 0.0), (x, top), (x + w / 2, -0.35 * s), (x + w, top), (x + w, 0.0)]], w
    if letter == "X":
        w = 0.75 * s
        return [[(x, top), (x + w, 0.0)], [(x + w, top), (x, 0.0)]], w
    raise ValueError(letter)


def lettering(text, cap, tracking):
    """Polylines of a word centred on (0, 0), in units."""
    lines, x = [], 0.0
    for k, letter in enumerate(text):
        strokes, advance = glyph(letter, x, cap)
        lines += strokes
        x += advance + (tracking if k + 1 < len(text) else 0.0)
    dx, dy = -x / 2, cap / 2
    return [[(px + dx, py + dy) for px, py in line] for line in lines]


def stroke_coverage(lines, width):
    """Anti-aliased coverage (pixel index -> 0..1) of polylines given in pixels."""
    cover = {}
    half = width / 2
    for line in lines:
        for (x0, y0), (x1, y1) in zip(line, line[1:]):
            dx, dy = x1 - x0, y1 - y0
            length2 = dx * dx + dy * dy
            for py in range(int(min(y0, y1) - half - 2), int(max(y0, y1) + half + 3)):
                for px in range(int(min(x0, x1) - half - 2), int(max(x0, x1) + half + 3)):
                    if not (0 <= px < WIDTH and 0 <= py < HEIGHT):
                        continue
                    cx, cy = px + 0.5, py + 0.5
                    t = 0.0 if length2 == 0 else clamp01(((cx - x0) * dx + (cy - y0) * dy) / length2)
                    d = math.hypot(cx - (x0 + t * dx), cy - (y0 + t * dy))
                    c = clamp01(half + 0.5 - d)
                    if c > 0.0:
                        i = py * WIDTH + px
                        cover[i] = max(cover.get(i, 0.0), c)
    return cover


def place(lines, centre, angle_degrees=0.0):
    """Rotates unit-space polylines about the origin, moves them to centre and converts to pixels."""
    ca, sa = math.cos(math.radians(angle_degrees)), math.sin(math.radians(angle_degrees))
    return [[((centre[0] + x * ca - y * sa) * SCALE, (centre[1] + x * sa + y * ca) * SCALE) for x, y in line]
            for line in lines]


# ------------------------------------------------------------------- layers

def layer0():
    """Opaque graphite base."""
    rng = Random(0x51A7E)
    grain, level = [], 0.0
    for _ in range(HEIGHT):  # slowly wandering per-row offset: a faint brushed grain
        level = level * 0.6 + (rng.uniform() - 0.5) * 1.6
        grain.append(level)

    top, bottom = (41.0, 45.0, 52.0), (21.0, 23.0, 27.0)
    out = bytearray(WIDTH * HEIGHT * 4)
    for y in range(HEIGHT):
        t = y / (HEIGHT - 1)
        mix = t * t * (3.0 - 2.0 * t) * 0.7 + t * 0.3
        row = [top[c] + (bottom[c] - top[c]) * mix + grain[y] for c in range(3)]
        vy = (y - HEIGHT * 0.42) / (HEIGHT * 0.75)
        edge = 0.0
        if y < 2:
            edge = 14.0
        elif y >= HEIGHT - 2:
            edge = -8.0
        for x in range(WIDTH):
            vx = (x - WIDTH * 0.5) / (WIDTH * 0.62)
            shade = 1.0 - 0.32 * smoothstep(0.25, 1.25, vx * vx + vy * vy)
            e = edge + (6.0 if x < 2 or x >= WIDTH - 2 else 0.0)
            d = dither(x, y)
            o = (y * WIDTH + x) * 4
            out[o] = to_byte(row[0] * shade + e + d)
            out[o + 1] = to_byte(row[1] * shade + e + d)
            out[o + 2] = to_byte(row[2] * shade + e + d)
            out[o + 3] = 255
    return out


def graphic():
    """Coloured light, the visualiser's shadow and the well of the global controls."""
    layer = Layer()
    glows = [  # centre (units), radius (units), colour, peak alpha
        ((330.0, 270.0), 190.0, (118.0, 82.0, 205.0), 0.16),
        ((150.0, 450.0), 200.0, (30.0, 150.0, 165.0), 0.28),
        ((475.0, 430.0), 240.0, (70.0, 88.0, 215.0), 0.34),
    ]
    shadow_rect = (VISUALISER[0], VISUALISER[1] - 20.0, VISUALISER[2], VISUALISER[3] + 2.5)
    for y in range(HEIGHT):
        uy = (y + 0.5) / SCALE
        for x in range(WIDTH):
            ux = (x + 0.5) / SCALE
            i = y * WIDTH + x
            for (gx, gy), radius, colour, peak in glows:
                d2 = ((ux - gx) ** 2 + (uy - gy) ** 2) / (radius * radius)
                if d2 < 4.0:
                    layer.blend(i, colour, peak * math.exp(-2.2 * d2))

            # Soft shadow around the opaque visualiser panel, a little lower than the panel.
            d = rounded_rect_distance(ux, uy, shadow_rect, 6.0)
            if 0.0 < d < 14.0:
                layer.blend(i, (0.0, 0.0, 0.0), 0.5 * (1.0 - smoothstep(0.0, 14.0, d)))

            # Recessed well behind the global enable switch and mix knob.
            d = rounded_rect_distance(ux, uy, CONTROLS_WELL, 7.0)
            if d < 1.5:
                inside = 1.0 - smoothstep(-0.5, 0.5, d)
                depth = 1.0 - smoothstep(0.0, 8.0, uy - CONTROLS_WELL[1])  # darker under the top lip
                layer.blend(i, (6.0, 7.0, 9.0), inside * (0.30 + 0.25 * depth))
                # Its rim is shaded at the top and catches the light at the bottom.
                lip = 1.0 - smoothstep(0.0, 1.0, abs(d + 0.25))
                lit = smoothstep(CONTROLS_WELL[1] + 10.0, CONTROLS_WELL[3] - 10.0, uy)
                layer.blend(i, (0.0, 0.0, 0.0), 0.35 * lip * (1.0 - lit))
                layer.blend(i, (255.0, 255.0, 255.0), 0.10 * lip * lit)
    return layer.to_bytes()


def layer1():
    """Captions drawn on top of everything else of the plate."""
    layer = Layer()
    captions = [
        (lettering("MIX", 4.8, 2.2), MIX_CAPTION_CENTRE, 0.0, 0.75, (160.0, 166.0, 176.0), 0.95),
        (lettering("QUILLANE", 7.0, 3.6), MARGIN_NAME_CENTRE, -90.0, 0.9, (255.0, 255.0, 255.0), 0.16),
    ]
    for lines, centre, angle, width, colour, alpha in captions:
        for i, c in stroke_coverage(place(lines, centre, angle), width * SCALE).items():
            layer.blend(i, colour, alpha * c)
    return layer.to_bytes()


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, make in (("BackPlateLayer0.png", layer0), ("BackPlateGraphic.png", graphic),
                       ("BackPlateLayer1.png", layer1)):
        write_png(os.path.join(out_dir, name), WIDTH, HEIGHT, make())
        print("wrote", name)


if __name__ == "__main__":
    main()
