#!/usr/bin/env python3
"""Checks the recording of a firing: the appointment's WAV (440 Hz) to its
end, then at once the alarm WAV (880 Hz), then the reminder's sweeps of tones rising from
about 600 to about 680 Hz, repeated about every 2 s.

usage: reminder_sound.py RECORDING.wav WAV_MS

WAV_MS is the length of each WAV. The recording is cut into 20 ms frames, each
with the frequency of its zero crossings (as sound_runs.py measures them).
"""
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "win32", "schedule"))
from sound_runs import FRAME_MS, frame_frequency, samples_of  # noqa: E402

SWEEP_LOW, SWEEP_HIGH = 590, 695
# Silence longer than this ends a sweep; the pause between two is 750 ms.
SWEEP_GAP_MS = 300


def near(f, target):
    return f is not None and abs(f - target) <= target * 0.02


def steady(freqs, target):
    """The frames of runs of three or more at the frequency: the edges of the
    sweep's tones read as stray frequencies now and then."""
    frames, run = [], []
    for i, f in enumerate(freqs + [None]):
        if near(f, target):
            run.append(i)
            continue
        if len(run) >= 3:
            frames += run
        run = []
    return frames


def main():
    path, wav_ms = sys.argv[1], int(sys.argv[2])
    samples, rate = samples_of(path)
    size = rate * FRAME_MS // 1000
    freqs = [frame_frequency(samples[i:i + size], rate) for i in range(0, len(samples) - size + 1, size)]
    at = lambda i: i * FRAME_MS  # noqa: E731
    low = steady(freqs, 440)
    high = steady(freqs, 880)
    failures = []
    # A process's first wave stream under Wine may lose the start of its
    # sound; its end is what shows that it played to the end before the alarm
    # WAV began: the 880 Hz sound follows the 440 Hz one at once.
    if len(low) * FRAME_MS < wav_ms * 0.5:
        failures.append(f"440 Hz heard for {len(low) * FRAME_MS} ms of {wav_ms}")
    if len(high) * FRAME_MS < wav_ms * 0.4:
        failures.append(f"880 Hz heard for {len(high) * FRAME_MS} ms of {wav_ms}")
    if low and high and not 0 < at(high[0] - low[-1]) <= 300:
        failures.append(f"880 Hz from {at(high[0])} ms, not right after the 440 Hz sound ended at {at(low[-1])} ms")
    if failures:
        print("FAIL: " + "; ".join(failures))
        return 1
    print(f"ok: 440 Hz from {at(low[0])} ms for {len(low) * FRAME_MS} ms, "
          f"then 880 Hz from {at(high[0])} ms for {len(high) * FRAME_MS} ms")

    sweeps = []
    for i in range(high[-1] + 1, len(freqs)):
        f = freqs[i]
        if f is None or not SWEEP_LOW <= f <= SWEEP_HIGH:
            continue
        if sweeps and at(i) - at(sweeps[-1][-1][0]) <= SWEEP_GAP_MS:
            sweeps[-1].append((i, f))
        else:
            sweeps.append([(i, f)])
    # Fragments of a frame or two (the edge of a stream) are no sweep.
    sweeps = [s for s in sweeps if len(s) > 5]
    if len(sweeps) < 2:
        print(f"FAIL: {len(sweeps)} sweeps of 600..680 Hz after the WAVs, 2 or more expected")
        return 1
    for n, sweep in enumerate(sweeps):
        quarter = max(1, len(sweep) // 4)
        start = statistics.median(f for _, f in sweep[:quarter])
        end = statistics.median(f for _, f in sweep[-quarter:])
        length = at(sweep[-1][0] - sweep[0][0] + 1)
        print(f"sweep {n + 1}: from {at(sweep[0][0])} ms for {length} ms, {start:.0f} Hz rising to {end:.0f} Hz")
        # The last sweep may be cut short by the end of the recording.
        complete = n < len(sweeps) - 1
        if start > 620 or (complete and (end < 660 or length < 800)) or end <= start:
            failures.append(f"sweep {n + 1} does not rise from about 600 to 680 Hz")
    periods = [at(b[0][0] - a[0][0]) for a, b in zip(sweeps, sweeps[1:])]
    print("sweep starts apart by", ", ".join(f"{p} ms" for p in periods))
    failures += [f"sweeps {p} ms apart, about 2000 expected" for p in periods if not 1700 <= p <= 2700]
    if failures:
        print("FAIL: " + "; ".join(failures))
        return 1
    print(f"ok: {len(sweeps)} rising sweeps")
    return 0


if __name__ == "__main__":
    sys.exit(main())
