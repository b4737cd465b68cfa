#!/usr/bin/env python3
"""Draws the plug-in's icons and writes them as .ico files beside this script.

    python3 resources/icons/make_icons.py [OUTPUT_FOLDER]

The pictures are made here from simple shapes, with 4 x 4 supersampling for smooth edges:
  calib.ico          the application icon (16, 24, 32 and 48 pixels): a small calibration
                     chart, a framed plot with axes, a red model line and blue points
  add_level.ico      16 x 16: a green plus sign (the "+" level button)
  remove_level.ico   16 x 16: a red minus sign (the "-" level button)
  clear_levels.ico   32 x 16: two red minus signs (the "--" level button)
Each image is stored as a 32-bit bottom-up DIB with alpha and its AND mask, which every
Windows version reads. The output is the same on every run, so the generated files are
committed and the build does not need Python.
"""
import math
import os
import struct
import sys

SUPERSAMPLE = 4


class Canvas:
    """Straight-alpha RGBA pixels, painted with shapes given as coverage functions."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [(0, 0, 0, 0)] * (width * height)

    def fill(self, color, inside):
        """Paints color (r, g, b, a) where inside(x, y) holds, x and y in pixel units."""
        r, g, b, a = color
        step = 1.0 / SUPERSAMPLE
        for py in range(self.height):
            for px in range(self.width):
                hits = 0
                for sy in range(SUPERSAMPLE):
                    for sx in range(SUPERSAMPLE):
                        if inside(px + (sx + 0.5) * step, py + (sy + 0.5) * step):
                            hits += 1
                if hits:
                    self._blend(px, py, (r, g, b, a * hits / (SUPERSAMPLE * SUPERSAMPLE)))

    def _blend(self, x, y, color):
        sr, sg, sb, sa = color
        dr, dg, db, da = self.pixels[y * self.width + x]
        sa /= 255.0
        da /= 255.0
        oa = sa + da * (1 - sa)
        if oa <= 0:
            return
        mix = lambda s, d: (s * sa + d * da * (1 - sa)) / oa
        self.pixels[y * self.width + x] = (mix(sr, dr), mix(sg, dg), mix(sb, db), oa * 255.0)

    def rgba(self):
        return [tuple(int(round(c)) for c in p) for p in self.pixels]


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def rounded_rect(x0, y0, x1, y1, radius):
    def inside(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        cx = min(max(x, x0 + radius), x1 - radius)
        cy = min(max(y, y0 + radius), y1 - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
    return inside


def segment(ax, ay, bx, by, width):
    length2 = (bx - ax) ** 2 + (by - ay) ** 2

    def inside(x, y):
        t = ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / length2 if length2 else 0.0
        t = min(max(t, 0.0), 1.0)
        px, py = ax + t * (bx - ax), ay + t * (by - ay)
        return (x - px) ** 2 + (y - py) ** 2 <= (width / 2.0) ** 2
    return inside


def disc(cx, cy, radius):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def ring(cx, cy, radius, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - radius) <= width / 2.0


WHITE = (255, 255, 255, 255)
FRAME = (70, 80, 96, 255)
AXIS = (32, 32, 32, 255)
RED = (214, 40, 40, 255)
BLUE = (36, 84, 200, 255)
GREEN = (40, 150, 60, 255)
DARK_GREEN = (24, 100, 40, 255)
DARK_RED = (150, 24, 24, 255)


def application_icon(size):
    """A framed plot: axes, a rising red model line and three blue points on it."""
    c = Canvas(size, size)
    s = size / 16.0
    c.fill(FRAME, rounded_rect(0.5 * s, 0.5 * s, 15.5 * s, 15.5 * s, 2.0 * s))
    c.fill(WHITE, rounded_rect(1.3 * s, 1.3 * s, 14.7 * s, 14.7 * s, 1.4 * s))
    line = max(1.0, 0.9 * s)
    left, bottom = 3.2 * s, 12.8 * s
    c.fill(AXIS, segment(left, 2.6 * s, left, bottom, line))
    c.fill(AXIS, segment(left, bottom, 13.4 * s, bottom, line))
    c.fill(RED, segment(left + 0.5 * s, bottom - 0.6 * s, 13.0 * s, 3.4 * s, max(1.0, 1.1 * s)))
    points = [(5.9, 9.1), (8.7, 7.9), (11.3, 4.3)]
    for px, py in points:
        c.fill(BLUE, disc(px * s, py * s, max(1.0, 0.95 * s)))
    if size >= 32:  # room for the green circles of the dialog's chart around the points
        for px, py in points:
            c.fill(GREEN, ring(px * s, py * s, 1.6 * s, max(1.0, 0.35 * s)))
    return c


def plus_icon():
    c = Canvas(16, 16)
    c.fill(DARK_GREEN, rounded_rect(6.0, 1.5, 10.0, 14.5, 1.0))
    c.fill(DARK_GREEN, rounded_rect(1.5, 6.0, 14.5, 10.0, 1.0))
    c.fill(GREEN, rect(7.0, 2.5, 9.0, 13.5))
    c.fill(GREEN, rect(2.5, 7.0, 13.5, 9.0))
    return c


def minus_bar(c, x0, x1):
    c.fill(DARK_RED, rounded_rect(x0, 6.0, x1, 10.0, 1.0))
    c.fill(RED, rect(x0 + 1.0, 7.0, x1 - 1.0, 9.0))


def minus_icon():
    c = Canvas(16, 16)
    minus_bar(c, 1.5, 14.5)
    return c


def double_minus_icon():
    c = Canvas(32, 16)
    minus_bar(c, 1.5, 14.5)
    minus_bar(c, 17.5, 30.5)
    return c


def dib(canvas):
    """The image of one icon entry: header, bottom-up BGRA rows, AND mask."""
    w, h = canvas.width, canvas.height
    pixels = canvas.rgba()
    header = struct.pack('<IiiHHIIiiII', 40, w, 2 * h, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = bytearray()
    for y in reversed(range(h)):
        for x in range(w):
            r, g, b, a = pixels[y * w + x]
            xor += bytes((b, g, r, a))
    mask_stride = ((w + 31) // 32) * 4
    mask = bytearray()
    for y in reversed(range(h)):
        row = bytearray(mask_stride)
        for x in range(w):
            if pixels[y * w + x][3] == 0:  # transparent where nothing was painted
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    return header + bytes(xor) + bytes(mask)


def write_icon(path, canvases):
    images = [dib(c) for c in canvases]
    out = bytearray(struct.pack('<HHH', 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for canvas, image in zip(canvases, images):
        out += struct.pack('<BBBBHHII', canvas.width % 256, canvas.height % 256, 0, 0, 1, 32,
                           len(image), offset)
        offset += len(image)
    for image in images:
        out += image
    with open(path, 'wb') as f:
        f.write(out)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    os.makedirs(folder, exist_ok=True)
    write_icon(os.path.join(folder, 'calib.ico'), [application_icon(n) for n in (16, 24, 32, 48)])
    write_icon(os.path.join(folder, 'add_level.ico'), [plus_icon()])
    write_icon(os.path.join(folder, 'remove_level.ico'), [minus_icon()])
    write_icon(os.path.join(folder, 'clear_levels.ico'), [double_minus_icon()])


if __name__ == '__main__':
    main()
