"""A virtual X screen (Xvfb) for the benchmarks that draw in a real window."""

import contextlib
import os
import subprocess
import time


@contextlib.contextmanager
def virtual_screen():
    """The display name of a fresh 1920 x 2000 virtual screen while the block runs."""
    display = next(f":{n}" for n in range(80, 100) if not os.path.exists(f"/tmp/.X{n}-lock"))
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1920x2000x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{display[1:]}"):
                break
            time.sleep(0.05)
        yield display
    finally:
        xvfb.terminate()
        xvfb.wait()
