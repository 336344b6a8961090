#!/usr/bin/env python3
"""The catalog origin's goals, in one run, against the real nginx (scripts/serve-catalog) on
127.0.0.1 serving a 10,000-add-on catalog published by scripts/publish-catalog:

- revalidation of an unchanged catalog: requests and body bytes, counted in nginx's access log;
- cold sync (build/bench/bench/origin_sync, a fresh store) against `curl --parallel
  --parallel-max 8` fetching the same files (catalog.json, its signature, the index and every
  picture and string table) into a fresh folder; the ratio is the median of the runs' ratios;
- start-up to the first painted frame with the synced catalog and the origin down, against the
  same catalog as the bundled asset folder.

    python3 bench/origin.py [--build build/bench] [--size 10000] [--runs 5]

The catalog is made by scripts/make_catalog.py into build/bench-catalogs/ (shared with
catalog_scale.py); the key pair is a throwaway one in a temporary folder.
"""

import argparse
import json
import os
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))
from catalog_scale import App, catalog  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Origin:
    def __init__(self, tree, state):
        self.tree, self.state, self.port = tree, state, free_port()
        self.proc = None

    def start(self):
        env = dict(os.environ, SERVE_CATALOG_EXEC="1")
        self.proc = subprocess.Popen([str(ROOT / "scripts" / "serve-catalog"), str(self.tree), "--port", str(self.port),
                                      "--state", str(self.state)], env=env, stderr=subprocess.DEVNULL)
        for _ in range(500):
            if (self.state / "nginx.pid").exists() and (self.state / "nginx.pid").read_text().strip():
                return
            time.sleep(0.01)
        raise SystemExit("nginx did not come up: " + (self.state / "error.log").read_text())

    def stop(self):
        self.proc.terminate()
        self.proc.wait()
        (self.state / "nginx.pid").unlink(missing_ok=True)

    def requests(self):
        lines = (self.state / "access.log").read_text().splitlines()
        return [line.split("\t") for line in lines]

    def clear(self):
        (self.state / "access.log").write_text("")

    @property
    def url(self):
        return f"http://127.0.0.1:{self.port}"


def sync(binary, url, store, key):
    out = subprocess.run([str(binary), url, str(store), str(key)], capture_output=True, text=True)
    result = json.loads(out.stdout)
    if result["kind"] == "failed":
        raise SystemExit("sync failed: " + "; ".join(result["errors"]))
    return result


def curl_all(url, tree, folder):
    index_path = json.loads((tree / "catalog.json").read_text())["index"]["path"]
    index = json.loads((tree / index_path).read_text())
    hashes = set()
    for entry in index["Addons"]:
        hashes.update(ref["Sha256"] for ref in entry["Pictures"].values())
    hashes.update(ref["Sha256"] for ref in index["Files"].values())
    config = folder / "curl.txt"
    with open(config, "w") as f:
        for name in ["catalog.json", "catalog.json.minisig", index_path]:
            f.write(f'url = "{url}/{name}"\noutput = "{folder}/{name.replace("/", "_")}"\n')
        for h in sorted(hashes):
            f.write(f'url = "{url}/blobs/{h}"\noutput = "{folder}/{h}"\n')
    start = time.monotonic()
    subprocess.run(["curl", "--silent", "--no-progress-meter", "--fail", "--parallel", "--parallel-max", "8", "--compressed", "--config",
                    str(config)], check=True)
    return time.monotonic() - start, len(hashes) + 3


def first_frame(binary, assets, extra):
    with tempfile.TemporaryDirectory() as scratch:
        app = App.__new__(App)
        app.started = time.monotonic()
        data = extra.pop("data", f"{scratch}/data")
        app.proc = subprocess.Popen(
            [str(binary), "--automation", "--assets", str(assets), "--locale", "en", "--seed", "1", "--data-dir", data,
             "--config-dir", f"{scratch}/config", "--log", f"{scratch}/log.txt"] + extra.get("args", []),
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        app.send(cmd="frames", n=1, paint=True)
        ms = (time.monotonic() - app.started) * 1000
        app.close()
        return ms


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=str(ROOT / "build" / "bench"))
    parser.add_argument("--size", type=int, default=10000)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    build = Path(args.build)
    syncer, app_binary = build / "bench" / "origin_sync", build / "addon-catalog"
    assets = catalog(args.size, ROOT / "build" / "bench-catalogs")

    with tempfile.TemporaryDirectory(prefix="bench-origin-") as work:
        work = Path(work)
        keys, tree, state = work / "keys", work / "tree", work / "state"
        keys.mkdir()
        subprocess.run(["minisign", "-G", "-W", "-p", str(keys / "o.pub"), "-s", str(keys / "o.key")],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run([sys.executable, str(ROOT / "scripts" / "publish-catalog"), str(assets), str(tree), "--key",
                        str(keys / "o.key")], check=True)
        origin = Origin(tree, state)
        origin.start()
        try:
            ratios, ours, theirs = [], [], []
            files = 0
            for run in range(args.runs):
                store = work / f"store-{run}"
                t = sync(syncer, origin.url, store, keys / "o.pub")["seconds"]
                fetched = work / f"curl-{run}"
                fetched.mkdir()
                c, files = curl_all(origin.url, tree, fetched)
                shutil.rmtree(fetched)
                ours.append(t)
                theirs.append(c)
                ratios.append(t / c)
                if run < args.runs - 1:
                    shutil.rmtree(store)
            store = work / f"store-{args.runs - 1}"
            origin.clear()
            again = sync(syncer, origin.url, store, keys / "o.pub")
            time.sleep(0.2)  # nginx writes its line just after the answer leaves
            lines = origin.requests()
            body = sum(int(line[4]) for line in lines)

            # Start-up: the synced copy read with the origin down, against the catalog bundled.
            data = work / "app-data"
            shutil.copytree(store, data / "origin", symlinks=True)
            origin.stop()
            synced, bundled, startup_ratios = [], [], []
            for _ in range(args.runs):
                b = first_frame(app_binary, assets, {})
                s = first_frame(app_binary, ROOT / "assets",
                                {"data": str(data), "args": ["--catalog-url", origin.url, "--catalog-key",
                                                             str(keys / "o.pub")]})
                bundled.append(b)
                synced.append(s)
                startup_ratios.append(s / b)
        finally:
            if origin.proc.poll() is None:
                origin.stop()

    med = statistics.median
    print(f"catalog of {args.size} add-ons, {files} files over loopback, {args.runs} runs")
    print(f"revalidation: {again['kind']}, {len(lines)} request(s), {body} body bytes  "
          f"(goal 1 request, 0 bytes: {'met' if len(lines) == 1 and body == 0 else 'NOT met'})")
    print(f"cold sync: {med(ours):.2f} s; curl --parallel-max 8: {med(theirs):.2f} s; ratio {med(ratios):.2f}  "
          f"(goal <= 1.2: {'met' if med(ratios) <= 1.2 else 'NOT met'})")
    print(f"start-up to the first frame: synced copy, origin down {med(synced):.0f} ms; bundled {med(bundled):.0f} ms; "
          f"ratio {med(startup_ratios):.2f}  (goal <= 1.1: {'met' if med(startup_ratios) <= 1.1 else 'NOT met'})")


if __name__ == "__main__":
    main()
