// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
#include "bands/band_view_open.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "dialogs/dialog.h"
#include "dialogs/save_prompt.h"

bool OpenBytesFromFile(
    dlg::CDialog& owner, QWidget* parent, const dlg::OpenFileRequest& request, qint64 maxBytes,
    const std::function<QString(const QString& path, const QByteArray& bytes)>& take,
    const QString& failureText) {
    if (!owner.hooks().promptOpenFileName) return false;
    const QString path = owner.hooks().promptOpenFileName(parent, request);
    if (path.isEmpty()) return false;
    const QString shown = QDir::toNativeSeparators(path);
    // As the dialog's own Open tells it: the file shortened, the whole path
    // behind the details button.
    const auto refuse = [&](const QString& why) {
        owner.hooks().messageBox(parent, failureText.arg(dlg::ShortenedPath(shown), why),
                                 QCoreApplication::applicationName(), dlg::MessageIcon::Warning,
                                 shown);
        return false;
    };
    if (QFileInfo(path).isDir()) return refuse(QStringLiteral("It is a folder, not a file."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return refuse(file.errorString() + QLatin1Char('.'));
    // One byte past the limit is enough for the reader to refuse it.
    const QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) return refuse(file.errorString() + QLatin1Char('.'));
    const QString why = take(path, bytes);
    if (!why.isEmpty()) return refuse(why);
    return true;
}
