#!/usr/bin/env python3
"""Walks the app headless through its automation interface and writes a PNG of every page into
docs/screenshots/. Run it after building the release preset (./scripts/run --help builds it).

Before each picture it checks that the app shows the page the picture is named for, with the
pop-up it is meant to show and nothing over it (no ad, consent form or notice); a wrong page stops
the run with an error and a non-zero status. Its temporary folders go when it ends, however it
ends."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BINARY = os.environ.get("ADDON_BINARY", os.path.join(ROOT, "build", "release", "addon-catalog"))
OUT = os.path.join(ROOT, "docs", "screenshots")

# What may cover a page: none of these may be on screen in a picture of the page.
OVERLAYS = ("ConsentForm", "AdOverlay", "Toast", "ShareSheet")


class WrongPage(SystemExit):
    pass


class App:
    """The app headless under automation. `capture(name)` is what a checked picture does: write
    docs/screenshots/NAME.png here; scripts/text_sweep.py checks the page's texts instead."""

    def __init__(self, *args):
        self.dir = tempfile.mkdtemp(prefix="addon-shots-")
        cmd = [BINARY, "--headless", "--automation", "--seed", "7",
               "--data-dir", os.path.join(self.dir, "data"), "--config-dir", os.path.join(self.dir, "config"),
               "--log", os.path.join(self.dir, "debug.log"), *args]
        self.proc = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def __enter__(self):
        return self

    def __exit__(self, *failure):
        try:
            if self.proc.poll() is None:
                if failure[0] is None:
                    self.send(cmd="quit")
                self.proc.stdin.close()
                self.proc.wait(timeout=30)
        except (OSError, ValueError, subprocess.TimeoutExpired):
            self.proc.kill()
            self.proc.wait()
        finally:
            shutil.rmtree(self.dir, ignore_errors=True)

    def send(self, **command):
        self.proc.stdin.write(json.dumps(command) + "\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            raise SystemExit(f"the app ended while answering {command}")
        return json.loads(line)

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

    def go(self, button, page):
        """Presses `button` until `page` has come: an ad that comes up in the frame of the press
        takes the press, as it would take a finger's."""
        for _ in range(3):
            self.tap(button)
            for _ in range(20):
                if self.page() == page:
                    self.send(cmd="wait", seconds=0.5)
                    return
                self.dismiss_ads()
                self.send(cmd="wait", seconds=0.25)
        raise WrongPage(f"{button} did not lead to page {page} (still {self.page()})")

    def tap_if_there(self, name, settle=1.0):
        if self.exists(name):
            self.tap(name, settle)

    def shot(self, name, page, showing=None):
        """Photographs `page` (with the pop-up `showing` on it) after checking that it is what the
        app shows."""
        # A page change waits while a full-screen ad holds the time; closing it lets the page come.
        for _ in range(40):
            if self.page() == page:
                break
            self.dismiss_ads()
            self.send(cmd="wait", seconds=0.25)
        current = self.page()
        if current != page:
            raise WrongPage(f"{name}: the app shows page {current}, not {page}")
        covering = [o for o in OVERLAYS if self.exists(o)]
        if covering:
            raise WrongPage(f"{name}: {', '.join(covering)} covers the page")
        if showing and not self.exists(showing):
            raise WrongPage(f"{name}: {showing} is not on page {page}")
        self.capture(name)

    def capture(self, name):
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

    def wait_for_list_ads(self, count, seconds=30):
        """Waits until the list shows `count` native ads: each shows once the network fills it."""
        for _ in range(int(seconds * 4)):
            listing = self.send(cmd="find", name="AddonsList").get("object", {})
            if sum(child["name"] == "NativeAdView" for child in listing.get("children", [])) >= count:
                return
            self.dismiss_ads()
            self.send(cmd="wait", seconds=0.25)
        raise SystemExit(f"the list did not show {count} native ads")

    def wait_for_page(self, page, seconds=30):
        for _ in range(int(seconds * 4)):
            if self.page() == page:
                return
            self.dismiss_ads()
            self.send(cmd="wait", seconds=0.25)
        raise SystemExit(f"page {page} did not come (still {self.page()})")



def walk(app, locale, extras=False):
    """Every page and pop-up of the app in `locale`, each checked and captured with app.shot.
    `extras` adds the looks the README does not picture (the share sheet)."""
    # The pictures must not depend on this machine's network; and the consent form would cover
    # the start page: this run asks for none.
    app.send(cmd="network", reachable=True)
    app.send(cmd="ads", action="consent", required=False)
    app.send(cmd="wait", seconds=1)
    app.shot("StartLoading", "StartLoading")
    app.wait_for_page("StartMenu")
    app.send(cmd="wait", seconds=1)
    app.dismiss_ads()
    app.shot("StartMenu", "StartMenu")
    app.tap("AddonsButton")
    app.dismiss_ads()
    app.send(cmd="wait", seconds=1)
    # Every ad of the list filled (the pool fills the last-placed view first), so the first
    # screen shows its two.
    app.wait_for_list_ads(4)
    app.shot("Addons", "Addons")
    app.dismiss_ads()
    app.tap_first_entry()
    app.shot("ChoosenAddonPopUp", "Addons", showing="ChoosenAddonPopUp")
    app.tap("ConfirmButton")
    app.dismiss_ads()
    app.send(cmd="wait", seconds=1)
    app.shot("AddonInfo", "AddonInfo")
    app.tap("MoreInfoButton")
    app.shot("AddonMoreInfo", "AddonMoreInfo")
    app.tap("InstallButton")
    app.shot("ContinueToInstallPopUp", "AddonMoreInfo", showing="ContinueToInstallPopUp")
    app.tap("ConfirmButton")
    app.dismiss_ads()
    app.send(cmd="wait", seconds=0.5)
    app.shot("AddonInstaller", "AddonInstaller", showing="DownloadingText")
    # The copy runs on a worker thread in real time; the app's clock only moves when told.
    deadline = time.monotonic() + 60
    while not app.exists("InstalledText") and time.monotonic() < deadline:
        app.dismiss_ads()
        app.send(cmd="wait", seconds=0.1)
    app.send(cmd="wait", seconds=0.5)
    app.shot("AddonInstalled", "AddonInstaller", showing="InstalledText")
    app.tap("BackToMenuButton")
    app.wait_for_page("StartMenu")
    app.send(cmd="wait", seconds=1)
    # The back key also asks for an interstitial; the exit pop-up waits under it.
    app.send(cmd="key", key="back")
    app.send(cmd="wait", seconds=1)
    app.dismiss_ads()
    app.send(cmd="wait", seconds=0.5)
    if not app.exists("ExitPopUp"):
        # The interstitial took the press; the back key now reaches the page.
        app.send(cmd="key", key="back")
        app.send(cmd="wait", seconds=1)
    app.shot("ExitPopUp", "StartMenu", showing="ExitPopUp")
    app.tap("CloseButton")
    app.go("SettingsButton", "Settings")
    app.shot("Settings", "Settings")
    app.tap("LanguageButton")
    app.shot("LanguagePopUp", "Settings", showing="LanguagePopUp")
    app.tap("CloseButton")
    if extras:
        app.tap("ShareButton")
        app.capture("ShareSheet")
        app.tap("ShareSheetCloseButton")
    app.go("PolicyButton", "Politics")
    app.shot("Politics", "Politics")
    app.dismiss_ads()
    app.send(cmd="key", key="back")
    # The way back may bring an interstitial; the settings page comes once it is closed, and
    # takes presses again when its slide is over.
    app.wait_for_page("Settings")
    app.send(cmd="wait", seconds=1)
    app.go("InstructionButton", "Instruction")
    app.shot("Instruction", "Instruction")


def walk_offline(app):
    app.send(cmd="ads", action="consent", required=False)
    app.send(cmd="wait", seconds=1.5)
    app.shot("NoConnection", "NoConnection")


def main():
    if not os.path.exists(BINARY):
        raise SystemExit(f"{BINARY} is missing: build the release preset first")
    os.makedirs(OUT, exist_ok=True)
    locale = sys.argv[1] if len(sys.argv) > 1 else "en"
    with App("--locale", locale) as app:
        walk(app, locale)
    with App("--offline", "--locale", locale) as offline:
        walk_offline(offline)


if __name__ == "__main__":
    main()
