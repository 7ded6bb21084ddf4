// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
#include "safe_save.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace dlg {

namespace {

// Writes into a file being saved, unbuffered, and remembers a short write:
// QSaveFile (Qt 6.4) commits a file cut short by a full disk or a size
// limit as if it were complete, so the check has to be here.
class SaveFileSink final : public ByteSink {
public:
    explicit SaveFileSink(QSaveFile& file) : m_file(file) {}
    void Write(std::string_view bytes) override {
        if (!m_failure.isEmpty()) return;
        const auto size = static_cast<qint64>(bytes.size());
        errno = 0;
        if (m_file.write(bytes.data(), size) != size) {
            const int err = errno;
            m_failure = err ? QString::fromLocal8Bit(std::strerror(err)) : m_file.errorString();
        }
    }
    const QString& failure() const { return m_failure; }

private:
    QSaveFile& m_file;
    QString m_failure;
};

}  // namespace

bool SaveWithPrompt(QWidget* owner, const SaveFileRequest& request, const FileWriter& write) {
    const QString path = PromptSaveFileName(owner, request);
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
    } else {
        SaveFileSink sink(file);
        write(sink);
        if (!sink.failure().isEmpty()) {
            reason = sink.failure();
            file.cancelWriting();
        } else if (!file.commit()) {
            reason = file.errorString();
        }
    }
    if (reason.isEmpty()) return true;
    ShowMessageBox(owner,
                   QStringLiteral("The design could not be saved to %1.\n%2")
                       .arg(QDir::toNativeSeparators(path), reason),
                   CDialog::appName(), MB_ICONEXCLAMATION);
    return false;
}

}  // namespace dlg
