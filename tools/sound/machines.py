"""Tools and machines. Each is something that strikes (teeth, pistons, grit) and a body that rings.

All but the falling tree are loops.
"""

import numpy as np

from dsp import (
    TAU,
    add,
    band,
    clock,
    curve,
    fade,
    grains,
    harmonics,
    lowpass,
    modes,
    noise,
    pulses,
    resonate,
    room,
    silence,
    smear,
    soften,
    turns,
    unit,
    wobble,
)

# Resonances as (frequency, Q, weight).
PLANK = [(210, 5, 0.7), (440, 6, 1), (790, 7, 0.8), (1350, 7, 0.6), (2200, 6, 0.35)]
TRUNK = [(180, 6, 0.8), (390, 9, 1), (720, 12, 0.8), (1240, 10, 0.4)]
SAW_STEEL = [(1870, 45, 1), (2790, 55, 0.7), (3960, 60, 0.4)]
SMALL_EXHAUST = [(260, 3, 1), (620, 4, 0.9), (1250, 4, 0.6), (2400, 4, 0.3)]
BIG_EXHAUST = [(95, 4, 1), (205, 5, 1), (410, 4, 0.5), (760, 3, 0.15)]

# On screen the hammer lies on the nail at the start of each swing, and bounces up from there.
HAMMER_SWING = 0.55
HAMMER_LANDS = 0.01


def mix(*layers):
    """Sums (weight, signal) layers, each brought to the same strength first."""
    return sum(weight * unit(layer) for weight, layer in layers)


def mellow(x):
    """Takes off the edge that makes real tools frightening."""
    return lowpass(soften(x, 3), 5000, order=3)


def strokes(seconds, pushes):
    """The speed of a hand that makes (start, length, top speed) strokes."""
    speed = silence(seconds)
    for start, length, top in pushes:
        add(speed, start, top * np.sin(np.pi * clock(length) / length))
    return speed


def puffs(rng, strikes, seconds, low, high):
    """A short burst of noise at each strike."""
    return smear(strikes, seconds) * band(rng.standard_normal(len(strikes)), low, high)


def chainsaw(rng):
    """A two-stroke engine that revs, sinks as the chain bites, and picks up again."""
    length = 3
    throttle = [(0, 98), (0.3, 148), (0.7, 152), (1.1, 124), (2.3, 130), (2.7, 150), (3, 98)]
    revs = lowpass(curve(length, throttle), 6) + 1.5 * wobble(rng, length, 14)
    bite = curve(length, [(0, 0.2), (0.7, 0.3), (1.1, 1), (2.3, 1), (2.7, 0.3), (3, 0.2)])
    firing = pulses(rng, revs, 0.2) * revs
    chain = resonate(pulses(rng, 4.5 * revs, 0.7), PLANK) * bite
    rasp = puffs(rng, firing, 0.002, 1200, 4000) * bite
    return mellow(mix((1, resonate(firing, SMALL_EXHAUST)), (0.35, chain), (0.35, rasp)))


def truck_engine(rng):
    """A slow diesel. One cylinder of the four is stronger, which makes it chug."""
    length = 3
    rate = 28 + 0.5 * wobble(rng, length, 1.5)
    firing = pulses(rng, rate, 0.1) * (1 + 0.4 * np.cos(TAU * turns(rate / 4)))
    exhaust = resonate(smear(firing, 0.001), BIG_EXHAUST)
    breath = puffs(rng, firing, 0.009, 200, 900)
    tappets = puffs(rng, firing, 0.002, 1400, 3000)
    return mellow(mix((1, exhaust), (0.5, breath), (0.13, tappets)))


def belt(rng):
    """A humming motor, rumbling rollers and the clickety-clack of slats."""
    length = 2.4
    motor = harmonics(98 + 0.3 * wobble(rng, length, 3), [0.6, 1, 0.5, 0.4, 0.1, 0.15])
    rollers = band(noise(rng, length), 150, 800) * (1 + 0.4 * np.sin(TAU * 10 * clock(length)))
    slats = silence(length)
    for at in np.arange(0.1, length, 0.3):
        for late, f, weight in [(0, 620, 1), (0.09, 470, 0.7)]:
            f *= rng.uniform(0.97, 1.03)
            clack = modes(0.12, [(f, 1, 0.014), (2.3 * f, 0.6, 0.008), (4.1 * f, 0.3, 0.004)])
            add(slats, at + late, weight * clack)
    return mellow(mix((0.6, motor), (0.6, rollers), (0.7, slats)))


def circular_saw(rng, length, teeth, load):
    """A motor and a blade that passes `teeth` teeth a second. A load of 0 spins it in the air."""
    rate = teeth * (1 - 0.16 * load) * (1 + (0.001 + 0.006 * load) * wobble(rng, length, 7))
    motor = harmonics(rate / 6, [0.7, 1, 0.6, 0.45, 0.25, 0.1, 0.15])
    whine = harmonics(rate, [1, 0.45, 0.25, 0.1])
    air = band(noise(rng, length), 600, 3000) * (1 + 0.3 * np.sin(TAU * turns(rate / 24)))
    free = mix((0.7, motor), (0.4, whine), (0.3, air))

    bites = pulses(rng, rate, 0.55)
    chips = puffs(rng, bites, 0.0006, 1500, 4500)
    cutting = mix((1, resonate(bites, PLANK)), (0.45, resonate(bites, SAW_STEEL)), (0.6, chips))
    return mellow(free + 1.1 * load * cutting)


