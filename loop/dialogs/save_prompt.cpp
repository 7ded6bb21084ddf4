// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// Saving bytes to a file the user picks: prompt, the save policy's write,
// failure box.
#include "dialogs/save_prompt.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <string_view>

#include "dialogs/dialog.h"
#include "files/file_save.h"

namespace dlg {
namespace {

// Well inside the widest message box line, icon and margins included.
constexpr int kPathWidth = 480;

}  // namespace

QString ShortenedPath(const QString& path) {
    const QFontMetrics metrics(QApplication::font("QMessageBox"));
    return metrics.elidedText(path, Qt::ElideMiddle, kPathWidth);
}

bool SaveBytesToFile(CDialog& owner, const SaveFileRequest& request, const QByteArray& bytes,
                     const QString& failureText) {
    return SaveBytesToFile(
        owner, &owner, request, [&bytes](const QString&) { return bytes; }, failureText);
}

bool SaveBytesToFile(CDialog& owner, QWidget* parent, const SaveFileRequest& request,
                     const std::function<QByteArray(const QString& path)>& bytesFor,
                     const QString& failureText) {
    const QString path = owner.hooks().promptSaveFileName(parent, request);
    if (path.isEmpty()) return false;
    const QByteArray bytes = bytesFor(path);

    const filesave::Result result =
        filesave::SaveBytes(QFile::encodeName(path).toStdString(),
                            std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    if (result.ok) return true;

    const QString shown = QDir::toNativeSeparators(path);
    QString details = shown;
    const QString target = QFile::decodeName(QByteArray::fromStdString(result.target));
    if (!target.isEmpty() && target != path)
        details += QStringLiteral("\nwhich leads to ") + QDir::toNativeSeparators(target);
    owner.hooks().messageBox(
        parent, failureText.arg(ShortenedPath(shown), QString::fromLocal8Bit(result.reason)),
        QCoreApplication::applicationName(), MessageIcon::Warning, details);
    return false;
}

}  // namespace dlg
