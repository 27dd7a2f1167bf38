"""Short signals. They keep to the pentatonic scale of C, so they fit any bar of either tune."""

from dsp import add, curve, fade, harmonics, room, silence
from instruments import bass, marimba, music_box, pitch, ukulele, woodblock


def run(track, instrument, notes, gap, start=0, weight=1):
    """Plays notes one after another, `gap` seconds apart."""
    for n, note in enumerate(notes.split()):
        add(track, start + n * gap, weight * instrument(pitch(note), 1.2))


def chime(rng, notes, gap):
    track = silence(2.6)
    run(track, music_box, notes, gap)
    run(track, marimba, notes, gap, weight=0.6)
    return fade(room(rng, track, 0.6, wet=0.15)[: len(track) // 2], fall=0.8)


def glide(seconds, points, weights):
    """A tone that slides through (time, note) points and dies away."""
    hertz = curve(seconds, [(at, pitch(note)) for at, note in points])
    return fade(harmonics(hertz, weights), rise=0.006, fall=0.7 * seconds)


def click(_rng):
    """A wooden bead with a little pop in it."""
    track = woodblock(pitch("C6"))
    add(track, 0, 0.6 * glide(0.06, [(0, "G4"), (0.05, "G5")], [1]))
    return track


def task1(rng):
    return chime(rng, "C6 E6 G6", 0.07)


def task2(rng):
    return chime(rng, "G5 C6 E6 C7", 0.06)


def task3(rng):
    return chime(rng, "E6 D6 G6 A6 C7", 0.05)


def catch_good(_rng):
    """A plop into the bucket, and two notes up."""
    track = silence(2)
    add(track, 0, glide(0.1, [(0, "C4"), (0.09, "C5")], [1, 0.3]))
    run(track, music_box, "G6 C7", 0.08, start=0.06, weight=0.6)
    return fade(track[: len(track) // 2], fall=0.6)


def catch_wrong(_rng):
    """A friendly "uh-oh", never a buzzer."""
    hum = [1, 0.6, 0.35, 0.12, 0.05]
    track = silence(0.6)
    add(track, 0, glide(0.17, [(0, "E4"), (0.04, "G4")], hum))
    add(track, 0.2, glide(0.38, [(0, "E4"), (0.12, "E4"), (0.38, "C4")], hum))
    return track


def splash(rng):
    """Three knocks, a run up the marimba and a chord to land on."""
    track = silence(3.6)
    for at in (0.05, 0.25, 0.45):
        add(track, at, woodblock(pitch("G5")))
    run(track, marimba, "G4 C5 E5 G5 A5 C6", 0.085, start=0.7, weight=0.7)
    run(track, bass, "C3", 0, start=1.125, weight=0.7)
    run(track, ukulele, "G3 C4 E4 G4", 0.015, start=1.125, weight=0.35)
    run(track, music_box, "E6 G6 C7", 0.1, start=1.3, weight=0.35)
    return fade(room(rng, track, 0.9, wet=0.18)[: len(track) * 3 // 4], fall=0.7)