def sawmill(rng):
    """The big blade, labouring through a log."""
    length = 3
    return circular_saw(rng, length, 520, 0.75 - 0.25 * np.cos(TAU * clock(length) / length))


def cutter_idle(rng):
    return circular_saw(rng, 2, 880, 0)


def cutter_cut(rng):
    length = 2
    return circular_saw(rng, length, 880, 0.85 - 0.15 * np.cos(TAU * clock(length)))


def handsaw(rng):
    """The push cuts, low and rough; the pull only skates back over the teeth."""
    length = 2
    push = strokes(length, [(0, 0.37, 1), (0.67, 0.36, 0.92), (1.33, 0.37, 0.97)])
    pull = strokes(length, [(0.39, 0.26, 1), (1.05, 0.26, 0.95), (1.72, 0.26, 1.05)])
    teeth = pulses(rng, 40 + 170 * push + 260 * pull, 0.35)
    cut = mix((1, resonate(teeth, PLANK)), (0.8, puffs(rng, teeth, 0.002, 700, 3000))) * push
    skate = mix((0.5, resonate(teeth, PLANK)), (1, puffs(rng, teeth, 0.002, 1600, 4800))) * pull
    blade = resonate(teeth * (push + pull), SAW_STEEL)
    return mellow(mix((1, cut), (0.5, skate), (0.18, blade)))


def screwdriver(rng):
    """The screw creaks into the wood, then the ratchet clicks back."""
    length = 1.5
    twist = strokes(length, [(0, 0.28, 1), (0.5, 0.28, 0.9), (1, 0.28, 1.1)])
    slips = pulses(rng, 90 + 260 * twist + 10 * wobble(rng, length, 30), 0.2) * twist
    creak = resonate(slips, [(680, 9, 0.7), (1150, 12, 1), (1900, 12, 0.5)])
    ratchet = silence(length)
    for turn in (0, 0.5, 1):
        for tooth in range(4):
            tick = modes(0.05, [(1500, 0.6, 0.005), (2650, 1, 0.004), (3900, 0.6, 0.003)])
            add(ratchet, turn + 0.31 + 0.04 * tooth, tick * rng.uniform(0.7, 1))
    return mellow(mix((1, creak), (0.55, ratchet)))


def hammer(rng):
    """One blow to a swing: the nail pings, the plank knocks and the bench thuds."""
    nail = [(2350, 0.4, 0.018), (3720, 0.25, 0.012)]
    plank = [(430, 1, 0.028), (760, 0.8, 0.018), (1290, 0.6, 0.011)]
    bench = [(170, 0.6, 0.035)]
    blow = modes(0.25, nail + plank + bench)
    add(blow, 0, 1.2 * fade(band(noise(rng, 0.014), 700, 4500), rise=0.001, fall=0.012))
    swing = silence(HAMMER_SWING)
    add(swing, HAMMER_LANDS, lowpass(np.tanh(1.5 * blow), 5000))
    return room(rng, swing, 0.3, wet=0.2)


def rub(rng):
    """Grit over wood, brighter one way than the other. It is soft enough to pass for a brush."""
    length = 1.8
    forth = strokes(length, [(0, 0.3, 1), (0.6, 0.3, 0.85), (1.2, 0.3, 0.95)])
    back = strokes(length, [(0.3, 0.3, 0.9), (0.9, 0.3, 1), (1.5, 0.3, 0.85)])
    grit = grains(rng, length, 1500 + 7000 * (forth + back))
    board = resonate(grit, PLANK) * (forth + back)
    hiss = band(grit, 2000, 6000) * forth + band(grit, 1200, 3600) * back
    return mellow(mix((1, hiss), (0.3, board)))


def tree_fall(rng):
    """The trunk creaks and splinters, the crown rushes down and lands with a soft thump."""
    length, landing = 2, 0.7
    strain = curve(length, [(0, 0.3), (0.1, 1), (0.4, 0.9), (0.62, 0)])
    slips = pulses(rng, curve(length, [(0, 28), (0.25, 85), (0.6, 45)]), 0.25)
    creak = resonate(slips * strain, TRUNK)
    splinters = resonate(smear(grains(rng, length, 60 * strain), 0.0003), PLANK + SAW_STEEL[:1])
    rush = curve(length, [(0.2, 0), (landing, 1), (landing + 0.25, 0.55), (1.8, 0)]) ** 2
    leaves = band(grains(rng, length, 5000 * rush), 1200, 5000) * rush
    thump = silence(length)
    for late, weight in [(0, 1), (0.24, 0.4)]:
        ground = modes(0.7, [(72, 1, 0.12), (128, 0.9, 0.09), (215, 0.8, 0.06), (390, 0.5, 0.04)])
        add(thump, landing + late, weight * ground)
    whole = mix((0.8, creak), (0.25, splinters), (0.5, leaves), (0.9, thump))
    return fade(room(rng, lowpass(soften(whole, 6), 5000), 0.5, wet=0.15), fall=0.3)
