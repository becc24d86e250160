#!/usr/bin/python3
"""Synthesises the game's sound effects into 16-bit PCM WAV files.

One voice for every effect, to go with the night-blue glass of the pictures:
soft bell-like tones (a sine with a little of its octave and twelfth) on the
notes of A minor pentatonic, short glassy clicks for the small moves, a dull
low thud for a lock. Every effect is brought to one loudness (the same RMS
over its sounding part) and kept under a common peak.

Run with Debian's python3 (python3-numpy):
    /usr/bin/python3 make_sounds.py [output folder]
The script is deterministic: the same script gives the same bytes.
"""

import os
import sys
import wave

import numpy as np

RATE = 22050
TARGET_RMS = 0.16
PEAK = 0.89

A4 = 440.0


def note(semitones):
    """The frequency of the note so many semitones from A4."""
    return A4 * 2.0 ** (semitones / 12.0)


def times(seconds):
    return np.arange(int(round(seconds * RATE))) / RATE


def envelope(t, attack, decay):
    """A quick linear rise, then an exponential fall with time constant decay."""
    rise = np.clip(t / attack, 0.0, 1.0) if attack > 0 else np.ones_like(t)
    return rise * np.exp(-t / decay)


def fade_out(signal, seconds=0.01):
    """Ends every effect on silence, so nothing clicks when it stops."""
    n = min(len(signal), int(seconds * RATE))
    if n:
        signal[-n:] *= np.linspace(1.0, 0.0, n)
    return signal


def bell(freq, seconds, decay, attack=0.003, brightness=0.35):
    t = times(seconds)
    tone = (np.sin(2 * np.pi * freq * t)
            + brightness * np.sin(2 * np.pi * 2 * freq * t)
            + 0.5 * brightness * np.sin(2 * np.pi * 3 * freq * t) * np.exp(-t / (decay * 0.4)))
    return tone * envelope(t, attack, decay)


def sweep(f0, f1, seconds, decay, attack=0.002):
    t = times(seconds)
    freq = f0 * (f1 / f0) ** (t / seconds)
    phase = 2 * np.pi * np.cumsum(freq) / RATE
    tone = np.sin(phase) + 0.25 * np.sin(2 * phase)
    return tone * envelope(t, attack, decay)


def click(freq, seconds, decay, rng):
    t = times(seconds)
    noise = rng.standard_normal(len(t))
    # A crude band-pass: the difference of two running means around freq.
    short = np.convolve(noise, np.ones(3) / 3, mode="same")
    tone = 0.6 * np.sin(2 * np.pi * freq * t) + 0.4 * short
    return tone * envelope(t, 0.0005, decay)


def at(total_seconds, *parts):
    """Mixes (start time, signal) pairs into one signal total_seconds long."""
    out = np.zeros(int(round(total_seconds * RATE)))
    for start, signal in parts:
        i = int(round(start * RATE))
        n = min(len(signal), len(out) - i)
        out[i:i + n] += signal[:n]
    return out


def effects():
    rng = np.random.default_rng(1504)
    made = {}

    made["MenuMove.wav"] = bell(note(12), 0.08, 0.025, brightness=0.2)
    made["MenuChoose.wav"] = at(0.22, (0.0, bell(note(7), 0.1, 0.04)), (0.06, bell(note(12), 0.16, 0.06)))
    made["TetradMove.wav"] = click(note(19), 0.035, 0.007, rng)
    made["Turn.wav"] = sweep(note(3), note(10), 0.07, 0.03)

    # A refused turn: a short, dull, slightly falling buzz.
    t = times(0.13)
    freq = 150.0 * (1.0 - 0.2 * t / 0.13)
    phase = 2 * np.pi * np.cumsum(freq) / RATE
    buzz = np.tanh(3.0 * np.sin(phase)) * 0.7 + 0.3 * np.sin(3 * phase)
    made["TurnRefused.wav"] = buzz * envelope(t, 0.002, 0.045)

    # A lock: a low thud whose pitch drops, with a breath of noise on top.
    t = times(0.16)
    freq = 70.0 + 90.0 * np.exp(-t / 0.02)
    phase = 2 * np.pi * np.cumsum(freq) / RATE
    thud = np.sin(phase) * envelope(t, 0.001, 0.05)
    thud += 0.25 * click(note(-5), 0.16, 0.01, rng)
    made["Lock.wav"] = thud

    # Cleared rows: one bell per row, rising; four rows ring out with a sparkle.
    steps = [0, 3, 5, 7, 10, 12]
    for rows in (1, 2, 3):
        parts = [(0.05 * i, bell(note(steps[i] + 12), 0.3, 0.09)) for i in range(rows)]
        made["Rows%d.wav" % rows] = at(0.05 * (rows - 1) + 0.3, *parts)
    parts = [(0.05 * i, bell(note(steps[i] + 12), 0.3, 0.1)) for i in range(4)]
    parts.append((0.2, bell(note(24), 0.2, 0.12, brightness=0.6)))
    parts.append((0.2, bell(note(31), 0.2, 0.08, brightness=0.2) * 0.5))
    made["Rows4.wav"] = at(0.4, *parts)

    made["LevelUp.wav"] = at(0.4, *[(0.06 * i, bell(note(s), 0.22, 0.08)) for i, s in enumerate([3, 7, 10, 15, 19])])
    made["MultiplierUp.wav"] = at(0.16, (0.0, bell(note(19), 0.08, 0.03)), (0.045, bell(note(24), 0.11, 0.04)))
    made["MultiplierDown.wav"] = at(0.22, (0.0, bell(note(12), 0.1, 0.04, brightness=0.15)),
                                    (0.07, bell(note(7), 0.15, 0.05, brightness=0.15)))
    made["GameOver.wav"] = at(1.5, *[(0.28 * i, bell(note(s), 0.6, 0.22, brightness=0.25))
                                     for i, s in enumerate([0, -2, -5, -9])],
                              (0.84, bell(note(-21), 0.66, 0.3, brightness=0.1) * 0.6))
    made["NameSaved.wav"] = at(0.36, (0.0, bell(note(3), 0.36, 0.12)), (0.0, bell(note(7), 0.36, 0.12)),
                               (0.05, bell(note(12), 0.31, 0.11)))
    return made


def level(signal):
    """Scales to the common loudness, measured over the part above -40 dB of its peak."""
    signal = np.asarray(signal, dtype=np.float64)
    sounding = np.abs(signal) > np.max(np.abs(signal)) * 0.01
    rms = np.sqrt(np.mean(signal[sounding] ** 2))
    signal = signal * (TARGET_RMS / rms)
    peak = np.max(np.abs(signal))
    if peak > PEAK:
        signal *= PEAK / peak
    return fade_out(signal)


def write(path, signal):
    samples = np.round(signal * 32767.0).astype("<i2")
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(samples.tobytes())


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, signal in effects().items():
        write(os.path.join(folder, name), level(signal))
        print("%-20s %.3f s" % (name, len(signal) / RATE))


if __name__ == "__main__":
    main()
