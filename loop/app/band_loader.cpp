// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// Finds the bands module beside the program or in its private library
// folder, loads it once and makes the window through its one entry point.
#include "app/band_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include "dialogs/dialog.h"

namespace {

// Beside the program in the build tree, in its private folder once installed.
QStringList Candidates() {
    const QString dir = QCoreApplication::applicationDirPath();
    return {QDir(dir).filePath(QStringLiteral(ANTENNA_BANDS_MODULE)),
            QDir::cleanPath(QDir(dir).filePath(
                QStringLiteral(ANTENNA_BANDS_MODULE_DIR "/" ANTENNA_BANDS_MODULE)))};
}

}  // namespace

CBandView* LoadBandWindow(dlg::CDialog& owner) {
    static MakeBandView make = nullptr;
    static QString failure;
    // Loaded once and kept for the life of the program: the windows it
    // makes use its code. The application owns the library object, whose
    // end does not unload the module, so that nothing is left behind at exit.
    static QLibrary* module = nullptr;
    if (!make && failure.isEmpty()) {
        for (const QString& path : Candidates()) {
            if (!QFile::exists(path)) continue;
            module = new QLibrary(path, QCoreApplication::instance());
            module->setLoadHints(QLibrary::ResolveAllSymbolsHint);
            make = reinterpret_cast<MakeBandView>(module->resolve(kMakeBandViewSymbol));
            if (make) break;
            failure = module->errorString();
            delete module;
            module = nullptr;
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
    return make(DialogBandViewHost(owner));
}
