#!/usr/bin/env python3
"""Process CPU of the app's window sitting on the start menu for 10 s, against a trivial SDL
program that redraws a window of the same size at 60 frames a second, both on a virtual screen
(Xvfb) of this machine.

    python3 bench/idle_cpu.py [--build build/bench] [--seconds 10]

Needs Xvfb (the xvfb package). The app runs with the bundled assets and throwaway data and config
folders; it is given 15 s to reach the start menu and settle before the measurement starts.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from xvfb import virtual_screen

ROOT = Path(__file__).resolve().parent.parent
TICK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK  # utime + stime, all threads


def measure(command, env, settle, seconds):
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(settle)
        if process.poll() is not None:
            raise SystemExit(f"{command[0]} ended early with {process.returncode}")
        before, start = cpu_seconds(process.pid), time.monotonic()
        time.sleep(seconds)
        used, spent = cpu_seconds(process.pid) - before, time.monotonic() - start
        return used / spent
    finally:
        process.kill()
        process.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", type=Path, default=ROOT / "build" / "bench")
    parser.add_argument("--seconds", type=float, default=10)
    args = parser.parse_args()
    app, reference = args.build / "addon-catalog", args.build / "bench" / "trivial_window"
    for program in (app, reference):
        if not program.exists():
            raise SystemExit(f"{program} is missing: cmake --preset bench && cmake --build --preset bench")

    with virtual_screen() as display, tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, DISPLAY=display, XDG_DATA_HOME=f"{home}/data", XDG_CONFIG_HOME=f"{home}/config")
        env.pop("SDL_VIDEODRIVER", None)
        trivial = measure([str(reference), "1080", "1920", str(args.seconds + 4)], env, 2, args.seconds)
        idle = measure([str(app), "--assets", str(ROOT / "assets"), "--data-dir", f"{home}/data",
                        "--config-dir", f"{home}/config", "--window", "1080x1920"], env, 15, args.seconds)
    ratio = idle / trivial if trivial else float("inf")
    print(f"trivial SDL window at 60 fps: {trivial * 100:.1f}% of a core")
    print(f"app window on the start menu: {idle * 100:.1f}% of a core ({ratio:.2f}× the trivial program)")
    print(f"{'met' if ratio <= 0.25 else 'NOT MET'}: idle window CPU ≤ 0.25× the trivial program ({ratio:.2f}×)")


if __name__ == "__main__":
    sys.exit(main())
