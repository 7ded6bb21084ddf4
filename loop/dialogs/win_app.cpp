// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The application object's start: toolkit, common look, InitInstance.
#include "dialogs/win_app.h"

#include <QApplication>

#include "dialogs/dialog_units.h"

namespace dlg {

void CWinApp::PrepareToolkit(const QString& appName) {
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setApplicationName(appName);
    // Message boxes, menus and the edit boxes' first layout use the
    // application font: make it the dialogs' face, so no second face is
    // loaded at start-up and every window reads alike.
    QFont font = QApplication::font();
    font.setFamily(StandInFace("MS Sans Serif"));
    QApplication::setFont(font);
}

int CWinApp::Run(int& argc, char** argv) {
    QApplication app(argc, argv);
    PrepareToolkit(m_appName);
    // InitInstance runs the main dialog modally and returns false: the
    // program then ends without a message loop of its own.
    const bool keepRunning = InitInstance();
    m_pMainWnd = nullptr;
    return keepRunning ? app.exec() : 0;
}

}  // namespace dlg
