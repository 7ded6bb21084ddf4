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
#include <string>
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
    return SaveBytesToFile(
        owner, parent, request,
        [&bytesFor](const QString& path) { return SaveContent::Bytes(bytesFor(path)); },
        failureText);
}

bool SaveBytesToFile(CDialog& owner, QWidget* parent, const SaveFileRequest& request,
                     const std::function<SaveContent(const QString& path)>& contentFor,
                     const QString& failureText) {
    const QString path = owner.hooks().promptSaveFileName(parent, request);
    if (path.isEmpty()) return false;
    return SaveBytesToPath(owner, parent, path, contentFor, failureText);
}

bool SaveBytesToPath(CDialog& owner, QWidget* parent, const QString& path,
                     const std::function<SaveContent(const QString& path)>& contentFor,
                     const QString& failureText) {
    const QString shown = QDir::toNativeSeparators(path);
    const auto tell = [&](const QString& reason, const QString& details, MessageIcon icon,
                          const QString& question = {}) {
        QString text = failureText.arg(ShortenedPath(shown), reason);
        if (!question.isEmpty()) text += QStringLiteral("\n\n") + question;
        return owner.hooks().messageBox(parent, text, QCoreApplication::applicationName(), icon,
                                        details);
    };

    const SaveContent content = contentFor(path);
    if (!content.ok()) {
        tell(content.failure(), shown, MessageIcon::Warning);
        return false;
    }
    const QByteArray& bytes = content.bytes();
    const std::string nativePath = QFile::encodeName(path).toStdString();
    const std::string_view view(bytes.constData(), static_cast<size_t>(bytes.size()));
    filesave::Result result = filesave::SaveBytes(nativePath, view);

    // The name chosen, and where it led when that is another file.
    const auto detailsOf = [&](const filesave::Result& r) {
        QString details = shown;
        const QString target = QFile::decodeName(QByteArray::fromStdString(r.target));
        if (!target.isEmpty() && target != path)
            details += QStringLiteral("\nwhich leads to ") + QDir::toNativeSeparators(target);
        return details;
    };
    const QString details = detailsOf(result);
    const QString reason = QString::fromLocal8Bit(result.reason);
    if (result.appeared) {
        // The overwrite question the prompt would have asked, had the file
        // been there when the name was chosen.
        if (tell(reason, details, MessageIcon::Question,
                 QStringLiteral("Do you want to replace it?")) != IDYES)
            return false;
        result = filesave::SaveBytes(nativePath, view);
    } else if (result.lockedByAnother) {
        if (tell(reason, details, MessageIcon::Question,
                 QStringLiteral("Save anyway? A new file then takes the old one's place; the "
                                "other program keeps the old file it has open, and no text is "
                                "mixed with another.")) != IDYES)
            return false;
        filesave::Options anyway;
        anyway.despiteLock = true;
        result = filesave::SaveBytes(nativePath, view, anyway);
    }
    if (result.ok) return true;
    tell(QString::fromLocal8Bit(result.reason), detailsOf(result), MessageIcon::Warning);
    return false;
}

}  // namespace dlg
