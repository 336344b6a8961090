#!/usr/bin/env python3
"""The list page of the app at several catalog sizes, in one run, each figure beside the 12-add-on
one: start-up to the first painted frame, the tap on the start menu's add-ons button to the first
frame of the list, the longest frame of that page change, the list's frame standing still and
while a finger scrolls it, and the process's memory. Then the goals, met or not.

    python3 bench/catalog_scale.py [--build build/bench] [--sizes 1000 10000] [--runs 3] [--window]

The app runs through its automation interface with "paint": true, so that every frame is also
painted as the window paints it (the draw list each frame, the render when it changed) and timed
on the main thread. Headless, the render is the software one of the whole screen; with --window
the frames are drawn in a real 1080 × 1920 window (--show) on a virtual screen (Xvfb, which needs
the xvfb package), through SDL's renderer as the window mode draws them. The catalogs are made by scripts/make_catalog.py (distinct
pictures per add-on, names in every locale) into build/bench-catalogs/ and kept for later runs; the
12-add-on catalog is the bundled asset folder. The sizes take turns within each run; each figure is
the median of the runs, each ratio the median of the runs' ratios to the 12-add-on figure of the
same run.
"""

import argparse
import contextlib
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from xvfb import virtual_screen

ROOT = Path(__file__).resolve().parent.parent


def catalog(size, folder):
    target = folder / str(size)
    stamp = target / ".made"
    if not stamp.exists():
        print(f"making a catalog of {size} add-ons in {target} ...", file=sys.stderr)
        subprocess.run([sys.executable, str(ROOT / "scripts" / "make_catalog.py"), str(size), str(target)], check=True)
        stamp.write_text("ok\n")
    return target


def status_mb(pid, field):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field):
                return int(line.split()[1]) / 1024
    return 0.0


class App:
    def __init__(self, binary, assets, scratch, display=None):
        self.started = time.monotonic()
        window = ["--show", "--window", "1080x1920"] if display else []
        env = dict(os.environ, DISPLAY=display) if display else None
        self.proc = subprocess.Popen(
            [str(binary), "--automation", "--assets", str(assets), "--locale", "en", "--seed", "1",
             "--data-dir", f"{scratch}/data", "--config-dir", f"{scratch}/config", "--log", f"{scratch}/log.txt"]
            + window, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env)

    def send(self, **command):
        self.proc.stdin.write(json.dumps(command) + "\n")
        self.proc.stdin.flush()
        answer = json.loads(self.proc.stdout.readline())
        if not answer.get("ok"):
            raise SystemExit(f"{command}: {answer.get('error')}")
        return answer

    def found(self, name):
        return self.send(cmd="find", name=name).get("found", False)

    def dismiss_ads(self):
        """Answers the consent form and closes a full-screen ad; returns the answers of the frames run."""
        frames = []
        if self.found("ConsentAcceptButton"):
            frames.append(self.send(cmd="tap", name="ConsentAcceptButton", paint=True))
        # A full-screen ad can be closed only when its countdown has run out.
        for _ in range(600):
            close = self.send(cmd="find", name="AdCloseButton")
            if not close.get("found"):
                return frames
            if close["object"]["components"].get("Button", {}).get("interactable"):
                frames.append(self.send(cmd="tap", name="AdCloseButton", paint=True))
            else:
                frames.append(self.send(cmd="frames", n=6, paint=True))
        raise SystemExit("the full-screen ad did not let itself be closed")

    def close(self):
        self.send(cmd="quit")
        self.proc.wait(timeout=60)


def run_once(binary, assets, display):
    with tempfile.TemporaryDirectory() as scratch:
        app = App(binary, assets, scratch, display)
        r = {}
        app.send(cmd="frames", n=1, paint=True)
        r["startup"] = (time.monotonic() - app.started) * 1000
        for _ in range(2000):
            if app.send(cmd="dump")["page"] == "StartMenu":
                break
            app.dismiss_ads()
            app.send(cmd="frames", n=6, paint=True)
        for _ in range(20):
            app.dismiss_ads()
            app.send(cmd="frames", n=6, paint=True)
        # The tap and each frame after it until an entry of the list is there; then the page's entrance.
        change = [app.send(cmd="tap", name="AddonsButton", paint=True)]
        while not app.found("AddonEntry"):
            change.append(app.send(cmd="frames", n=1, paint=True))
            if len(change) > 600:
                raise SystemExit(f"{assets}: the list did not come")
        r["tap_to_list"] = sum(a["totalFrameMs"] for a in change)
        change.append(app.send(cmd="frames", n=60, paint=True))
        # The list page may bring an interstitial, which stops the pages' slide while it shows: the
        # page change goes on when it is closed, and its frames until the list stands are counted.
        change += app.dismiss_ads()
        change.append(app.send(cmd="frames", n=60, paint=True))
        r["change_longest"] = max(a["longestFrameMs"] for a in change)
        steady = app.send(cmd="frames", n=120, paint=True)
        r["steady"] = steady["totalFrameMs"] / steady["paintedFrames"]
        # A finger scrolls the list down and back up again, twice: 240 frames, each of which moves it.
        scrolls = [
            app.send(cmd="drag", **{"from": [540, a], "to": [540, b]}, frames=60, paint=True)
            for a, b in [(1500, 300), (300, 1500)] * 2
        ]
        r["scrolling"] = sum(s["totalFrameMs"] for s in scrolls) / sum(s["paintedFrames"] for s in scrolls)
        r["scroll_longest"] = max(s["longestFrameMs"] for s in scrolls)
        r["rss"] = status_mb(app.proc.pid, "VmRSS:")
        r["peak_rss"] = status_mb(app.proc.pid, "VmHWM:")
        # Back to the start menu: the list page slides out and is removed with all its entries.
        # A full-screen ad the change brings stops the slide until it is closed.
        back = [app.send(cmd="tap", name="ReturnButton", paint=True)]
        back.append(app.send(cmd="frames", n=60, paint=True))
        back += app.dismiss_ads()
        back.append(app.send(cmd="frames", n=60, paint=True))
        if app.send(cmd="dump")["page"] != "StartMenu":
            raise SystemExit(f"{assets}: the return button did not lead back to the start menu")
        r["back_longest"] = max(a["longestFrameMs"] for a in back)
        app.close()
        return r


