#!/usr/bin/env python3
"""Reads the time a snapshot of the clock bar shows ("h : mm : ss  a").

usage: read_clock.py SNAPSHOT.bmp FONT

The bar's ink (its pure green) is cut into six groups of columns at the five
widest gaps: hour, colon, minutes, colon, seconds, am/pm letter. Each group of
figures is read whole: ImageMagick draws every candidate ("1" to "12", "00" to
"59", "a" and "p") in the bar's face, fitted to the group's box, and the
candidate whose drawing is most like the group is read. Blurring both first
makes the comparison forgive the two rasterisers' differences. Prints the
time read as H:MM:SS A.
"""
import os
import subprocess
import sys
import tempfile

CONVERT = os.environ.get("QM_CONVERT", "convert-im6.q16")
BLUR = "0x1"


def run(*args):
    return subprocess.run(args, capture_output=True, text=True, check=True).stdout


def ink_rows(snapshot):
    """The snapshot as rows of booleans: True where the bar's green is."""
    words = run(CONVERT, snapshot, "-fill", "black", "+opaque", "#00FF00", "-fill", "white",
                "-opaque", "#00FF00", "-colorspace", "gray", "-compress", "none", "pgm:-").split()
    width, height, top = int(words[1]), int(words[2]), int(words[3])
    values = [int(v) for v in words[4:4 + width * height]]
    return [[v > top // 2 for v in values[y * width:(y + 1) * width]] for y in range(height)]


def groups(rows):
    """The six groups' boxes as (x, y, width, height)."""
    width = len(rows[0])
    inked = [any(row[x] for row in rows) for x in range(width)]
    runs = []
    for x, on in enumerate(inked):
        if on and (x == 0 or not inked[x - 1]):
            runs.append([x, x])
        if on:
            runs[-1][1] = x
    if len(runs) < 6:
        sys.exit(f"{len(runs)} runs of ink, not the clock's six groups")
    gaps = sorted(range(len(runs) - 1), key=lambda i: runs[i + 1][0] - runs[i][1], reverse=True)[:5]
    boxes, first = [], 0
    for cut in sorted(gaps) + [len(runs) - 1]:
        left, right = runs[first][0], runs[cut][1]
        ys = [y for y, row in enumerate(rows) if any(row[left:right + 1])]
        boxes.append((left, ys[0], right - left + 1, ys[-1] - ys[0] + 1))
        first = cut + 1
    return boxes


def read_group(snapshot, box, font, candidates):
    x, y, w, h = box
    args = [CONVERT]
    for text in candidates:
        args += ["(", snapshot, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-fill", "black", "+opaque",
                 "#00FF00", "-fill", "white", "-opaque", "#00FF00", "-negate", "-blur", BLUR,
                 "(", "-background", "white", "-fill", "black", "-font", font, "-pointsize", "120",
                 f"label:{text}", "-trim", "+repage", "-resize", f"{w}x{h}!", "-threshold", "50%",
                 "-blur", BLUR, ")", "-compose", "difference", "-composite", "-evaluate", "pow", "2",
                 ")"]
    args += ["-format", "%[fx:mean]\n", "info:"]
    scores = [float(v) for v in run(*args).split()]
    return candidates[scores.index(min(scores))]


def main():
    snapshot, font = sys.argv[1:3]
    boxes = groups(ink_rows(snapshot))
    hour = read_group(snapshot, boxes[0], font, [str(h) for h in range(1, 13)])
    sixty = [f"{n:02d}" for n in range(60)]
    minutes = read_group(snapshot, boxes[2], font, sixty)
    seconds = read_group(snapshot, boxes[4], font, sixty)
    ampm = read_group(snapshot, boxes[5], font, ["a", "p"])
    print(f"{hour}:{minutes}:{seconds} {ampm.upper()}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
