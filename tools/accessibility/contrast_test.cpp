// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
#include "accessibility/contrast.h"

#include <gtest/gtest.h>

namespace {

using a11y::Colour;

TEST(Contrast, KnownPairs) {
    const struct {
        Colour a, b;
        double ratio;
    } cases[] = {
        {{0, 0, 0}, {255, 255, 255}, 21.0},
        {{255, 255, 255}, {0, 0, 0}, 21.0},
        {{119, 119, 119}, {255, 255, 255}, 4.48},  // the classic "just too light" grey
        {{0, 0, 255}, {255, 255, 255}, 8.59},
        {{0, 0, 255}, {255, 255, 128}, 8.13},
        {{255, 255, 255}, {255, 255, 128}, 1.06},
        {{0, 0, 0}, {255, 255, 128}, 19.87},
        {{128, 128, 128}, {128, 128, 128}, 1.0},
        {{-5, 300, 0}, {0, 255, 0}, 1.0},  // out-of-range channels are clamped
    };
    for (const auto& c : cases) EXPECT_NEAR(a11y::ContrastRatio(c.a, c.b), c.ratio, 0.01);
}

}  // namespace
