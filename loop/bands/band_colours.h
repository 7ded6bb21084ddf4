// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The bands window's colours, chosen so that every text in them reads at
// the contrast asked of body text on the palette in use.
#pragma once

#include <QColor>

#include "accessibility/contrast.h"

namespace bands {

// The contrast of two colours as they reach the screen (8 bits a channel).
double Contrast(const QColor& a, const QColor& b);

// `hue` moved towards `text` just far enough to be read on `background`
// (to stand `ratio`:1 against it: a text's 4.5, or a line's 3 that a user
// must see); `text` itself when no step of the way is.
QColor Readable(const QColor& hue, const QColor& text, const QColor& background,
                double ratio = a11y::kTextContrast);

// `text` softened towards `base` as far as it still reads on `base`, for
// the rows that are set apart; `text` itself when it reads no better than
// that already.
QColor SoftText(const QColor& text, const QColor& base);

}  // namespace bands
