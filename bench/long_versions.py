#!/usr/bin/env python3
"""Times the tap into the more-info page when an add-on lists a very long "Versions" text.

For each size it copies the asset folder, gives the bus add-on a Versions text of that many bytes
(lines like "1.20.0 - 1.20.80"), walks the app headless to the bus's info page and measures the wall
time of the tap on MoreInfoButton plus the frames until the page is shown, then of one more frame
there and of a screenshot of it (the paint). A size that takes longer than the limit is reported as such and the app is stopped.

    python3 bench/long_versions.py [--binary build/release/addon-catalog] [--sizes 57344,114688,2097152]
"""
import argparse
import json
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class Timeout(Exception):
    pass


class App:
    def __init__(self, binary, assets, folder, limit):
        self.limit = limit
        self.proc = subprocess.Popen(
            [binary, "--headless", "--automation", "--seed", "3", "--assets", assets,
             "--data-dir", os.path.join(folder, "data"), "--config-dir", os.path.join(folder, "config"),
             "--log", os.path.join(folder, "debug.log")],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.buffer = b""
        self.send(cmd="network", reachable=True)

    def send(self, **command):
        self.proc.stdin.write((json.dumps(command) + "\n").encode())
        self.proc.stdin.flush()
        deadline = time.monotonic() + self.limit
        while b"\n" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.proc.stdout], [], [], left)[0]:
                raise Timeout(command)
            chunk = os.read(self.proc.stdout.fileno(), 1 << 20)
            if not chunk:
                raise SystemExit("the app ended early")
            self.buffer += chunk
        line, self.buffer = self.buffer.split(b"\n", 1)
        return json.loads(line)

    def found(self, name):
        return self.send(cmd="find", name=name).get("found", False)

    def dismiss(self):
        for name in ("ConsentAcceptButton", "AdCloseButton"):
            for _ in range(40):
                answer = self.send(cmd="find", name=name)
                if not answer.get("found"):
                    break
                if answer["object"]["components"]["Button"].get("interactable"):
                    self.send(cmd="tap", name=name)
                self.send(cmd="wait", seconds=0.25)

    def tap(self, name=None, x=None, y=None):
        self.dismiss()
        answer = self.send(cmd="tap", name=name) if name else self.send(cmd="tap", x=x, y=y)
        if not answer["ok"]:
            raise SystemExit(f"cannot tap {name}: {answer}")
        self.send(cmd="wait", seconds=1.0)
        self.dismiss()

    def wait_for(self, name, seconds=30):
        for _ in range(int(seconds / 0.25)):
            if self.found(name):
                return
            self.dismiss()
            self.send(cmd="wait", seconds=0.25)
        raise SystemExit(f"{name} never appeared")

    def stop(self):
        self.proc.kill()
        self.proc.wait()


def versions_text(size):
    line = "1.20.0 - 1.20.80\n"
    text = (line * (size // len(line) + 1))[:size]
    return text.rstrip("\n")


def measure(binary, size, limit):
    folder = tempfile.mkdtemp(prefix="addon-long-versions-")
    try:
        assets = os.path.join(folder, "assets")
        shutil.copytree(os.path.join(ROOT, "assets"), assets)
        bus = os.path.join(assets, "catalog", "bus.json")
        with open(bus, encoding="utf-8") as f:
            entry = json.load(f)
        entry["Versions"] = versions_text(size)
        with open(bus, "w", encoding="utf-8") as f:
            json.dump(entry, f)
        app = App(binary, assets, folder, limit)
        try:
            app.wait_for("AddonsButton")
            app.send(cmd="wait", seconds=1.0)
            app.tap("AddonsButton")
            entries = [c for c in app.send(cmd="find", name="AddonsList")["object"]["children"]
                       if c["name"] == "AddonEntry"]
            button = next(p for p in entries[1]["children"] if p["name"] == "OpenAddonInfoButton")
            r = button["rect"]
            app.tap(x=r[0] + r[2] / 2, y=r[1] + r[3] / 2)
            app.tap("ConfirmButton")
            app.dismiss()
            start = time.monotonic()
            try:
                app.send(cmd="tap", name="MoreInfoButton")
                app.send(cmd="frames", n=1)
                shown = time.monotonic() - start
                start = time.monotonic()
                app.send(cmd="frames", n=1)
                frame = time.monotonic() - start
                start = time.monotonic()
                app.send(cmd="screenshot", file=os.path.join(folder, "more_info.png"))
                painted = time.monotonic() - start
            except Timeout:
                return None
            return shown, frame, painted
        finally:
            app.stop()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "addon-catalog"))
    parser.add_argument("--sizes", default="57344,114688,2097152")
    parser.add_argument("--limit", type=float, default=60, help="seconds before a size counts as not answering")
    args = parser.parse_args()
    print("| Versions text | tap -> page shown | next frame | screenshot (paint) |")
    print("| --- | --- | --- | --- |")
    for size in (int(s) for s in args.sizes.split(",")):
        times = measure(args.binary, size, args.limit)
        label = f"{size / 1024:.0f} KB" if size < 1 << 20 else f"{size / (1 << 20):.0f} MB"
        if times is None:
            print(f"| {label} | no answer within {args.limit:.0f} s | | |", flush=True)
        else:
            print("| " + label + " | " + " | ".join(f"{t * 1000:.1f} ms" for t in times) + " |", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
