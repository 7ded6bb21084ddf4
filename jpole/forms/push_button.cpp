// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The forms' push button: drawn with a palette shared by every window of the
// same colours, pressed by Enter as well as Space.
#include "forms/push_button.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <deque>

namespace jpole::forms {

QPalette SharedPalette(const QPalette& palette) {
    // The windows use a handful of colour sets; the bound only matters
    // should the desktop's palette keep changing.
    static std::deque<QPalette> shared;
    for (const QPalette& known : shared) {
        if (known == palette) {
            QPalette copy = known;
            copy.setCurrentColorGroup(palette.currentColorGroup());
            return copy;
        }
    }
    if (shared.size() == 16) shared.pop_front();
    shared.push_back(palette);
    return palette;
}

void PushButton::paintEvent(QPaintEvent*) {
    // As QPushButton paints, with the shared palette in the option.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.palette = SharedPalette(option.palette);
    painter.drawControl(QStyle::CE_PushButton, option);
}

void PushButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
    click();
}

}  // namespace jpole::forms
