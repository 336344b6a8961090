#!/usr/bin/env python3
"""The list page of the app at several catalog sizes, in one run, each figure beside the 12-add-on
one: start-up to the first painted frame, the tap on the start menu's add-ons button to the first
frame of the list, the longest frame of that page change, the list's frame standing still and
while a finger scrolls it, and the process's memory. Then the goals, met or not.

    python3 bench/catalog_scale.py [--build build/bench] [--sizes 10000 100000] [--runs 3] [--window]
    python3 bench/catalog_scale.py --left-open MINUTES [--sizes 10000] [--window]

The app runs through its automation interface with "paint": true, so that every frame is also
painted as the window paints it (the draw list each frame, the render when it changed) and timed
on the main thread. Headless, the render is the software one of the whole screen; with --window
the frames are drawn in a real 1080 × 1920 window (--show) on a virtual screen (Xvfb, which needs
the xvfb package), through SDL's renderer as the window mode draws them. The catalogs are made by scripts/make_catalog.py (distinct
pictures per add-on, names in every locale) into build/bench-catalogs/ and kept for later runs; the
12-add-on catalog is the bundled asset folder. The sizes take turns within each run; each figure is
the median of the runs, each ratio the median of the runs' ratios to the 12-add-on figure of the
same run.

--left-open MINUTES opens the list of the last size once and leaves it standing for that many
minutes of the app's clock, kept to the real clock (60 frames a second), and prints a sample every
minute: the still frame (mean and longest), the process's CPU over that minute (all threads, as a
share of a core) and its RSS; with --window the trivial SDL program of bench/idle_cpu.py is
measured on the same virtual screen before and after, as the CPU's reference. `--left-open 3` is
the short form of the 60-minute run.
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

from idle_cpu import cpu_seconds, measure
from xvfb import virtual_screen

ROOT = Path(__file__).resolve().parent.parent


# Past this size the catalog's pictures are hard links to those of the first DISTINCT add-ons (each
# add-on still names files of its own): drawing 200,000 pictures would take hours.
DISTINCT = 2000


def catalog(size, folder):
    target = folder / str(size)
    stamp = target / ".made"
    if not stamp.exists():
        print(f"making a catalog of {size} add-ons in {target} ...", file=sys.stderr)
        distinct = ["--distinct", str(DISTINCT)] if size > DISTINCT else []
        subprocess.run([sys.executable, str(ROOT / "scripts" / "make_catalog.py"), str(size), str(target)] + distinct,
                       check=True)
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


def open_list(app, assets, r):
    """From the start to the list standing on screen; fills the start-up and page-change figures."""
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


def run_once(binary, assets, display):
    with tempfile.TemporaryDirectory() as scratch:
        app = App(binary, assets, scratch, display)
        r = {}
        open_list(app, assets, r)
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


def left_open(binary, assets, minutes, display):
    """The list left standing; one sample a minute of the app's clock, kept to the real clock."""
    with tempfile.TemporaryDirectory() as scratch:
        app = App(binary, assets, scratch, display)
        open_list(app, assets, {})
        samples = []
        for minute in range(1, minutes + 1):
            total = painted = longest = 0.0
            cpu_before, start = cpu_seconds(app.proc.pid), time.monotonic()
            for second in range(60):
                a = app.send(cmd="frames", n=60, paint=True)
                total += a["totalFrameMs"]
                painted += a["paintedFrames"]
                longest = max(longest, a["longestFrameMs"])
                # A second of frames a second, as a window left open runs them.
                time.sleep(max(0.0, start + second + 1 - time.monotonic()))
            cpu = (cpu_seconds(app.proc.pid) - cpu_before) / (time.monotonic() - start)
            sample = {"minute": minute, "frame": total / painted, "longest": longest, "cpu": cpu,
                      "rss": status_mb(app.proc.pid, "VmRSS:"), "rows": app.send(cmd="find", name="AddonsList")
                      ["object"].get("rows")}
            samples.append(sample)
            print(f"minute {minute}: still frame {sample['frame']:.3f} ms (longest {longest:.1f} ms), "
                  f"CPU {cpu * 100:.1f}% of a core, RSS {sample['rss']:.1f} MB, rows {sample['rows']}", flush=True)
        app.close()
        return samples


