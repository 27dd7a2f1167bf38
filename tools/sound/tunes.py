"""The two tunes, both in C major like the chimes.

A bar is its chords (one, or one to each half) and eight quavers of melody, where "-" holds the
note before and "." is a rest.
"""

import re

import numpy as np

from dsp import add, room, silence
from instruments import bass, marimba, music_box, ocarina, pitch, shaker, ukulele, woodblock

# Each chord's root and fifth for the bass, and its four ukulele strings.
CHORDS = {
    "C": ("C3 G2", "G3 C4 E4 G4"),
    "Dm": ("D3 A2", "A3 D4 F4 A4"),
    "D7": ("D3 A2", "A3 C4 F#4 A4"),
    "Em": ("E3 B2", "G3 B3 E4 G4"),
    "F": ("F2 C3", "A3 C4 F4 A4"),
    "G": ("G2 D3", "G3 B3 D4 G4"),
    "G7": ("G2 D3", "G3 B3 D4 F4"),
    "Am": ("A2 E3", "A3 C4 E4 A4"),
}

MENU_A = """
    C     | G4 C5 E5 G5 -  E5 G5 -
    F  C  | A5 -  F5 A5 G5 -  -  .
    Dm C  | F5 -  D5 F5 E5 -  C5 E5
    G     | D5 D5 E5 D5 G4 -  .  .
    C     | G4 C5 E5 G5 -  E5 G5 -
    F  C  | A5 -  C6 A5 G5 -  E5 -
    Dm G7 | F5 E5 D5 F5 B4 -  D5 -
    C     | C5 -  E5 -  C5 -  .  .
"""
MENU_B = """
    F     | A5 -  -  G5 F5 -  A5 -
    C     | G5 -  -  F5 E5 -  G5 -
    Dm G7 | F5 F5 E5 D5 G5 -  F5 -
    C     | E5 -  E5 F5 G5 -  .  .
    F     | A5 -  -  B5 C6 -  A5 -
    C  Am | G5 -  E5 G5 A5 -  E5 -
    Dm G7 | F5 -  A5 F5 D5 -  B4 D5
    C     | C5 -  -  -  .  .  .  .
"""

WORKSHOP_THEME = """
    C     | E5 -  G5 -  E5 D5 C5 -
    Am    | A4 C5 -  E5 -  -  .  .
    F     | F5 -  A5 -  F5 E5 D5 C5
    G     | D5 -  -  G4 -  -  .  .
    C     | E5 -  G5 -  E5 D5 C5 -
    Am Em | A4 C5 -  E5 G5 -  E5 -
"""
WORKSHOP_QUESTION = """
    F  C  | A5 -  F5 A5 G5 -  E5 C5
    G     | D5 -  -  -  .  G4 B4 D5
"""
WORKSHOP_ANSWER = """
    Dm G7 | F5 E5 D5 A4 B4 -  D5 -
    C     | C5 -  -  -  .  .  .  .
"""
WORKSHOP_BRIDGE = """
    F     | A5 -  -  -  C6 -  A5 -
    Em    | G5 -  -  -  E5 -  -  .
    Dm    | F5 -  -  E5 D5 -  F5 -
    Am    | E5 -  -  -  -  -  .  .
    F     | A5 -  -  -  C6 -  A5 -
    Em Am | B5 -  G5 -  A5 -  E5 -
    D7    | F#5 - -  -  A5 -  D5 -
    G  G7 | G5 -  -  -  F5 -  D5 -
"""

# Who carries the melody: (instrument, weight, frequency ratio).
SOLO = [(marimba, 1, 1)]
DUET = [(marimba, 0.85, 1), (music_box, 0.25, 2)]
PIPE = [(ocarina, 0.8, 1)]

# How much of a quaver the off-beats come late.
SWING = 0.16


