#!/usr/bin/env python3
"""Generates the program's own icon, assets/images/app_icon.png (256x256, with transparency): the
start menu's logo, a green add-on box seen from above on the app's dark rounded card, for the
window and the desktop entry. Outside the card's rounded corners the picture is transparent.

    python3 scripts/gen_app_icon.py [--assets DIR]
"""

import sys

sys.dont_write_bytecode = True

import argparse  # noqa: E402
import math
import struct
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# The palette's kSurface (the logo card) and kPrimary (the logo).
CARD = (0x24, 0x38, 0x4D)
LOGO = (0x4C, 0xAF, 0x50)


def rounded_square_coverage(x, y, size, radius):
    """How much of the pixel centred at (x, y) the rounded square [0, size]² covers, 0 to 1."""
    cx = min(max(x, radius), size - radius)
    cy = min(max(y, radius), size - radius)
    distance = math.hypot(x - cx, y - cy)
    return min(1.0, max(0.0, radius - distance + 0.5))


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def logo_segments(size):
    """The in-app logo (content::IconSprite(Icon::Logo)): a hexagon and three spokes from its
    centre, on the middle of the card at the start menu's proportions (the icon 2/3 of the card)."""
    scale = size * 2 / 3
    origin = (size - scale) / 2
    hexagon = []
    for k in range(6):
        a = math.radians(-90 + 60 * k)
        # The sprite's y grows upwards; the picture's downwards.
        hexagon.append((origin + scale * (0.5 + 0.4 * math.cos(a)), origin + scale * (0.5 - 0.4 * math.sin(a))))
    centre = (size / 2, size / 2)
    segments = [(hexagon[k], hexagon[(k + 1) % 6]) for k in range(6)]
    segments += [(centre, hexagon[5]), (centre, hexagon[1]), (centre, hexagon[3])]
    return segments, scale * 0.075


def app_icon(size=256):
    radius = size * 40 / 300  # the logo card's corners
    segments, width = logo_segments(size)
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            alpha = rounded_square_coverage(px, py, size, radius)
            near = min(segment_distance(px, py, *a, *b) for a, b in segments)
            ink = min(1.0, max(0.0, width / 2 - near + 0.5))
            color = tuple(round(CARD[i] + (LOGO[i] - CARD[i]) * ink) for i in range(3))
            row += bytes(color) + bytes([round(255 * alpha)])
        rows.append(bytes(row))
    return rows


def png_rgba(rows, size):
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", type=Path, default=ROOT / "assets")
    assets = parser.parse_args().assets
    path = assets / "images" / "app_icon.png"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(png_rgba(app_icon(), 256))
    print(f"wrote {path}")


if __name__ == "__main__":
    main()
