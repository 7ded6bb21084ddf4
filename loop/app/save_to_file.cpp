// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
#include "save_to_file.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>

#include "dialog.h"
#include "file_save.h"

namespace dlg {

namespace {

// Well inside the widest message box line, icon and margins included.
constexpr int kPathWidth = 480;

}  // namespace

QString ShortenedPath(const QString& path) {
    // Measured in the font set for message boxes, so that the 480-pixel limit holds for the text
    // as drawn there.
    const QFontMetrics metrics(QApplication::font("QMessageBox"));
    return metrics.elidedText(path, Qt::ElideMiddle, kPathWidth);
}

bool SaveToFile(QWidget* owner, const QString& path, const QByteArray& bytes, const QString& what) {
    // The explicit size keeps zero bytes in the data from ending it early; the view borrows from
    // bytes, which outlives the call.
    const filesave::Result result = filesave::SaveBytes(
        QFile::encodeName(path).toStdString(), std::string_view(bytes.constData(), bytes.size()));
    if (result.ok) return true;
    const QString shown = QDir::toNativeSeparators(path);
    QString details = shown;
    const QString target = QFile::decodeName(QByteArray::fromStdString(result.target));
    // Compared with path as passed in, before separators are converted, so the second line appears
    // only when the result names a different file.
    if (!target.isEmpty() && target != path)
        details += QStringLiteral("\nwhich leads to ") + QDir::toNativeSeparators(target);
    // One arg call with all three texts fills the places in a single pass: a "%2" inside a file
    // name stays as it is.
    ShowMessageBox(owner,
                   QStringLiteral("%1 could not be saved to %2.\n%3")
                       .arg(what, ShortenedPath(shown), QString::fromLocal8Bit(result.reason)),
                   CDialog::appName(), MB_ICONEXCLAMATION, details);
    return false;
}

}  // namespace dlg
