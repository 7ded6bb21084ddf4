// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
#include "bands/band_colours.h"

#include <cmath>

#include "accessibility/contrast.h"

namespace bands {
namespace {

// A step of the way from a to b, in the 8-bit colour that is drawn, so
// that the contrast measured is the contrast seen.
QColor Mix(const QColor& a, const QColor& b, double t) {
    const auto channel = [t](int x, int y) {
        return static_cast<int>(std::lround(x + (y - x) * t));
    };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                  channel(a.blue(), b.blue()));
}

}  // namespace

double Contrast(const QColor& a, const QColor& b) {
    return a11y::ContrastRatio({a.red(), a.green(), a.blue()}, {b.red(), b.green(), b.blue()});
}

QColor Readable(const QColor& hue, const QColor& text, const QColor& background, double ratio) {
    for (int step = 0; step <= 20; ++step) {
        const QColor c = Mix(hue, text, step / 20.0);
        if (Contrast(c, background) >= ratio) return c;
    }
    return text;
}

QColor SoftText(const QColor& text, const QColor& base) {
    // At most 40 % of the way: further, a grey no longer looks like text.
    for (int step = 8; step > 0; --step) {
        const QColor soft = Mix(text, base, step / 20.0);
        if (Contrast(soft, base) >= a11y::kTextContrast) return soft;
    }
    return text;
}

}  // namespace bands
