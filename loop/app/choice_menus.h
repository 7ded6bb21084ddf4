// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The Units, Shape and Material choices of the main dialog as submenus of
// its window menu, for the keyboard user: Tab never reaches a radio button.
#pragma once

class QMenu;

namespace dlg {
class CDialog;
}

// Appends a separator and the submenus "&Units", "S&hape" and "&Material".
// Each item clicks its radio button, so it does exactly what a mouse click
// does, and its check follows the button's.
void AddChoiceMenus(dlg::CDialog& dialog, QMenu& menu);

// Shift+F10 opens the window menu as the Menu key does.
void AddWindowMenuKey(dlg::CDialog& dialog, QMenu& menu);
