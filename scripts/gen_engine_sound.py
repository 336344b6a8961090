#!/usr/bin/env python3
"""Writes assets/sounds/engine.wav: a one-second engine hum that loops without a click (every
partial completes whole cycles in the second), 16-bit mono at 22050 Hz."""
import math
import os
import struct
import wave

RATE = 22050
BASE = 55  # Hz; whole cycles per second, so the loop joins seamlessly
PARTIALS = [(1, 0.55), (2, 0.25), (3, 0.12), (4, 0.06), (6, 0.03)]


def main():
    out = os.path.join(os.path.dirname(__file__), "..", "assets", "sounds", "engine.wav")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    frames = bytearray()
    for i in range(RATE):
        t = i / RATE
        # A firing rhythm of 11 pulses a second rides on the hum.
        pulse = 0.75 + 0.25 * math.cos(2 * math.pi * 11 * t)
        v = sum(a * math.sin(2 * math.pi * BASE * k * t) for k, a in PARTIALS) * pulse
        frames += struct.pack("<h", int(max(-1.0, min(1.0, v * 0.8)) * 32767))
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


if __name__ == "__main__":
    main()
