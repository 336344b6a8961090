#!/usr/bin/env python3
"""Makes an asset folder with a catalog of N generated add-ons, for measuring the app with a catalog
of real size: a copy of the bundled assets (strings, sounds, settings, flags, add-on files) whose
catalog is replaced by N add-ons, each with its own icon and screenshots (distinct pictures) and a
name and description in every locale of the string tables.

    python3 scripts/make_catalog.py N OUT [--screenshots K] [--distinct D]

With --distinct D only the first D add-ons get pictures drawn for them; every later one gets files
of its own that are hard links to those of add-on ((n - 1) mod D) + 1, so that a catalog of 100,000
is made in the time of one of D while each add-on still names its own picture files.
    build/release/addon-catalog --assets OUT
"""

import sys

sys.dont_write_bytecode = True

import argparse  # noqa: E402
import json
import os
import shutil
from pathlib import Path

from gen_png import Canvas

ROOT = Path(__file__).resolve().parent.parent
BUNDLED = ROOT / "assets"
ADDON_FILES = ["addons/vehicles/truck.mcaddon", "addons/mobs/dragon.mcaddon", "addons/maps/castle.mcworld",
               "addons/furniture.mcpack"]
WORDS = {
    "en": ("Add-on", "Generated add-on number {n} for measuring a large catalog."),
    "ru": ("Дополнение", "Созданное дополнение номер {n} для измерения большого каталога."),
    "de": ("Erweiterung", "Erzeugte Erweiterung Nummer {n} zum Messen eines großen Katalogs."),
}


def colour(n, salt):
    """A colour per add-on, spread over the whole cube so that neighbours differ."""
    h = (n * 2654435761 + salt * 40503) & 0xFFFFFF
    return ((h >> 16) & 0xFF, (h >> 8) & 0xFF, h & 0xFF)


def picture(n, salt, width, height, label):
    c = Canvas(width, height, colour(n, salt))
    band = colour(n, salt + 7)
    c.rect(0, height * 2 // 3, width, height, band)
    c.circle(width // 2, height // 3, min(width, height) // 5, colour(n, salt + 13))
    c.centered_text(height * 5 // 6, label, max(2, width // 120), (255, 255, 255), shadow=(0, 0, 0))
    return c


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("count", type=int, help="how many add-ons")
    parser.add_argument("out", type=Path, help="the asset folder to make (replaced if it exists)")
    parser.add_argument("--screenshots", type=int, default=1, help="screenshots per add-on")
    parser.add_argument("--distinct", type=int, default=0, help="add-ons with pictures drawn (0: all)")
    args = parser.parse_args()
    if args.count < 1:
        parser.error("count must be at least 1")
    if args.distinct < 0:
        parser.error("--distinct must not be negative")
    distinct = args.distinct or args.count
    out = args.out
    if out.resolve() == BUNDLED.resolve():
        parser.error("OUT must not be the bundled asset folder")

    shutil.rmtree(out, ignore_errors=True)
    shutil.copytree(BUNDLED, out, ignore=shutil.ignore_patterns("catalog", "icons", "screenshots"))
    (out / "catalog").mkdir()
    (out / "images" / "icons").mkdir(parents=True, exist_ok=True)
    (out / "images" / "screenshots").mkdir(parents=True, exist_ok=True)

    locales = [entry["code"] for entry in json.loads((out / "strings" / "locales.json").read_text("utf-8"))["locales"]]
    tables = {code: json.loads((out / "strings" / f"{code}.json").read_text("utf-8")) for code in locales}
    for table in tables.values():
        table["AddonDataTable"] = {}

    listing = []
    width = len(str(args.count))
    for n in range(1, args.count + 1):
        key = f"addon{n:0{width}d}"
        icon = f"images/icons/{key}.png"
        drawn = f"addon{(n - 1) % distinct + 1:0{width}d}"
        if n <= distinct:
            picture(n, 1, 128, 128, str(n)).save(out / icon)
        else:
            os.link(out / f"images/icons/{drawn}.png", out / icon)
        shots = []
        for s in range(args.screenshots):
            shot = f"images/screenshots/{key}_{s + 1}.png"
            if n <= distinct:
                picture(n, 100 + s, 320, 180, f"{n}-{s + 1}").save(out / shot)
            else:
                os.link(out / f"images/screenshots/{drawn}_{s + 1}.png", out / shot)
            shots.append(shot)
        entry = {"Key": key, "Versions": "1.20.x", "Icon": icon, "Screenshots": shots,
                 "FileKey": ADDON_FILES[n % len(ADDON_FILES)]}
        (out / "catalog" / f"{key}.json").write_text(json.dumps(entry, ensure_ascii=False) + "\n", "utf-8")
        listing.append(f"{key}.json")
        for code, table in tables.items():
            name, description = WORDS.get(code, WORDS["en"])
            table["AddonDataTable"][f"{key}Name"] = f"{name} {n}"
            table["AddonDataTable"][f"{key}Description"] = description.format(n=n)

    (out / "catalog" / "addons.json").write_text(json.dumps({"Addons": listing}, indent=1) + "\n", "utf-8")
    for code, table in tables.items():
        (out / "strings" / f"{code}.json").write_text(json.dumps(table, indent=1, ensure_ascii=False) + "\n", "utf-8")
    print(f"wrote {args.count} add-ons to {out}", file=sys.stderr)


if __name__ == "__main__":
    main()
