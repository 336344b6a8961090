#!/usr/bin/env python3
"""Writes the app's button click sounds into assets/sounds/clicks/: a few short clicks, each a decaying
tone with a soft attack, as 16-bit mono WAV (standard library only, the same bytes every run)."""
import argparse
import math
import struct
import wave
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
RATE = 44100

# name, pitch in Hz, length in seconds, decay time in seconds
CLICKS = [
    ("click1", 1800, 0.045, 0.008),
    ("click2", 1400, 0.050, 0.010),
    ("click3", 2200, 0.040, 0.007),
]


def samples(pitch, length, decay):
    count = int(RATE * length)
    out = []
    for i in range(count):
        t = i / RATE
        attack = min(1.0, t / 0.001)
        # A tone with a little of its octave, so the click sounds like a tap rather than a beep.
        tone = math.sin(2 * math.pi * pitch * t) + 0.35 * math.sin(2 * math.pi * pitch * 2 * t)
        out.append(int(max(-1.0, min(1.0, 0.55 * attack * math.exp(-t / decay) * tone)) * 32767))
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", type=Path, default=ROOT / "assets")
    folder = parser.parse_args().assets / "sounds" / "clicks"
    folder.mkdir(parents=True, exist_ok=True)
    for name, pitch, length, decay in CLICKS:
        with wave.open(str(folder / f"{name}.wav"), "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            out.writeframes(b"".join(struct.pack("<h", s) for s in samples(pitch, length, decay)))
    print(f"wrote {len(CLICKS)} clicks to {folder}")


if __name__ == "__main__":
    main()
