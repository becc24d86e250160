#!/usr/bin/python3
"""Synthesises the game's sound effects into 16-bit PCM WAV files.

One voice for every effect, to go with the night-blue glass of the pictures:
soft bell-like tones (a sine with a little of its octave and twelfth) on the
notes of A minor pentatonic, short glassy clicks for the small moves, a dull
low thud with a wooden knock on top for a lock. Every effect is brought to one
loudness as the ear hears it (ITU-R BS.1770: K-weighted, gated, in LUFS; see
loudness()), but for the few meant to sit softer or louder (LOUDNESS_OFFSETS),
and peaks below half of full scale, where the game's mixer starts to bend
the sum of effects that overlap.

Run with Debian's python3 (python3-numpy):
    /usr/bin/python3 make_sounds.py [output folder]
    /usr/bin/python3 make_sounds.py --measure FILE...
    /usr/bin/python3 make_sounds.py --k-weighting RATE
The second form prints, for each WAV file, its loudness, the loudness it is
made for, its peak and the shares of its K-weighted energy below 250 Hz and
above 500 Hz, one line each; the third the K-weighting's two stages at that
rate, b0 b1 b2 a1 a2 on a line each. The script is deterministic: the same script gives
the same bytes.
"""

import os
import sys
import wave

import numpy as np

RATE = 22050
# The loudness of every effect, and those meant to sit apart from it: the click
# of a move plays at every step of a held key, under everything else.
TARGET_LUFS = -20.0
LOUDNESS_OFFSETS = {"TetradMove.wav": -3.0}
# Half of full scale: the game's mixer passes a lone effect below it unchanged.
PEAK = 0.5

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

    # A refused turn: a short, dull, slightly falling buzz, with overtones enough
    # to be heard on small speakers.
    t = times(0.13)
    freq = 150.0 * (1.0 - 0.2 * t / 0.13)
    phase = 2 * np.pi * np.cumsum(freq) / RATE
    buzz = (np.tanh(3.0 * np.sin(phase)) * 0.7 + 0.3 * np.sin(3 * phase)
            + 0.35 * (np.sin(5 * phase) + 0.7 * np.sin(7 * phase)))
    made["TurnRefused.wav"] = buzz * envelope(t, 0.002, 0.045)

    # A lock: a low thud whose pitch drops, with a breath of noise on top, and a
    # short wooden knock that small speakers, which cannot play the thud, still give.
    t = times(0.16)
    freq = 70.0 + 90.0 * np.exp(-t / 0.02)
    phase = 2 * np.pi * np.cumsum(freq) / RATE
    thud = np.sin(phase) * envelope(t, 0.001, 0.05)
    thud += 0.25 * click(note(-5), 0.16, 0.01, rng)
    # It comes 6 ms after the thud's first swing, so the two peaks do not add.
    tk = np.clip(t - 0.006, 0.0, None)
    knock = (np.sin(2 * np.pi * 820.0 * tk) + 0.6 * np.sin(2 * np.pi * 1370.0 * tk)
             + 0.35 * np.sin(2 * np.pi * 2290.0 * tk)) * envelope(tk, 0.0005, 0.03) * (t >= 0.006)
    knock += 0.5 * click(note(27), 0.16, 0.006, rng)
    made["Lock.wav"] = thud + knock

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


def biquad(b, a, x):
    """Filters x through b0 + b1 z^-1 + b2 z^-2 over 1 + a1 z^-1 + a2 z^-2."""
    y = np.zeros(len(x))
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        out = b[0] * v + b[1] * x1 + b[2] * x2 - a[1] * y1 - a[2] * y2
        x2, x1, y2, y1 = x1, v, y1, out
        y[i] = out
    return y


