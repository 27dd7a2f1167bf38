"""Speech: flite's `slt` voice, made younger and livelier."""

import subprocess
import tempfile
from pathlib import Path

import numpy as np

from dsp import RATE, fade, samples, silence, soften

PRAISE = [
    "Well done!",
    "Great job!",
    "Wonderful!",
    "You did it!",
    "Very good!",
    "Fantastic!",
    "Nice work!",
    "Amazing!",
    "That's perfect!",
]
ORDER = "Hello! Can you make this for me, please?"

# A praise starts together with a chime, and lets the chime's first notes pass.
LEAD_IN = 0.18

# Spoken slowly and with a wide melody; sox then speeds it up, which also shrinks the speaker.
MANNER = {"duration_stretch": 1.25, "int_f0_target_mean": 205, "int_f0_target_stddev": 38}
POLISH = f"gain -9 speed 1.1 rate {RATE} highpass 140 equalizer 3200 1q 5 treble 3"


def say(text):
    with tempfile.TemporaryDirectory() as folder:
        wav = Path(folder) / "speech.wav"
        manner = [word for key, value in MANNER.items() for word in ("--setf", f"{key}={value}")]
        subprocess.run(["flite", "-voice", "slt", *manner, "-t", text, "-o", wav], check=True)
        raw = subprocess.check_output(["sox", "-R", wav, "-t", "f64", "-", *POLISH.split()])
    speech = np.frombuffer(raw)
    audible = np.flatnonzero(abs(speech) > 0.01 * abs(speech).max())
    margin = samples(0.03)
    speech = speech[max(audible[0] - margin, 0) : audible[-1] + margin]
    return np.concatenate([silence(LEAD_IN), fade(soften(speech, 6), rise=0.01, fall=0.03)])
