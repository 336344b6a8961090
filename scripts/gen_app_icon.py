#!/usr/bin/env python3
"""Generates the program's own icon, assets/images/app_icon.png (256x256): a green tile with a
stack of three blocks and a download arrow, for the window and the desktop entry.

    python3 scripts/gen_app_icon.py [--assets DIR]
"""

import sys

sys.dont_write_bytecode = True

import argparse  # noqa: E402
from pathlib import Path

from gen_png import Canvas

ROOT = Path(__file__).resolve().parent.parent

BACKGROUND = (27, 42, 58)
TILE_TOP, TILE_BOTTOM = (102, 187, 106), (46, 125, 50)
BLOCKS = [(141, 110, 99), (255, 179, 0), (121, 134, 203)]
ARROW = (242, 245, 248)


def app_icon(size=256):
    c = Canvas(size, size, BACKGROUND)
    margin = size // 16
    c.vertical_gradient(TILE_TOP, TILE_BOTTOM, margin, size - margin)
    c.rect(0, margin, margin, size - margin, BACKGROUND)
    c.rect(size - margin, margin, size, size - margin, BACKGROUND)
    # Three blocks stacked like a staircase, the add-ons.
    unit = size // 6
    base = size - 2 * margin
    for i, color in enumerate(BLOCKS):
        x0 = margin * 2 + i * unit
        c.rect(x0, base - (i + 1) * unit, x0 + unit - 4, base, color)
    # A download arrow at the top right.
    cx, top = size - 3 * margin - unit // 2, 2 * margin
    c.rect(cx - unit // 6, top, cx + unit // 6, top + unit, ARROW)
    for row in range(unit // 2):
        half = unit // 2 - row
        c.rect(cx - half, top + unit + row, cx + half, top + unit + row + 1, ARROW)
    c.rect(cx - unit // 2 - 4, top + unit + unit // 2 + 6, cx + unit // 2 + 4, top + unit + unit // 2 + 14, ARROW)
    return c


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", type=Path, default=ROOT / "assets")
    assets = parser.parse_args().assets
    app_icon().save(assets / "images" / "app_icon.png")
    print(f"wrote {assets / 'images' / 'app_icon.png'}")


if __name__ == "__main__":
    main()
