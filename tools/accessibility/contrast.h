// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// How well two colours stand apart for a reader with low vision, measured
// as the ratio of their relative luminances (sRGB), from 1 to 21.
#pragma once

namespace a11y {

struct Colour {
    int red = 0;  // 0 .. 255 each
    int green = 0;
    int blue = 0;
};

double RelativeLuminance(const Colour& c);
double ContrastRatio(const Colour& a, const Colour& b);

// Text needs 4.5:1 against its background; a focus ring or a control's
// edge 3:1 against what is next to it.
inline constexpr double kTextContrast = 4.5;
inline constexpr double kGraphicContrast = 3.0;

}  // namespace a11y
