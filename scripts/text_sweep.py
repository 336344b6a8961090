#!/usr/bin/env python3
"""Walks every page and pop-up of the app headless in every locale of the locale list and fails
when a text is out of its place: its letters run out of its own box, into another text or into an
icon, or are drawn smaller than a phone user can read at the smallest supported window.

    python3 scripts/text_sweep.py [LOCALE...]     (default: every locale)

It takes the walk of scripts/screenshots.py and, where that writes a picture, reads the page's
dump instead, whose texts carry their "ink" (where the letters are drawn) and their font size. It
prints one line per fault and ends with status 1 when there is any. ADDON_BINARY names the program
(default: the release build)."""
import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import screenshots  # noqa: E402

# Canvas units. The canvas is 1920 units high; a 1366x768 screen shows it about 0.36 to the
# pixel, so 30 units are some 11 pixels there.
MIN_FONT = 30
# Half a unit of rounding either way, and the painter's snapping to whole pixels.
SLACK = 2.0
# What draws over the page: while one is up, only what is on it is looked at.
ON_TOP = ("ShareSheet", "ConsentForm", "ExitPopUp", "LanguagePopUp", "ChoosenAddonPopUp", "ContinueToInstallPopUp")


def inside(inner, outer):
    x, y, w, h = inner
    ox, oy, ow, oh = outer
    return x >= ox - SLACK and y >= oy - SLACK and x + w <= ox + ow + SLACK and y + h <= oy + oh + SLACK


def overlap(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return min(ax + aw, bx + bw) - max(ax, bx) > SLACK and min(ay + ah, by + bh) - max(ay, by) > SLACK


def on_screen(rect, screen):
    x, y, w, h = rect
    return w > 0 and h > 0 and x >= -SLACK and y >= -SLACK and x + w <= screen[0] + SLACK and y + h <= screen[1] + SLACK


def walk_objects(objects, path=(), masks=()):
    """Every object with the names of its ancestors and the rectangles of the masks above it."""
    for o in objects:
        here = path + (o["name"],)
        yield o, here, masks
        inner = masks + ((o["rect"],) if "Mask" in o.get("components", {}) else ())
        yield from walk_objects(o.get("children", []), here, inner)


# A header title keeps this far from the return button beside it.
HEADER_GAP = 24


def faults_of(dump, header_sizes):
    """The faults of one dumped page: texts out of their box, into each other or into icons,
    texts too small to read, a header title too near its return button. The header title is
    added to `header_sizes` under its font size."""
    roots = dump["objects"]
    screen = (1080.0, 1920.0)
    for root in roots:
        if root.get("rect", [0, 0, 0, 0])[2] > 0:
            screen = (root["rect"][2], root["rect"][3])
            break
    everything = list(walk_objects(roots))
    top = [(o, p) for o, p, _ in everything if o["name"] in ON_TOP]
    if top:
        # The newest pop-up is the last one dumped.
        layer = top[-1][1]
        everything = [(o, p, m) for o, p, m in everything if p[: len(layer)] == layer]

    # A list scrolls under its header and its masks: only what is wholly shown is looked at.
    def shown(o, masks):
        return on_screen(o["rect"], screen) and all(inside(o["rect"], mask) for mask in masks)

    texts, icons = [], []
    faults = []
    returns = [o["rect"] for o, p, m in everything if o["name"] == "ReturnButton"]
    for o, p, masks in everything:
        text = o.get("components", {}).get("Text")
        if text and text.get("ink") and text.get("text", "").strip() and shown(o, masks):
            texts.append((o, p, text))
            if p[-2:] == ("Header", "TitleText"):
                header_sizes.setdefault(text["fontSize"], set()).add(text["text"])
                for x, y, w, h in returns:
                    if text["ink"][0] < x + w + HEADER_GAP:
                        faults.append(f"Header/TitleText \"{text['text'][:30]}\" comes within {HEADER_GAP} of "
                                      f"the return button: ink {text['ink']}, button {[x, y, w, h]}")
        image = o.get("components", {}).get("Image")
        if image and image.get("sprite", "").startswith("icon-") and shown(o, masks):
            icons.append((o, p))
    for o, p, text in texts:
        name = "/".join(p[-3:])
        if not inside(text["ink"], o["rect"]):
            faults.append(f"{name} runs out of its box: \"{text['text'][:40]}\" ink {text['ink']} box {o['rect']}")
        if text["fontSize"] < MIN_FONT:
            faults.append(f"{name} is drawn at {text['fontSize']} units, below {MIN_FONT}: \"{text['text'][:40]}\"")
    for i, (a, pa, ta) in enumerate(texts):
        for b, pb, tb in texts[i + 1:]:
            if pb[: len(pa)] == pa or pa[: len(pb)] == pb:
                continue
            if overlap(ta["ink"], tb["ink"]):
                faults.append(f"{'/'.join(pa[-2:])} and {'/'.join(pb[-2:])} overlap: "
                              f"\"{ta['text'][:30]}\" {ta['ink']} / \"{tb['text'][:30]}\" {tb['ink']}")
        for icon, pi in icons:
            if overlap(ta["ink"], icon["rect"]):
                faults.append(f"{'/'.join(pa[-2:])} runs into the icon {pi[-1]}: \"{ta['text'][:30]}\" "
                              f"{ta['ink']} / {icon['rect']}")
    return faults


class SweepApp(screenshots.App):
    def __init__(self, locale, *args):
        super().__init__("--locale", locale, *args)
        self.locale = locale
        self.faults = []
        self.header_sizes = {}

    def capture(self, name):
        for fault in faults_of(self.send(cmd="dump"), self.header_sizes):
            self.faults.append(f"{self.locale} {name}: {fault}")


def main():
    if not os.path.exists(screenshots.BINARY):
        raise SystemExit(f"{screenshots.BINARY} is missing: build the release preset first")
    with open(os.path.join(screenshots.ROOT, "assets", "strings", "locales.json"), encoding="utf-8") as listing:
        locales = [entry["code"] for entry in json.load(listing)["locales"]]
    faults = []
    for locale in sys.argv[1:] or locales:
        with SweepApp(locale) as app:
            screenshots.walk(app, locale, extras=True)
            faults += app.faults
            if len(app.header_sizes) > 1:
                faults.append(f"{locale}: the header titles are drawn at uneven sizes {app.header_sizes}")
        with SweepApp(locale, "--offline") as offline:
            screenshots.walk_offline(offline)
            faults += offline.faults
    for fault in faults:
        print(fault)
    if faults:
        raise SystemExit(f"text_sweep: {len(faults)} texts out of their place")
    print(f"text_sweep: every text in its place ({', '.join(sys.argv[1:] or locales)})")


if __name__ == "__main__":
    main()
