// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// Finds the bands module beside the program or in its private library
// folder, loads it once, checks its interface version and makes the window
// through its one entry point.
#include "app/band_loader.h"

#include <QCoreApplication>
#include <QDir>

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
    // Loaded once and kept for the life of the program: the windows it
    // makes use its code.
    static MakeBandView make = nullptr;
    static QString failure;
    if (!make && failure.isEmpty()) make = LoadBandViewModule(Candidates(), failure);
    if (!make) {
        owner.MessageBox(QStringLiteral("The bands window could not be loaded.\n%1").arg(failure),
                         {}, dlg::MessageIcon::Warning);
        return nullptr;
    }
    return make(DialogBandViewHost(owner));
}
