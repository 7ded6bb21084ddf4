# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The antenna-tools developers
"""The median of per-round ratios of two paired series, with a bootstrap
95 % interval, for bench/startup.sh.

    ratio_interval.py COLUMN PROGRAM_FILE FLOOR_FILE [LIMIT]

Line i of each file is round i (whitespace-separated numbers; COLUMN counts
from 1). Each round's ratio is PROGRAM / FLOOR, both measured in the same
round, so a slow spell of the machine that slows both cancels out. The
interval is the percentile bootstrap of the median: the rounds are drawn
again with replacement 10,000 times (a fixed seed, so the same data give
the same interval) and the 2.5th and 97.5th percentiles of those medians
taken. Prints "MEDIAN LOW HIGH" and, with LIMIT, a fourth word: "within"
when the whole interval is at or below LIMIT, "OVER" when the whole
interval is above it, "undecided" when it spans it.
"""
import random
import statistics
import sys


def column(path, col):
    with open(path, encoding="ascii") as f:
        return [float(line.split()[col - 1]) for line in f if line.strip()]


def percentile(sorted_values, p):
    """Linear interpolation between order statistics, as startup.sh's quartiles."""
    h = (len(sorted_values) - 1) * p
    lo = int(h)
    hi = min(lo + 1, len(sorted_values) - 1)
    return sorted_values[lo] + (h - lo) * (sorted_values[hi] - sorted_values[lo])


def main(argv):
    if len(argv) not in (4, 5):
        sys.stderr.write(__doc__)
        return 2
    col = int(argv[1])
    program, floor = column(argv[2], col), column(argv[3], col)
    if len(program) != len(floor) or not program:
        sys.stderr.write("ratio_interval.py: the two files hold different numbers of rounds\n")
        return 2
    ratios = [p / f for p, f in zip(program, floor)]
    rng = random.Random(20260101)
    n = len(ratios)
    medians = sorted(
        statistics.median(rng.choices(ratios, k=n)) for _ in range(10000))
    low, high = percentile(medians, 0.025), percentile(medians, 0.975)
    words = [f"{statistics.median(ratios):.3f}", f"{low:.3f}", f"{high:.3f}"]
    if len(argv) == 5:
        limit = float(argv[4])
        words.append("within" if high <= limit else "OVER" if low > limit else "undecided")
    print(" ".join(words))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
