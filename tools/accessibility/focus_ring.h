// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// A focus ring a low-vision user can find: two pixels wide around the
// control with the focus, drawn over its edge from the first frame on
// (some styles draw theirs only after a keyboard focus change), in a colour
// that stands out at least 3:1 against the control and the window behind.
#pragma once

class QColor;
class QWidget;

namespace a11y {

// For every widget of the program. Installing it more than once does
// nothing.
void InstallFocusRing();

// The colour of the ring's outer or inner pixel on `widget`.
enum class FocusRingSide { Outer, Inner };
QColor FocusRingColour(const QWidget& widget, FocusRingSide side);

}  // namespace a11y
