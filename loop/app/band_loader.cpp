// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// Finds the bands module beside the program or in its private library
// folder, loads it once and makes the window through its one entry point.
#include "band_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include "dialog.h"

namespace {

using MakeWindow = CBandView* (*)(dlg::CDialog&);

// Beside the program in the build tree, in its private folder once installed.
QStringList Candidates() {
    const QString dir = QCoreApplication::applicationDirPath();
    return {QDir(dir).filePath(QStringLiteral(ANTENNA_BANDS_MODULE)),
            QDir::cleanPath(QDir(dir).filePath(
                QStringLiteral(ANTENNA_BANDS_MODULE_DIR "/" ANTENNA_BANDS_MODULE)))};
}

}  // namespace

CBandView* LoadBandWindow(dlg::CDialog& owner) {
    static MakeWindow make = nullptr;
    static QString failure;
    if (!make && failure.isEmpty()) {
        for (const QString& path : Candidates()) {
            if (!QFile::exists(path)) continue;
            // Loaded once and kept: the windows it makes use its code. The
            // application owns the library object, whose end does not unload
            // the module, so that nothing is left behind at exit.
            auto* library = new QLibrary(path, QCoreApplication::instance());
            library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
            make = reinterpret_cast<MakeWindow>(library->resolve("antenna_create_band_window"));
            if (make) break;
            failure = library->errorString();
            delete library;
        }
        if (!make && failure.isEmpty())
            failure = QStringLiteral("%1 was not found in %2.")
                          .arg(QStringLiteral(ANTENNA_BANDS_MODULE),
                               Candidates().join(QStringLiteral(", ")));
    }
    if (!make) {
        owner.MessageBox(QStringLiteral("The bands window could not be loaded.\n%1").arg(failure),
                         {}, dlg::MessageIcon::Warning);
        return nullptr;
    }
    return make(owner);
}
