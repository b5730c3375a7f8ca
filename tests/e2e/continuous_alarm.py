#!/usr/bin/env python3
"""Checks a recording of continuous reminders. Before each reminder was
closed, the test played a short MARKER_HZ tone into the same sink, and closed
the reminder MARK_LEAD_MS after it. Marks, not the wall clock, place the
closes: a sink that takes data slowly hands the recorder its sound well ahead
of time, so the recording's own timeline is the only one to trust.

Each reminder (the stretch before its mark) must hold at least MIN_SWEEPS
whole rising sweeps from about 600 to about 680 Hz, about every 2 s; the sweep
must be sounding when it is closed, and be silent within 300 ms. Also says how
much of the appointment's 440 Hz WAV (before the first mark) was heard.

usage: continuous_alarm.py RECORDING.wav REMINDERS MIN_SWEEPS WAV_MS
"""
import math
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "win32", "schedule"))
from sound_runs import FRAME_MS, frame_frequency, samples_of  # noqa: E402

MARKER_HZ = 1500
MARK_LEAD_MS = 600
SWEEP_LOW, SWEEP_HIGH = 590, 695
SWEEP_GAP_MS = 300  # silence longer than this ends a sweep; the pause is 750 ms
SILENT_AFTER_MS = 300


def tone_level(frame, rate, hz):
    """The amplitude of one frequency in the frame (Goertzel)."""
    coeff = 2 * math.cos(2 * math.pi * hz / rate)
    s1 = s2 = 0.0
    for x in frame:
        s1, s2 = x + coeff * s1 - s2, s1
    return math.sqrt(max(s1 * s1 + s2 * s2 - coeff * s1 * s2, 0.0)) * 2 / len(frame)


def marks(samples, rate, size):
    found = []
    for n, i in enumerate(range(0, len(samples) - size + 1, size)):
        if tone_level(samples[i:i + size], rate, MARKER_HZ) > 4000:
            if not found or n - found[-1][-1] > 2:
                found.append([n])
            else:
                found[-1].append(n)
    return [m[0] for m in found if len(m) >= 3]  # the marker lasts 100 ms


def sweeps_between(freqs, first, last):
    sweeps = []
    for i in range(max(first, 0), min(last, len(freqs))):
        f = freqs[i]
        if f is None or not SWEEP_LOW <= f <= SWEEP_HIGH:
            continue
        if sweeps and (i - sweeps[-1][-1][0]) * FRAME_MS <= SWEEP_GAP_MS:
            sweeps[-1].append((i, f))
        else:
            sweeps.append([(i, f)])
    return [s for s in sweeps if len(s) > 5]  # a frame or two is no sweep


def whole(sweep):
    quarter = max(1, len(sweep) // 4)
    start = statistics.median(f for _, f in sweep[:quarter])
    end = statistics.median(f for _, f in sweep[-quarter:])
    length = (sweep[-1][0] - sweep[0][0] + 1) * FRAME_MS
    return start <= 620 and end >= 660 and length >= 1000, start, end, length


def main():
    path, reminders, min_sweeps, wav_ms = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    samples, rate = samples_of(path)
    size = rate * FRAME_MS // 1000
    freqs = [frame_frequency(samples[i:i + size], rate) for i in range(0, len(samples) - size + 1, size)]
    found = marks(samples, rate, size)
    if len(found) != reminders:
        print(f"FAIL: {len(found)} marks of {MARKER_HZ} Hz in the recording, {reminders} expected")
        return 1

    heard440 = sum(1 for f in freqs[:found[0]] if f is not None and abs(f - 440) <= 9)
    print(f"appointment's WAV: 440 Hz heard for {heard440 * FRAME_MS} ms of {wav_ms}")

    failures = []
    frames = lambda ms: ms // FRAME_MS  # noqa: E731
    begin = 0
    for n, mark in enumerate(found, 1):
        close = mark + frames(MARK_LEAD_MS)
        whole_starts = []
        for sweep in sweeps_between(freqs, begin, mark):
            ok, start, end, length = whole(sweep)
            at = (sweep[0][0] - mark) * FRAME_MS
            print(f"reminder {n}: sweep {at} ms from the mark, {length} ms, {start:.0f} -> {end:.0f} Hz"
                  + ("" if ok else " (not whole)"))
            if ok:
                whole_starts.append(at)
            elif sweep[-1][0] < mark - frames(SWEEP_GAP_MS):  # the mark may cut the last one
                failures.append(f"reminder {n}: the sweep {at} ms from the mark is not whole")
        if len(whole_starts) < min_sweeps:
            failures.append(f"reminder {n}: {len(whole_starts)} whole sweeps, {min_sweeps} expected")
        failures += [f"reminder {n}: sweeps {b - a} ms apart, about 2000 expected"
                     for a, b in zip(whole_starts, whole_starts[1:]) if not 1700 <= b - a <= 2700]

        if not any(f is not None for f in freqs[close - frames(150):close]):
            failures.append(f"reminder {n}: silent right before the close, so its stop shows nothing")
        window = range(close, min(close + frames(1200), len(freqs)))
        last = max((i for i in window if freqs[i] is not None), default=None)
        silent_ms = 0 if last is None else (last + 1 - close) * FRAME_MS
        print(f"reminder {n}: sound until {silent_ms} ms after the close")
        if silent_ms > SILENT_AFTER_MS:
            failures.append(f"reminder {n}: sound until {silent_ms} ms after the close")
        begin = close + frames(1200)
    if failures:
        print("FAIL: " + "; ".join(failures))
        return 1
    print(f"ok: {reminders} continuous reminders sounded whole sweeps until closed, then stopped")
    return 0


if __name__ == "__main__":
    sys.exit(main())
