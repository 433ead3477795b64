#!/usr/bin/env python3
"""Synthesises the game's sound clips as WAV files (16-bit PCM, mono, 32000 Hz).

Every clip length is a whole number of 1/64 s, which at 32000 Hz is a whole number of frames
(500 per 1/64 s), so clip lengths read back exactly. The output is byte-for-byte reproducible:
noise comes from a fixed linear congruential generator, not from a seeded library random.

Usage: tools/sfxgen/sfxgen.py [output dir]   (default: assets/Resources/Sounds)
"""
import math
import os
import struct
import sys
import wave

RATE = 32000
PEAK = 0.8  # of full scale, leaves headroom for overlapping voices


def note(name):
    """Frequency of a note such as "C5" or "F#4" (A4 = 440 Hz)."""
    steps = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1,
             "A": 0, "A#": 1, "B": 2}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2.0 ** ((steps[pitch] + 12 * (octave - 4)) / 12.0)


class Noise:
    """White noise in -1..1 from a 32-bit LCG (fixed constants, fixed seed)."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


def frames(seconds):
    count = seconds * RATE
    assert count == int(count), "clip lengths are whole frames"
    return int(count)


def envelope(t, length, attack=0.002, release=0.01):
    """Short fade in and out so no clip starts or ends with a click."""
    gain = 1.0
    if t < attack:
        gain = t / attack
    if length - t < release:
        gain = min(gain, max(0.0, (length - t) / release))
    return gain


def render(length, voice):
    """Samples of voice(t) over length seconds with the click-free envelope."""
    count = frames(length)
    return [voice(i / RATE) * envelope(i / RATE, length) for i in range(count)]


def glide_phase(f0, f1, duration, t):
    """Phase (radians) of a tone gliding exponentially from f0 to f1 over duration: the exact
    integral of f0 * (f1/f0)^(t/duration), so the pitch moves evenly in musical steps."""
    t = min(t, duration)
    k = math.log(f1 / f0) / duration
    return 2.0 * math.pi * f0 * (math.exp(k * t) - 1.0) / k


def bell(freq, t, decay):
    """A struck bell: a few inharmonic partials decaying at their own rates."""
    if t < 0.0:
        return 0.0
    partials = ((1.0, 1.0, 1.0), (2.0, 0.5, 1.6), (3.01, 0.25, 2.3), (4.2, 0.12, 3.1))
    return sum(a * math.sin(2.0 * math.pi * freq * r * t) * math.exp(-t * decay * d) for r, a, d in partials) / 1.9


def square(phase, softness=0.15):
    """A square wave with rounded edges (tanh), so it buzzes without harsh aliasing."""
    return math.tanh(math.sin(phase) / softness) * 0.8


def sequence(notes, step, t, voice):
    """Notes started every step seconds; each rings through the rest of the clip."""
    return sum(voice(note(n), t - i * step) for i, n in enumerate(notes))


# --- The clips. Names are the sound pool names the game plays. ---

def eating():  # a soft pop when a prop is eaten
    length = 0.125
    return render(length, lambda t: math.sin(glide_phase(900.0, 260.0, length, t)) * math.exp(-t * 28.0))


def levelup_blobrin():  # growth chime: rising bell arpeggio
    return render(0.75, lambda t: sequence(["C5", "E5", "G5", "C6"], 0.09, t, lambda f, u: bell(f, u, 5.0)) * 0.6)


def increase():  # size increase: an upward glide
    length = 0.375
    return render(length, lambda t: square(glide_phase(300.0, 1200.0, length, t), 0.5)
                  * (0.6 + 0.4 * math.exp(-t * 6.0)))


def fire():  # a shot: noise burst over a low thump
    noise = Noise(4)
    length = 0.25
    return render(length, lambda t: (noise.next() * math.exp(-t * 30.0) * 0.6
                                     + math.sin(glide_phase(180.0, 60.0, length, t)) * math.exp(-t * 14.0)))


def jump():  # a springy upward blip
    length = 0.25
    return render(length, lambda t: math.sin(glide_phase(250.0, 720.0, length, t)) * math.exp(-t * 8.0))


def hit():  # a boss hit: low thud with a crack
    noise = Noise(6)
    length = 0.25
    return render(length, lambda t: (math.sin(glide_phase(140.0, 50.0, length, t)) * math.exp(-t * 12.0)
                                     + noise.next() * math.exp(-t * 60.0) * 0.8))


def win():  # level won: fanfare arpeggio into a held major chord
    def voice(t):
        run = sequence(["C5", "E5", "G5"], 0.12, t, lambda f, u: bell(f, u, 7.0) if u < 0.36 else 0.0)
        chord_t = t - 0.36
        chord = 0.0
        if chord_t >= 0.0:
            swell = math.exp(-chord_t * 1.8)
            chord = sum(square(2.0 * math.pi * note(n) * chord_t, 0.4) for n in ("C5", "E5", "G5", "C6")) / 4.0 * swell
        return run * 0.5 + chord * 0.7
    return render(1.5, voice)


def reward_window():  # reward screen: quick high sparkle
    notes = ["G5", "C6", "E6", "G6", "C7"]
    return render(0.75, lambda t: sequence(notes, 0.06, t, lambda f, u: bell(f, u, 9.0)) * 0.45)


def money():  # a coin: two quick square tones
    def voice(t):
        f = note("B5") if t < 0.06 else note("E6")
        return square(2.0 * math.pi * f * t, 0.3) * (1.0 if t < 0.06 else math.exp(-(t - 0.06) * 14.0))
    return render(0.25, voice)


def upgrade():  # an upgrade bought: two rising chime notes
    return render(0.5, lambda t: sequence(["E5", "B5"], 0.1, t, lambda f, u: bell(f, u, 6.0)) * 0.7)


def timeup():  # time is up: three falling notes
    notes = ["G4", "E4", "C4"]

    def voice(t):
        index = min(int(t / 0.25), len(notes) - 1)  # the last note rings to the end
        u = t - index * 0.25
        return square(2.0 * math.pi * note(notes[index]) * u, 0.35) * math.exp(-u * 3.0)
    return render(1.0, voice)


def click():  # a button press: a very short tick
    return render(0.0625, lambda t: math.sin(2.0 * math.pi * 1800.0 * t) * math.exp(-t * 90.0))


def lose():  # a lost level: a slow falling glide
    length = 1.25
    return render(length, lambda t: (square(glide_phase(440.0, 110.0, length, t), 0.6)
                                     * (1.0 - 0.5 * t / length) * (0.7 + 0.3 * math.sin(2.0 * math.pi * 6.0 * t))))


def boss_roar():  # the boss appears: a low growl that swells and falls
    noise = Noise(8)
    length = 1.0

    def voice(t):
        swell = math.sin(math.pi * t / length)
        growl = square(glide_phase(110.0, 70.0, length, t), 0.5) * (0.7 + 0.3 * math.sin(2.0 * math.pi * 23.0 * t))
        return (growl * 0.7 + noise.next() * 0.25) * swell
    return render(length, voice)


def boss_stomp():  # the boss lands or is hit hard: a deep thump with a rumble tail
    noise = Noise(9)
    length = 0.5
    return render(length, lambda t: (math.sin(glide_phase(90.0, 35.0, length, t)) * math.exp(-t * 7.0)
                                     + noise.next() * math.exp(-t * 18.0) * 0.35))


CLIPS = [eating, levelup_blobrin, increase, fire, jump, hit, win, reward_window, money, upgrade, timeup, click, lose, boss_roar, boss_stomp]


def write(path, samples):
    top = max(1e-9, max(abs(s) for s in samples))
    scale = PEAK * 32767.0 / top
    data = b"".join(struct.pack("<h", int(round(s * scale))) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(data)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "Resources", "Sounds")
    os.makedirs(out_dir, exist_ok=True)
    for clip in CLIPS:
        samples = clip()
        path = os.path.join(out_dir, clip.__name__ + ".wav")
        write(path, samples)
        print(f"{path}: {len(samples) / RATE:g} s")


if __name__ == "__main__":
    main()
