"""How loud each kind of clip is, and how that is measured."""

from typing import NamedTuple

import numpy as np
from scipy.ndimage import uniform_filter1d

from dsp import highpass, rms, samples


class Level(NamedTuple):
    loudness: float  # in dB, as `loudness` measures it
    ceiling: float  # the highest sample, where 1 is full scale


# The ceilings add up to less than 1, so one clip of each kind can sound at once without clipping.
VOICE = Level(-16, 0.42)
CHIME = Level(-23, 0.19)
TOOL = Level(-24, 0.22)
MUSIC = Level(-29, 0.14)


def decibels(ratio):
    return 20 * np.log10(max(ratio, 1e-6))


def peak(x):
    return abs(x).max()


def loudness(x):
    """The loudest 0.4 s, weighted like an ear: less bass, more treble."""
    heard = highpass(x, 100) + 0.6 * highpass(x, 1500, order=1)
    power = uniform_filter1d(heard**2, samples(0.4), mode="constant")
    return decibels(np.sqrt(power.max()))


def bring_to(x, level, trim):
    """As loud as the level asks, plus `trim` dB, unless the ceiling comes first."""
    wanted = 10 ** ((level.loudness + trim - loudness(x)) / 20)
    # Encoding moves the peaks a little.
    allowed = 0.9 * level.ceiling / peak(x)
    return x * min(wanted, allowed)


def seam(x):
    """The jump from the last sample to the first, in ordinary steps of the 10 ms around it.

    Up to about 3 it is lost among its neighbours.
    """
    around = np.concatenate([x[-samples(0.005) :], x[: samples(0.005)]])
    quietest_step = 1e-3
    return abs(x[0] - x[-1]) / max(rms(np.diff(around)), quietest_step)
