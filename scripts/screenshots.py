#!/usr/bin/env python3
"""Walks the app headless through its automation interface and writes a PNG of every page into
docs/screenshots/. Run it after building the release preset (./scripts/run --help builds it)."""
import json
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BINARY = os.environ.get("ADDON_BINARY", os.path.join(ROOT, "build", "release", "addon-catalog"))
OUT = os.path.join(ROOT, "docs", "screenshots")


class App:
    def __init__(self, *args):
        self.dir = tempfile.mkdtemp(prefix="addon-shots-")
        cmd = [BINARY, "--headless", "--automation", "--seed", "7",
               "--data-dir", os.path.join(self.dir, "data"), "--config-dir", os.path.join(self.dir, "config"),
               "--log", os.path.join(self.dir, "debug.log"), *args]
        self.proc = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def send(self, **command):
        self.proc.stdin.write(json.dumps(command) + "\n")
        self.proc.stdin.flush()
        answer = json.loads(self.proc.stdout.readline())
        return answer

    def page(self):
        return self.send(cmd="dump")["page"]

    def exists(self, name):
        return self.send(cmd="find", name=name).get("found", False)

    def tap(self, name, settle=1.0):
        self.dismiss_ads()
        answer = self.send(cmd="tap", name=name)
        if not answer["ok"]:
            raise SystemExit(f"cannot tap {name}: {answer['error']} (page {self.page()})")
        self.send(cmd="wait", seconds=settle)

    def tap_if_there(self, name, settle=1.0):
        if self.exists(name):
            self.tap(name, settle)

    def shot(self, name):
        path = os.path.join(OUT, name + ".png")
        answer = self.send(cmd="screenshot", file=path)
        if not answer["ok"]:
            raise SystemExit(f"screenshot {name} failed: {answer['error']}")
        print(f"{name}: {os.path.relpath(path, ROOT)}")

    def tap_first_entry(self):
        """Presses the first add-on of the list (a tap by name would take the last one)."""
        listing = self.send(cmd="find", name="AddonsList")["object"]
        for child in listing["children"]:
            if child["name"] != "AddonEntry":
                continue
            for part in child["children"]:
                if part["name"] == "OpenAddonInfoButton":
                    x, y, w, h = part["rect"]
                    self.send(cmd="tap", x=x + w / 2, y=y + h / 2)
                    self.send(cmd="wait", seconds=1.0)
                    return
        raise SystemExit("the list has no entry")

    def dismiss_ads(self):
        for name in ("ConsentAcceptButton", "AdCloseButton"):
            for _ in range(40):
                found = self.send(cmd="find", name=name)
                if not found.get("found"):
                    break
                if found["object"]["components"].get("Button", {}).get("interactable"):
                    self.send(cmd="tap", name=name)
                self.send(cmd="wait", seconds=0.25)

    def wait_for_page(self, page, seconds=30):
        for _ in range(int(seconds * 4)):
            if self.page() == page:
                return
            self.dismiss_ads()
            self.send(cmd="wait", seconds=0.25)
        raise SystemExit(f"page {page} did not come (still {self.page()})")

    def close(self):
        self.send(cmd="quit")
        self.proc.wait(timeout=30)


def main():
    if not os.path.exists(BINARY):
        raise SystemExit(f"{BINARY} is missing: build the release preset first")
    os.makedirs(OUT, exist_ok=True)
    app = App("--locale", sys.argv[1] if len(sys.argv) > 1 else "en")
    app.send(cmd="wait", seconds=1)
    app.shot("StartLoading")
    app.wait_for_page("StartMenu")
    app.send(cmd="wait", seconds=1)
    app.dismiss_ads()
    app.shot("StartMenu")
    app.tap("AddonsButton")
    app.dismiss_ads()
    app.send(cmd="wait", seconds=1)
    app.shot("Addons")
    app.dismiss_ads()
    app.tap_first_entry()
    app.shot("ChoosenAddonPopUp")
    app.tap("ConfirmButton")
    app.dismiss_ads()
    app.send(cmd="wait", seconds=1)
    app.shot("AddonInfo")
    app.tap("MoreInfoButton")
    app.shot("AddonMoreInfo")
    app.tap("InstallButton")
    app.shot("ContinueToInstallPopUp")
    app.tap("ConfirmButton")
    app.dismiss_ads()
    app.send(cmd="wait", seconds=0.5)
    app.shot("AddonInstaller")
    # The copy runs on a worker thread in real time; the app's clock only moves when told.
    deadline = time.monotonic() + 60
    while not app.exists("InstalledText") and time.monotonic() < deadline:
        app.dismiss_ads()
        app.send(cmd="wait", seconds=0.1)
    app.send(cmd="wait", seconds=0.5)
    app.shot("AddonInstalled")
    app.tap("BackToMenuButton")
    app.wait_for_page("StartMenu")
    app.send(cmd="wait", seconds=1)
    # The back key also asks for an interstitial; the exit pop-up waits under it.
    app.send(cmd="key", key="back")
    app.send(cmd="wait", seconds=1)
    app.dismiss_ads()
    app.send(cmd="wait", seconds=0.5)
    app.shot("ExitPopUp")
    app.tap("CloseButton")
    app.tap("SettingsButton")
    app.shot("Settings")
    app.tap("LanguageButton")
    app.shot("LanguagePopUp")
    app.tap("CloseButton")
    app.tap("PolicyButton")
    app.shot("Politics")
    app.dismiss_ads()
    app.send(cmd="key", key="back")
    app.send(cmd="wait", seconds=1)
    app.tap("InstructionButton")
    app.shot("Instruction")
    app.close()

    offline = App("--offline", "--locale", "ru")
    offline.send(cmd="wait", seconds=1.5)
    offline.shot("NoConnection")
    offline.close()


if __name__ == "__main__":
    main()
