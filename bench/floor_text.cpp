// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// qt_floor_text: the floor window plus one line of text in Liberation Sans,
// the face the programs use, sized from the text as a laid-out window is.
// Shows what any Qt window that measures text before it is mapped pays on
// top of the bare floor: fontconfig reads its configuration and the font
// database is filled before the first text is measured.
#include <QApplication>
#include <QFont>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Magnetic Loop Antenna Calculator"));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(10);
    window.setFont(font);
    window.show();
    return QApplication::exec();
}