def left_open_report(binary, args, assets, label):
    reference = args.build / "bench" / "trivial_window"
    with virtual_screen() if args.window else contextlib.nullcontext() as display:
        trivial = []
        env = dict(os.environ, DISPLAY=display) if display else None

        def measure_trivial():
            if display and reference.exists():
                trivial.append(measure([str(reference), "1080", "1920", "14"], env, 2, 10))

        measure_trivial()
        samples = left_open(binary, assets, args.left_open, display)
        measure_trivial()
    print(f"load average after the run: {os.getloadavg()[0]:.1f}")
    first, last = samples[0], samples[-1]
    worst_frame = max(s["frame"] for s in samples)
    goals = [
        (f"still frame flat over {args.left_open} minutes (worst minute ≤ 1.5× minute 1)",
         worst_frame <= 1.5 * first["frame"] + 0.01, f"{first['frame']:.3f} → worst {worst_frame:.3f} ms"),
        (f"RSS flat over {args.left_open} minutes (last ≤ minute 1 + 5 %)", last["rss"] <= first["rss"] * 1.05,
         f"{first['rss']:.1f} → {last['rss']:.1f} MB"),
        (f"CPU flat over {args.left_open} minutes (worst minute ≤ 1.5× minute 1 + 0.5 % of a core)",
         max(s["cpu"] for s in samples) <= 1.5 * first["cpu"] + 0.005,
         f"{first['cpu'] * 100:.1f}% → worst {max(s['cpu'] for s in samples) * 100:.1f}%"),
    ]
    if trivial:
        ratio = max(s["cpu"] for s in samples) / statistics.mean(trivial)
        print(f"trivial SDL window at 60 fps: {', '.join(f'{t * 100:.1f}%' for t in trivial)} of a core")
        goals.append(("CPU of the list left open ≤ 0.25× a trivial 60 fps SDL window, every minute", ratio <= 0.25,
                      f"{ratio:.2f}×"))
    print(f"\ngoals, {label} add-ons left open{' in the window' if args.window else ', headless'}:")
    for name, met, value in goals:
        print(f"  {'met' if met else 'NOT MET'}: {name} ({value})")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", type=Path, default=ROOT / "build" / "bench")
    parser.add_argument("--sizes", type=int, nargs="+", default=[10000, 100000])
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--window", action="store_true", help="draw the frames in a window on a virtual screen")
    parser.add_argument("--left-open", type=int, default=0, metavar="MINUTES",
                        help="leave the list of the last size open this long instead, sampled every minute")
    args = parser.parse_args()
    binary = args.build / "addon-catalog"
    if not binary.exists():
        raise SystemExit(f"{binary} is missing: cmake --preset bench && cmake --build --preset bench")
    if args.left_open > 0:
        size = args.sizes[-1]
        left_open_report(binary, args, catalog(size, ROOT / "build" / "bench-catalogs"), f"{size:,}")
        return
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

    # "No frame over" is judged on the longest frame of every run, not on the runs' median; building
    # the list is the page change, leaving it the way back to the menu.
    worst = {label: max(max(r["change_longest"], r["back_longest"]) for r in runs[label]) for label in labels}
    longest = ", ".join(f"{worst[l]:.1f} ms" for l in labels)
    for label in labels[1:]:
        top = medians[label]

        def ratio(key):
            return ratio_of(label, key)

        goals = [
            ("list frame standing still ≤ 1.5× the 12-add-on frame", ratio("steady") <= 1.5,
             f"{ratio('steady'):.2f}×"),
            ("list frame while scrolling ≤ 1.5× the 12-add-on frame", ratio("scrolling") <= 1.5,
             f"{ratio('scrolling'):.2f}×"),
            ("tap to the first list frame ≤ 0.3 s", top["tap_to_list"] <= 300, f"{top['tap_to_list'] / 1000:.3f} s"),
            ("start-up ≤ 1.5× the 12-add-on start-up", ratio("startup") <= 1.5, f"{ratio('startup'):.2f}×"),
            ("RSS ≤ 1.5× the 12-add-on RSS", ratio("rss") <= 1.5, f"{ratio('rss'):.2f}×"),
        ]
        # The page-change goal is one of the window: headless, a frame is also the software render of
        # the whole screen, which the window leaves to its renderer.
        if args.window:
            goals.append(("no frame over 16.7 ms building or leaving the list in the window, in any run",
                          worst[label] <= 16.7, f"{worst[label]:.1f} ms"))
        print(f"\ngoals at {label} add-ons:")
        for name, met, value in goals:
            print(f"  {'met' if met else 'NOT MET'}: {name} ({value})")
    if not args.window:
        print(f"  (page-change frames are a goal of the window: --window; headless the longest were {longest})")
    print(f"load average after the run: {os.getloadavg()[0]:.1f}")


if __name__ == "__main__":
    main()
