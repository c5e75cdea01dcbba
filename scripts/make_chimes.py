#!/usr/bin/env python3
"""Writes the focus timer's two chimes as small WAV files (mono, 16-bit, 22.05 kHz).

"Glass" (end of a work phase) is a bright struck-glass tone; "Ping" (end of a break) a short,
softer bell. Each is a few decaying partials with a gentle attack, so neither clicks.
Run from the project root: python3 scripts/make_chimes.py
"""
import math
import struct
import wave

RATE = 22050


def bell(path, seconds, partials, attack=0.004, level=0.55):
    """partials: (frequency Hz, relative amplitude, decay time constant s)."""
    frames = int(seconds * RATE)
    peak = sum(a for _, a, _ in partials)
    samples = []
    for i in range(frames):
        t = i / RATE
        onset = min(1.0, t / attack)
        # A short fade at the very end so the tail never stops on a step.
        tail = min(1.0, (seconds - t) / 0.05)
        v = sum(a * math.exp(-t / tau) * math.sin(2 * math.pi * f * t) for f, a, tau in partials)
        samples.append(int(32767 * level * onset * tail * v / peak))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", s) for s in samples))


# Inharmonic partials of a struck glass, fundamental E6.
bell("resources/sounds/Glass.wav", 1.4,
     [(1318.5, 1.0, 0.45), (1318.5 * 2.32, 0.35, 0.22), (1318.5 * 4.25, 0.12, 0.10),
      (1321.0, 0.5, 0.45)])
# A small bell, A5, brief.
bell("resources/sounds/Ping.wav", 0.8,
     [(880.0, 1.0, 0.22), (880.0 * 2.0, 0.25, 0.12), (880.0 * 3.01, 0.08, 0.06)])
