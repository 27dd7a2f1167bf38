"""The band. A pitched instrument takes a frequency and the length of the note in seconds."""

import numpy as np

from dsp import TAU, band, clock, fade, harmonics, modes, noise

SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(note):
    """The frequency of a note such as "A4" or "F#5"."""
    semitone = SEMITONES[note[0]] + ("#" in note) + 12 * int(note[-1])
    return 440 * 2 ** ((semitone - 57) / 12)


def marimba(f, _length=0):
    """A wooden bar tuned 1 : 4 : 10, under a soft mallet. Low bars ring longer."""
    ring = 0.3 * (523 / f) ** 0.6
    bar = [(f, 1, ring), (4 * f, 0.25, ring / 5), (9.9 * f, 0.05, ring / 16)]
    mallet = [(310, 0.12, 0.008)]
    return modes(6 * ring, bar + mallet)


def music_box(f, _length=0):
    """A steel tine, with a twin a shade sharp that makes it shimmer."""
    tine = [(f, 0.8, 0.4), (2 * f, 0.12, 0.2), (5.4 * f, 0.07, 0.04)]
    twin = [(1.003 * f, 0.2, 0.5)]
    return modes(1.8, tine + twin)


def _string(f, length, ring, plucked_at, partials):
    """A plucked string, damped when the note ends. High partials die first."""
    shape = [
        (n * f, np.sin(np.pi * n * plucked_at) / n**1.4, ring / n**0.8)
        for n in range(1, partials + 1)
    ]
    return fade(modes(length + 0.08, shape), rise=0.004, fall=0.08)


def ukulele(f, length):
    return _string(f, length, ring=0.5, plucked_at=0.22, partials=12)


def bass(f, length):
    """Plucked near the bridge: a tablet's speaker plays only the overtones."""
    return _string(f, length, ring=0.6, plucked_at=0.16, partials=7)


def ocarina(f, length):
    """Nearly a sine. It scoops up to the note, and a long note grows a vibrato."""
    t = clock(length + 0.05)
    scoop = -0.015 * np.exp(-t / 0.03)
    vibrato = 0.005 * np.sin(TAU * 5.2 * t) * np.clip((t - 0.2) / 0.4, 0, 1)
    tone = harmonics(f * (1 + scoop + vibrato), [0.5, 0.07, 0.04, 0.01])
    return fade(tone * np.exp(-t / 2.5), rise=0.05, fall=0.12)


def woodblock(f):
    return modes(0.16, [(f, 1, 0.02), (1.58 * f, 0.4, 0.012), (2.7 * f, 0.2, 0.006)])


def shaker(rng):
    return fade(band(noise(rng, 0.09), 4000, 8000), rise=0.015, fall=0.07)
