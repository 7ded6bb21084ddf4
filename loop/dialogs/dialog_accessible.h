// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// What the dialogs' controls tell a screen reader beyond the toolkit's
// defaults.
#pragma once

namespace dlg {

// A radio button of a dialog, as assistive technology sees it: the radio
// button role, its checked state, and an activation that is a click, so
// that the button's handler runs exactly as for a mouse click. (The
// toolkit's own interface would only toggle the check, and no handler
// would run.) Installing it more than once does nothing.
void InstallAccessibleRadioButtons();

}  // namespace dlg
