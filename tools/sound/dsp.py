"""Signals and filters. A signal is a numpy array of mono samples.

Everything here treats a signal as a ring: what runs over its end comes back in at its start. So a
loop has no seam by construction, and a one-shot only has to leave room for its tail.
"""

import numpy as np
from scipy import signal

RATE = 44100
TAU = 2 * np.pi


def samples(seconds):
    return round(seconds * RATE)


def clock(seconds):
    """The time of each sample."""
    return np.arange(samples(seconds)) / RATE


def silence(seconds):
    return np.zeros(samples(seconds))


def noise(rng, seconds):
    return rng.standard_normal(samples(seconds))


def rms(x):
    return np.sqrt(np.mean(x**2))


def unit(x):
    """Scales to an RMS of 1, so that the weights in a mix mean what they say."""
    return x / rms(x)


def wobble(rng, seconds, hertz):
    """A smooth random drift round zero, no faster than `hertz`."""
    drift = lowpass(noise(rng, seconds), hertz, order=4)
    return unit(drift - drift.mean())


def curve(seconds, points):
    """Straight lines through (time, value) points."""
    times, values = zip(*points)
    return np.interp(clock(seconds), times, values)


def fade(x, rise=0.002, fall=0.02):
    """Eases both ends to zero."""
    t = np.arange(len(x)) / RATE
    ramp = np.minimum(t / rise, 1) * np.minimum(t[::-1] / fall, 1)
    return x * np.sin(ramp * np.pi / 2) ** 2


def add(track, at, x):
    """Mixes `x` into `track` at a time in seconds."""
    np.add.at(track, (samples(at) + np.arange(len(x))) % len(track), x)


def turns(hertz):
    """Counts the cycles of a changing frequency, stretched a hair to end on a whole one."""
    count = np.cumsum(hertz) / RATE
    return count * round(count[-1]) / count[-1]


def harmonics(hertz, weights):
    """A tone of changing pitch, from the weights of its harmonics."""
    phase = TAU * turns(hertz)
    return sum(w * np.sin(n * phase) for n, w in enumerate(weights, 1))


def pulses(rng, hertz, unevenness):
    """One impulse to a cycle: a tooth that bites, a cylinder that fires."""
    count = turns(hertz)
    places = np.interp(np.arange(round(count[-1])) + 0.5, count, np.arange(len(count)))
    sizes = 1 + unevenness * rng.standard_normal(len(places))
    whole, part = places.astype(int), places % 1
    train = np.zeros(len(count))
    np.add.at(train, whole, sizes * (1 - part))
    np.add.at(train, (whole + 1) % len(train), sizes * part)
    return train


def grains(rng, seconds, per_second):
    """Impulses at random times: grit, splinters, leaves. The density may be a curve."""
    return noise(rng, seconds) * (rng.random(samples(seconds)) < per_second / RATE)


def modes(seconds, partials):
    """A struck body, from the (frequency, weight, decay time) of each way in which it rings."""
    t = clock(seconds)
    return fade(sum(w * np.sin(TAU * f * t) * np.exp(-t / decay) for f, w, decay in partials))


def convolve(x, response):
    return np.fft.irfft(np.fft.rfft(x) * np.fft.rfft(response, len(x)), len(x))


def smear(x, seconds):
    """Gives every impulse a tail that dies away."""
    return convolve(x, np.exp(-clock(6 * seconds) / seconds))


def _filter(x, response):
    hertz = np.fft.rfftfreq(len(x), 1 / RATE)
    return np.fft.irfft(np.fft.rfft(x) * response(hertz), len(x))


def _butterworth(x, order, edges, kind):
    b, a = signal.butter(order, edges, kind, analog=True)
    return _filter(x, lambda hertz: signal.freqs(b, a, hertz)[1])


def lowpass(x, hertz, order=2):
    return _butterworth(x, order, hertz, "lowpass")


def highpass(x, hertz, order=2):
    return _butterworth(x, order, hertz, "highpass")


def band(x, low, high):
    return _butterworth(x, 2, [low, high], "bandpass")


def resonate(x, peaks):
    """Passes `x` through a body that has these (frequency, Q, weight) resonances."""

    def response(hertz):
        s = 1j * hertz
        return sum(w * (s * f / q) / (s**2 + s * f / q + f**2) for f, q, w in peaks)

    return _filter(x, response)


def soften(x, crest):
    """Rounds off the peaks that stand more than `crest` times above the RMS."""
    return np.tanh(unit(x) / crest)


def room(rng, x, seconds, wet):
    """Adds the echo of a wooden room, which dies away in `seconds`."""
    t = clock(seconds)
    tail = fade(band(noise(rng, seconds), 200, 4000) * np.exp(-7 * t / seconds), rise=0.02)
    return x + wet * convolve(x, tail / np.linalg.norm(tail))