def k_weighting(rate):
    """BS.1770's two stages, designed for this rate from their analogue
    prototypes by the bilinear transform (prewarped at each corner): a high
    shelf of about +4 dB above 1.7 kHz, for the head, and a high-pass near 38 Hz.
    At 48 kHz they are the coefficients the recommendation lists."""
    f0, gain_db, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = np.tan(np.pi * f0 / rate)
    vh = 10.0 ** (gain_db / 20.0)
    vb = vh ** 0.4996667741545416
    a0 = 1.0 + k / q + k * k
    shelf = ([(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0],
             [1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0])
    f0, q = 38.13547087602444, 0.5003270373238773
    k = np.tan(np.pi * f0 / rate)
    a0 = 1.0 + k / q + k * k
    high_pass = ([1.0, -2.0, 1.0], [1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0])
    return shelf, high_pass


def k_weighted(signal, rate=RATE):
    """The signal through both stages, with room after it for the filters to ring out."""
    (b1, a1), (b2, a2) = k_weighting(rate)
    padded = np.concatenate([np.asarray(signal, dtype=np.float64), np.zeros(rate // 10)])
    return biquad(b2, a2, biquad(b1, a1, padded))


def loudness(signal, rate=RATE):
    """Loudness in LUFS by BS.1770's gated measure, with blocks of 100 ms instead
    of 400 ms (each 75 % over the last) to suit effects this short: the mean
    square of the K-weighted signal over the blocks above -70 LUFS and less than
    10 LU below their mean, so the measure covers the sounding part."""
    weighted = k_weighted(signal, rate)
    block = rate // 10
    hop = block // 4
    weighted = np.concatenate([np.zeros(block), weighted, np.zeros(block)])
    powers = np.array([np.mean(weighted[i:i + block] ** 2) for i in range(0, len(weighted) - block + 1, hop)])
    levels = -0.691 + 10.0 * np.log10(np.maximum(powers, 1e-20))
    kept = powers[levels > -70.0]
    if len(kept) == 0:
        return -np.inf
    relative = -0.691 + 10.0 * np.log10(np.mean(kept)) - 10.0
    kept = powers[levels > max(-70.0, relative)]
    return -0.691 + 10.0 * np.log10(np.mean(kept))


def band_shares(signal, rate=RATE):
    """The shares of the K-weighted energy below 250 Hz and above 500 Hz."""
    spectrum = np.abs(np.fft.rfft(k_weighted(signal, rate))) ** 2
    freqs = np.fft.rfftfreq(len(signal) + rate // 10, 1.0 / rate)
    total = np.sum(spectrum)
    return np.sum(spectrum[freqs < 250.0]) / total, np.sum(spectrum[freqs > 500.0]) / total


def target_of(name):
    return TARGET_LUFS + LOUDNESS_OFFSETS.get(name, 0.0)


def level(name, signal):
    """Ends the effect on silence and scales it to its loudness, or below it
    where its peak would pass PEAK."""
    signal = fade_out(np.asarray(signal, dtype=np.float64))
    signal = signal * 10.0 ** ((target_of(name) - loudness(signal)) / 20.0)
    peak = np.max(np.abs(signal))
    if peak > PEAK:
        signal *= PEAK / peak
    return signal


def read(path):
    with wave.open(path, "rb") as effect:
        frames = effect.readframes(effect.getnframes())
    return np.frombuffer(frames, dtype="<i2").astype(np.float64) / 32768.0


def measure(paths):
    for path in paths:
        signal = read(path)
        low, high = band_shares(signal)
        name = os.path.basename(path)
        print("%s %.2f %.2f %.4f %.3f %.3f" % (name, loudness(signal), target_of(name), np.max(np.abs(signal)),
                                               low, high))


def write(path, signal):
    samples = np.round(signal * 32767.0).astype("<i2")
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(samples.tobytes())


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--measure":
        measure(sys.argv[2:])
        return
    if len(sys.argv) > 2 and sys.argv[1] == "--k-weighting":
        for b, a in k_weighting(float(sys.argv[2])):
            print(" ".join("%.14f" % c for c in b + a[1:]))
        return
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, signal in effects().items():
        leveled = level(name, signal)
        write(os.path.join(folder, name), leveled)
        print("%-20s %.3f s  %6.1f LUFS" % (name, len(signal) / RATE, loudness(leveled)))


if __name__ == "__main__":
    main()
