#!/usr/bin/env python3
"""The add-on list's search at 10,000 add-ons: the frame of each keystroke typed into the search
field, the frame the first results show in beside the frames of the unfiltered list while it scrolls
(the frames that make and fill rows, as a keystroke's do), and the cost
the installed add-ons' record adds to start-up when it holds 10,000 add-ons.

    python3 bench/search_scale.py [--build build/release] [--size 10000] [--runs 3] [--window]

The app runs through its automation interface with "paint": true (every frame painted as the
window paints it and timed on the main thread); with --window in a real 1080 x 1920 window on a
virtual screen (Xvfb). The catalog is the one bench/catalog_scale.py makes (scripts/make_catalog.py,
names "Add-on N"), so the query "add-on 12" narrows from all add-ons to 1,111 ("1") and 111 ("12").
Start-up is timed to the first painted frame with an empty data folder and with a record of 10,000
installed files; the difference is the record's read. Each figure is the median of the runs.
"""

import argparse
import contextlib
import hashlib
import json
import statistics
import sys
import tempfile
import time
from pathlib import Path

from catalog_scale import App, ROOT, catalog, open_list
from xvfb import virtual_screen

QUERY = "add-on 12"


def to_list(app, assets):
    open_list(app, assets, {})


def search_run(binary, assets, display):
    with tempfile.TemporaryDirectory() as scratch:
        app = App(binary, assets, scratch, display)
        to_list(app, assets)
        r = {}
        # The unfiltered list's frames that make and fill rows, as a keystroke's frame does: a finger
        # scrolling it down and up again.
        scrolls = [app.send(cmd="drag", **{"from": [540, a], "to": [540, b]}, frames=60, paint=True)
                   for a, b in [(1500, 300), (300, 1500)]]
        r["list_frame"] = sum(x["totalFrameMs"] for x in scrolls) / sum(x["paintedFrames"] for x in scrolls)
        r["list_longest"] = max(x["longestFrameMs"] for x in scrolls)
        r["open"] = app.send(cmd="tap", name="SearchButton", paint=True)["longestFrameMs"]
        app.send(cmd="frames", n=30, paint=True)
        keys = []
        for ch in QUERY:
            keys.append(app.send(cmd="type", text=ch, paint=True)["longestFrameMs"])
        r["first_results"] = keys[0]
        for _ in range(3):
            keys.append(app.send(cmd="key", key="backspace", paint=True)["longestFrameMs"])
        r["keystroke_longest"] = max(keys)
        r["keystroke_median"] = statistics.median(keys)
        r["first_results_ratio"] = r["first_results"] / r["list_longest"]
        app.close()
        return r


def write_record(data, size):
    """A record of `size` installed files, as the app writes it."""
    data.mkdir(parents=True, exist_ok=True)
    files = [{"fileKey": f"addons/installed/{n:05d}.mcaddon", "sha256": hashlib.sha256(str(n).encode()).hexdigest(),
              "size": 1000 + n, "installedAt": 1798761600 + n} for n in range(size)]
    (data / "installed.json").write_text(json.dumps({"format": 1, "files": files}, separators=(",", ":")) + "\n")


def startup(binary, assets, display, installed):
    with tempfile.TemporaryDirectory() as scratch:
        if installed:
            write_record(Path(scratch) / "data", installed)
        app = App(binary, assets, scratch, display)
        app.send(cmd="frames", n=1, paint=True)
        elapsed = (time.monotonic() - app.started) * 1000
        app.close()
        return elapsed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", type=Path, default=ROOT / "build" / "release")
    parser.add_argument("--size", type=int, default=10000)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--window", action="store_true", help="draw the frames in a window on a virtual screen")
    args = parser.parse_args()
    binary = args.build / "addon-catalog"
    assets = catalog(args.size, ROOT / "build" / "bench-catalogs")
    with virtual_screen() if args.window else contextlib.nullcontext() as display:
        runs = [search_run(binary, assets, display) for _ in range(args.runs)]
        empty, full = [], []
        for _ in range(max(args.runs, 5)):
            empty.append(startup(binary, assets, display, 0))
            full.append(startup(binary, assets, display, args.size))
    med = {k: statistics.median(r[k] for r in runs) for k in runs[0]}
    where = "window" if args.window else "headless"
    print(f"search at {args.size} add-ons ({where}, median of {args.runs} runs)")
    print(f"  unfiltered list frame while scrolling: mean {med['list_frame']:.2f} ms, longest {med['list_longest']:.2f} ms")
    print(f"  opening the search field: {med['open']:.2f} ms")
    print(f"  keystroke frames ('{QUERY}' and 3 backspaces): median {med['keystroke_median']:.2f} ms, "
          f"longest {med['keystroke_longest']:.2f} ms (goal <= 16.7 ms)")
    print(f"  first results' frame: {med['first_results']:.2f} ms, {med['first_results_ratio']:.2f} x the "
          f"unfiltered list's longest frame (goal <= 1.5)")
    e, f = statistics.median(empty), statistics.median(full)
    print(f"  start-up: {e:.0f} ms empty, {f:.0f} ms with {args.size} installed: +{(f - e) / e * 100:.1f} % (goal <= 5 %)")


if __name__ == "__main__":
    sys.exit(main())
