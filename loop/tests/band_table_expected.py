#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The antenna-tools developers
# Works out the expected band tables of band_table_test.cpp on its own, from
# the loop formulas as written down for the model (truncated pi and e, one
# double rounding per operation, powers by pow), not from the C++ code.
# Run once; its output was copied into the test's table.
import math
import sys

PI = 3.141592
E = 2.7182818

BANDS = [("160 m", 1.8, 2.0), ("80 m", 3.5, 4.0), ("60 m", 5.3515, 5.3665),
         ("40 m", 7.0, 7.3), ("30 m", 10.1, 10.15), ("20 m", 14.0, 14.35),
         ("17 m", 18.068, 18.168), ("15 m", 21.0, 21.45), ("12 m", 24.89, 24.99),
         ("10 m", 28.0, 29.7)]


def model(metric, shape, copper, circ_ft, dia_in, circ_m, dia_mm, f, p):
    if metric:
        circ_ft = circ_m * 3.280833333333333
        dia_in = dia_mm * 0.03937
    C, d = circ_ft, dia_in
    if shape == 1:
        area = math.pow(C * 0.125, 2) * 4.828
    elif shape == 2:
        area = math.pow((C / PI) * 0.5, 2) * PI
    else:
        area = math.pow(C * 0.25, 2)
    g = math.log10((C * 96) / (PI * d))
    a = g * 7.353 - 6.386
    k = math.pow(E, C * -0.136) * 1.2 + 0.81
    L = ((math.pow(10, -8) * (k * a)) * C) * 1.9
    XL = (((math.pow(10, 6) * f) * L) * PI) * 2
    Rl = ((math.sqrt(f) * math.pow(10, -4)) * (C / d)) * 9.96
    if not copper:
        Rl = Rl * 2.6
    Rr = (math.pow(10, -8) * math.pow(math.pow(f, 2) * area, 2)) * 3.38
    eff = Rr / (Rr + Rl)
    Q = XL / ((Rr + Rl) * 2)
    bw = (math.pow(10, 6) * f) / Q
    s = (math.pow(10, -12) * (math.pow(E, C * -0.054) * 0.8 + 0.434)) * C
    t = 1 / ((((math.pow(10, 6) * f) * XL) * PI) * 2)
    cap = t - s
    volt = math.sqrt((p * XL) * Q)
    wl = C / (936 / f)
    return dict(eff=eff, Q=Q, bw=bw, cap=cap, volt=volt, wl=wl)


def table(name, metric, shape, copper, circ_ft, dia_in, circ_m, dia_mm, p):
    print(f"# {name}")
    for band, lo, hi in BANDS:
        centre = (lo + hi) / 2
        r = [model(metric, shape, copper, circ_ft, dia_in, circ_m, dia_mm, f, p)
             for f in (lo, centre, hi)]
        kv = max(x["volt"] for x in r) * 0.001
        too = r[2]["wl"] > 0.333
        fields = [band, "%.15g" % lo, "%.15g" % hi,
                  "%.1f" % (r[0]["cap"] * 1e12), "%.1f" % (r[2]["cap"] * 1e12),
                  "%.1f" % kv, "%.1f" % (r[1]["eff"] * 100), "%.1f" % (r[1]["bw"] * 0.001),
                  "%.1f" % r[1]["Q"], "%.3f" % r[2]["wl"], "yes" if too else "no"]
        print(",".join(fields))


if __name__ == "__main__":
    # name, metric, shape (1 octagon, 2 circle, 3 square), copper,
    # circumference ft, diameter in, circumference m, diameter mm, power W
    table("default", False, 1, True, 10, 0.875, 3, 22.225, 100)
    table("metric aluminium square", True, 3, False, 10, 0.875, 3, 22.225, 100)
    table("large 40 ft circle", False, 2, True, 40, 1.5, 3, 22.225, 400)
    table("thick small octagon", False, 1, True, 1, 30, 3, 22.225, 100)
    table("thin 10.4 ft square", False, 3, True, 10.4, 0.05, 3, 22.225, 100)
    table("all too large", False, 1, True, 312, 1, 3, 22.225, 1500)
    sys.exit(0)