class Bar:
    """One bar of a track, on which notes are placed by quaver."""

    def __init__(self, rng, track, start, quaver, line):
        self.rng, self.track, self.start, self.quaver = rng, track, start, quaver
        chords, self.melody = line.split("|")
        self.chords = chords.split()

    def play(self, step, sound, weight, late=0):
        """No player hits two notes quite alike."""
        at = self.start + (step + SWING * (step % 2)) * self.quaver + late
        add(self.track, at, sound * weight * self.rng.uniform(0.9, 1))

    def chord(self, step):
        """The bass notes and the strings of the chord at a step."""
        name = self.chords[step * len(self.chords) // 8]
        return [[pitch(note) for note in part.split()] for part in CHORDS[name]]


def sing(bar, players):
    for note in re.finditer(r"([A-G]#?\d)((?:\s+-)*)", bar.melody):
        step = len(bar.melody[: note.start()].split())
        length = (1 + note[2].count("-")) * bar.quaver
        accent = 0.8 if step % 2 else 1
        for instrument, weight, ratio in players:
            bar.play(step, instrument(pitch(note[1]) * ratio, length), weight * accent)


def walk(bar):
    """Root and fifth, or the new root where the chord changes in mid-bar."""
    for step in (0, 4):
        root, fifth = bar.chord(step)[0]
        note = fifth if step and len(bar.chords) == 1 else root
        bar.play(step, bass(note, 2.8 * bar.quaver), 0.8)


def strum(bar):
    """Down on the back beats, and lightly up after them."""
    for step, weight, direction in [(2, 0.22, 1), (3, 0.1, -1), (6, 0.22, 1), (7, 0.1, -1)]:
        for n, string in enumerate(bar.chord(step)[1][::direction]):
            bar.play(step, ukulele(string, 0.8 * bar.quaver), weight, late=0.009 * n)


def pick(bar):
    """Broken chords, which ring on to the end of each half bar."""
    for step, string in enumerate([0, 1, 2, 3, 1, 2, 3, 2]):
        length = (4 - step % 4) * bar.quaver
        bar.play(step, ukulele(bar.chord(step)[1][string], length), 0.33)


def shake(bar):
    for step in range(8):
        bar.play(step, shaker(bar.rng), 0.03 if step % 2 else 0.05)


def knock(bar):
    """Someone taps with a little hammer wherever the melody ends a bar with a rest."""
    if bar.melody.split()[-2:] == [".", "."]:
        bar.play(6, woodblock(pitch("G5")), 0.35)
        bar.play(7, woodblock(pitch("C6")), 0.28)


def perform(rng, tempo, sections):
    """Plays sections of (score, melody players, accompaniments) as one loop."""
    bars = [
        (line, players, backing)
        for score, players, backing in sections
        for line in score.splitlines()
        if line.strip()
    ]
    quaver = 30 / tempo
    track = silence(len(bars) * 8 * quaver)
    for n, (line, players, backing) in enumerate(bars):
        bar = Bar(rng, track, n * 8 * quaver, quaver, line)
        sing(bar, players)
        for accompany in backing:
            accompany(bar)
    # The loop point lies just before the first beat, where the music is quietest.
    return np.roll(room(rng, track, 1.3, wet=0.16), 1024)


def menu_tune(rng):
    sections = [
        (MENU_A, SOLO, [walk, strum, shake, knock]),
        (MENU_B, DUET, [walk, strum, shake, knock]),
    ]
    return perform(rng, 112, sections)


def workshop_tune(rng):
    sections = [
        (WORKSHOP_THEME + WORKSHOP_QUESTION, SOLO, [walk, strum]),
        (WORKSHOP_THEME + WORKSHOP_ANSWER, SOLO, [walk, strum, shake, knock]),
        (WORKSHOP_BRIDGE, PIPE, [walk, pick]),
        (WORKSHOP_THEME + WORKSHOP_ANSWER, DUET, [walk, pick, shake, knock]),
    ]
    return perform(rng, 96, sections)
