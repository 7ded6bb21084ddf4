// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The design choices of the main dialog (kDesignChoices) for keyboard and
// screen-reader users: Tab never reaches a radio button, so the window menu
// offers them as submenus, and each button is named with its group.
#pragma once

class QMenu;

namespace dlg {
class CDialog;
}

// Appends a separator and one submenu per group of kDesignChoices:
// "&Units", "S&hape" and "&Material". Each item clicks its radio button, so
// it does exactly what a mouse click does, and its check follows the
// button's.
void AddChoiceMenus(dlg::CDialog& dialog, QMenu& menu);

// Names each radio button by its group's caption and its own: "Units,
// Metric". The buttons are drawn inside their group box but are not its
// children, so a screen reader would not hear the group otherwise.
void NameChoiceButtons(dlg::CDialog& dialog);

// Shift+F10 opens the window menu as the Menu key does.
void AddWindowMenuKey(dlg::CDialog& dialog, QMenu& menu);
