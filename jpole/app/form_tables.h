// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The settings of the program's three windows, control by control.
#pragma once

#include "forms.h"

namespace jpole::app {

extern const forms::FormSettings kDesignerForm;   // Form1
extern const forms::FormSettings kMultibandForm;  // Form2
extern const forms::FormSettings kWebLinkForm;    // web

// The worked example of the multiband window, four CR LF-ended lines.
extern const char kMultibandSample[];

// The address the web link window shows, fixed when the program is built.
extern const char kWebPageAddress[];

}  // namespace jpole::app
