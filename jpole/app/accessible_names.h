// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// What a screen reader says for the j-pole windows and their controls,
// where the controls' own texts would say nothing useful (an unnamed box,
// a drawing, the designer's internal title "Form1").
#pragma once

class QWidget;

namespace jpole::app {

// The window, the frequency box, the title box and the drawing get fixed
// names; each caption box is named by its own text, and each result box by
// its row's caption and unit caption ("The radiator will be, inches long"),
// both following the unit captions as they change with INCHES and CM. The
// multiband sample is described with the unit of its lengths.
void NameDesignerControls(QWidget* designer);
void NameMultibandControls(QWidget* multiband);
void NameWebLinkControls(QWidget* webLink);

}  // namespace jpole::app
