// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The forms' push button: its look cached once for every window alike, and
// pressed by Enter as well as Space.
#pragma once

#include <QPalette>
#include <QPushButton>

namespace jpole::forms {

// One palette object for each distinct palette content, kept for a small
// number of contents: copies of it share its cache key.
QPalette SharedPalette(const QPalette& palette);

// Styles cache a button's drawing under the palette's cache key, and every
// newly made window hands its buttons a palette with a key never seen
// before, so each opening of a window added entries (and their key strings)
// to the pixmap cache. This button is drawn with the shared palette of the
// same colours: the same drawing, found in the cache again.
// Enter or Return on the focused button presses it, as Space does: the
// toolkit leaves Enter to a dialog's default button, and these windows have
// none.
class PushButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace jpole::forms
