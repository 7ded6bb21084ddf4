// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// Saving bytes to a file the user picks: prompt, atomic write, failure box.
#include "save_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

#include "dialog.h"

namespace dlg {
namespace {

// Writes unbuffered and remembers a short write: QSaveFile (Qt 6.4) commits
// a file cut short by a full disk or a size limit as if it were complete,
// so the check has to be here.
QString WriteAll(QSaveFile& file, const QByteArray& bytes) {
    errno = 0;
    if (file.write(bytes.constData(), bytes.size()) == bytes.size()) return {};
    const int err = errno;
    return err ? QString::fromLocal8Bit(std::strerror(err)) : file.errorString();
}

}  // namespace

bool SaveBytesToFile(CDialog& owner, const SaveFileRequest& request, const QByteArray& bytes,
                     const QString& failureText) {
    const QString path = owner.hooks().promptSaveFileName(&owner, request);
    if (path.isEmpty()) return false;

    // The old file stays as it was until the new one is complete.
    QSaveFile file(path);
    QString reason;
    const QFileInfo target(path);
    if (target.exists() && !target.isFile() && !target.isDir()) {
        // QSaveFile would rename its new file over a device or pipe, which
        // root is allowed to do: /dev/full would be gone.
        reason = QStringLiteral("It is a device or other special file, not a regular file.");
    } else if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        reason = file.errorString();
    } else if (reason = WriteAll(file, bytes); !reason.isEmpty()) {
        file.cancelWriting();
    } else if (!file.commit()) {
        reason = file.errorString();
    }
    if (reason.isEmpty()) return true;
    owner.MessageBox(failureText.arg(QDir::toNativeSeparators(path), reason), {},
                     MessageIcon::Warning);
    return false;
}

}  // namespace dlg
