#!/usr/bin/env python3
"""Finds the tones in a recording and checks them against what was played.

usage: sound_runs.py RECORDING.wav FREQUENCY:MIN_MS ...   (MIN_MS 0: may be missing)

The recording is cut into 20 ms frames; each sounding frame gets the frequency
of its zero crossings, and runs of frames within 2 % of one frequency become
tones; pieces of one tone that follow each other add up. The tones heard
must be the expected ones, in order, each lasting at least its MIN_MS; nothing else may sound longer than two frames, and no
expected tone may come back out of order for longer than that.
"""
import sys
import wave
import array

FRAME_MS = 20
TOLERANCE = 0.02


def samples_of(path):
    with wave.open(path) as w:
        if w.getsampwidth() != 2:
            sys.exit(f"{path}: 16-bit samples expected")
        data = array.array("h", w.readframes(w.getnframes()))
        channels, rate = w.getnchannels(), w.getframerate()
    return data[::channels], rate


def frame_frequency(frame, rate):
    """Rising zero crossings, interpolated; None for silence."""
    if max(abs(s) for s in frame) < 1000:
        return None
    crossings = []
    for i in range(1, len(frame)):
        a, b = frame[i - 1], frame[i]
        if a < 0 <= b:
            crossings.append(i - 1 + (-a) / (b - a))
    if len(crossings) < 3:
        return 0.0
    return (len(crossings) - 1) * rate / (crossings[-1] - crossings[0])


def runs_of(samples, rate, expected):
    size = rate * FRAME_MS // 1000
    labels = []
    for start in range(0, len(samples) - size + 1, size):
        f = frame_frequency(samples[start:start + size], rate)
        if f is None:
            labels.append("silence")
            continue
        near = [e for e in expected if abs(f - e) <= e * TOLERANCE]
        labels.append(near[0] if near else f"other ({f:.0f} Hz)")
    runs = []
    for i, label in enumerate(labels):
        if runs and runs[-1][0] == label:
            runs[-1][2] += FRAME_MS
        else:
            runs.append([label, i * FRAME_MS, FRAME_MS])
    return runs


def main():
    path, wanted = sys.argv[1], [tuple(map(int, a.split(":"))) for a in sys.argv[2:]]
    samples, rate = samples_of(path)
    runs = runs_of(samples, rate, [f for f, _ in wanted])
    for label, start, length in runs:
        if label != "silence":
            print(f"{start:6d} ms  {length:5d} ms  {label if isinstance(label, str) else f'{label} Hz'}")
    # The edges of tones and of underruns give a frame or two that read as
    # something else now and then; longer runs of anything but the expected
    # tones are stray sounds.
    tones = [r for r in runs if isinstance(r[0], int) and r[2] > 2 * FRAME_MS]
    stray = [r for r in runs if isinstance(r[0], str) and r[0] != "silence" and r[2] > 2 * FRAME_MS]
    # A tone broken by an underrun of the loaded machine is still one tone:
    # consecutive pieces of one frequency add up.
    merged = []
    for label, start, length in tones:
        if merged and merged[-1][0] == label:
            merged[-1][2] += length
        else:
            merged.append([label, start, length])
    # A minimum of 0 marks a tone that may be lost in part or whole.
    optional = {f for f, ms in wanted if ms == 0}
    wanted = [(f, ms) for f, ms in wanted if ms > 0]
    heard = [(f, length) for f, _, length in merged if f not in optional]
    ok = len(heard) == len(wanted) and not stray and all(
        f == wf and length >= wms for (f, length), (wf, wms) in zip(heard, wanted))
    if not ok:
        print(f"FAIL: expected {wanted} (Hz, at least ms) in this order; heard {heard}; stray {stray}")
        return 1
    print("ok: heard", ", ".join(f"{f} Hz for {length} ms" for f, length in heard))
    return 0


if __name__ == "__main__":
    sys.exit(main())