FIGURES = [
    ("start-up to the first painted frame (ms)", "startup"),
    ("tap to the first list frame (ms)", "tap_to_list"),
    ("page change: longest frame (ms)", "change_longest"),
    ("back to the menu: longest frame (ms)", "back_longest"),
    ("list frame standing still (ms)", "steady"),
    ("list frame while scrolling (ms)", "scrolling"),
    ("longest scrolling frame (ms)", "scroll_longest"),
    ("RSS on the list page (MB)", "rss"),
    ("peak RSS (MB)", "peak_rss"),
]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", type=Path, default=ROOT / "build" / "bench")
    parser.add_argument("--sizes", type=int, nargs="+", default=[1000, 10000])
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--window", action="store_true", help="draw the frames in a window on a virtual screen")
    args = parser.parse_args()
    binary = args.build / "addon-catalog"
    if not binary.exists():
        raise SystemExit(f"{binary} is missing: cmake --preset bench && cmake --build --preset bench")
    columns = [("12", ROOT / "assets")]
    columns += [(f"{size:,}", catalog(size, ROOT / "build" / "bench-catalogs")) for size in args.sizes]

    # The sizes take turns within each run, so that a busy moment of the shared machine falls on all
    # of them; a ratio is the median of each run's figure over the 12-add-on figure of the same run.
    runs = {label: [] for label, _ in columns}
    with virtual_screen() if args.window else contextlib.nullcontext() as display:
        for _ in range(args.runs):
            for label, assets in columns:
                runs[label].append(run_once(binary, assets, display))
    if args.window:
        print("frames drawn in a 1080 × 1920 window on a virtual screen (Xvfb)\n")

    labels = [label for label, _ in columns]
    medians = {label: {key: statistics.median(r[key] for r in runs[label]) for _, key in FIGURES} for label in labels}

    def ratio_of(label, key):
        pairs = zip(runs[label], runs[labels[0]])
        return statistics.median(r[key] / b[key] if b[key] else float("inf") for r, b in pairs)

    def shown(value):
        # The still frame is a few hundredths of a millisecond: keep its digits.
        return f"{value:.3f}" if value < 1 else f"{value:.1f}"

    base = medians[labels[0]]
    print("| add-ons | " + " | ".join(labels) + " |")
    print("| --- |" + " --- |" * len(labels))
    for name, key in FIGURES:
        cells = [shown(base[key])]
        for label in labels[1:]:
            cells.append(f"{shown(medians[label][key])} ({ratio_of(label, key):.2f}×)")
        print(f"| {name} | " + " | ".join(cells) + " |")

    top = medians[labels[-1]]

    def ratio(key):
        return ratio_of(labels[-1], key)

    goals = [
        ("list frame standing still ≤ 1.5× the 12-add-on frame", ratio("steady") <= 1.5, f"{ratio('steady'):.2f}×"),
        ("list frame while scrolling ≤ 1.5× the 12-add-on frame", ratio("scrolling") <= 1.5,
         f"{ratio('scrolling'):.2f}×"),
        ("tap to the first list frame ≤ 0.3 s", top["tap_to_list"] <= 300, f"{top['tap_to_list'] / 1000:.3f} s"),
        ("start-up ≤ 1.5× the 12-add-on start-up", ratio("startup") <= 1.5, f"{ratio('startup'):.2f}×"),
    ]
    # The page-change goal is one of the window: headless, a frame is also the software render of the
    # whole screen, which the window leaves to its renderer.
    # "No frame over" is judged on the longest frame of every run, not on the runs' median.
    worst = {label: max(max(r["change_longest"], r["back_longest"]) for r in runs[label]) for label in labels}
    longest = ", ".join(f"{worst[l]:.1f} ms" for l in labels)
    # The RSS goal too: the figures are a window process's (194 MB at 12 add-ons, its pictures
    # decoded), which holds the GL driver's ~95 MB at every size; headless the same bytes added by
    # the catalog weigh against a base a third as big.
    if args.window:
        goals.append(("RSS ≤ 1.5× the 12-add-on RSS", ratio("rss") <= 1.5, f"{ratio('rss'):.2f}×"))
        goals.append(("no page-change frame over 16.7 ms in the window, in any run",
                      all(worst[l] <= 16.7 for l in labels), longest))
    print(f"\ngoals at {labels[-1]} add-ons:")
    for name, met, value in goals:
        print(f"  {'met' if met else 'NOT MET'}: {name} ({value})")
    if not args.window:
        print(f"  (RSS and page-change frames are goals of the window: --window; headless the RSS was "
              f"{ratio('rss'):.2f}× and the longest page-change frames {longest})")


if __name__ == "__main__":
    main()
