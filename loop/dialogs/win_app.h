// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The application object: Run creates the toolkit's application, gives
// every dialog the common look and calls InitInstance, which runs the
// program.
#pragma once

#include <QString>

class QWidget;

namespace dlg {

class CWinApp {
public:
    explicit CWinApp(QString appName) : m_appName(std::move(appName)) {}
    virtual ~CWinApp() = default;
    virtual bool InitInstance() = 0;
    int Run(int& argc, char** argv);

    // Common look of every dialog: the style, stand-in fonts, and the name
    // message boxes are titled with.
    static void PrepareToolkit(const QString& appName);

    QWidget* m_pMainWnd = nullptr;

private:
    QString m_appName;
};

}  // namespace dlg
