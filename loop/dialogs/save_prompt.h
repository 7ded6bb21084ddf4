// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The one save path of the dialog layer: ask for a file with the dialog's
// save prompt, write the bytes there under the save policy of file_save.h,
// and tell the user when it failed.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "dialogs/dialog_hooks.h"

namespace dlg {

class CDialog;

// What a producer made for the path chosen: the bytes to write, or why they
// could not be made. A failure writes nothing at all: the file already
// there keeps every byte, and the user is told `failure`.
//
// A producer of a picture or a table returns Failed whenever its writer
// reports failure (QImageWriter::write, QSvgGenerator's painter not active,
// a QBuffer that did not open) or its result is empty, with one clear
// sentence the box shows after failureText's first line, e.g.
//
//   if (!writer.write(image))
//       return SaveContent::Failed(
//           QStringLiteral("The chart could not be drawn at this size: %1.")
//               .arg(writer.errorString()));
//   return SaveContent::Bytes(buffer.data());
//
// Never written over a good file: an empty result that should not be empty.
class SaveContent {
public:
    static SaveContent Bytes(QByteArray bytes) { return SaveContent(std::move(bytes), {}); }
    static SaveContent Failed(QString why) { return SaveContent({}, std::move(why)); }
    bool ok() const { return m_failure.isEmpty(); }
    const QByteArray& bytes() const { return m_bytes; }
    const QString& failure() const { return m_failure; }

private:
    SaveContent(QByteArray bytes, QString failure)
        : m_bytes(std::move(bytes)), m_failure(std::move(failure)) {}
    QByteArray m_bytes;
    QString m_failure;
};

// `failureText` gets the path as %1 and the reason as %2. Returns true when
// the file was written, false when the user cancelled or it failed (the
// failure has then been shown in a message box owned by `owner`, the path
// shortened in the middle when it is long and given whole in the box's
// details).
//
// Two answers of the save policy become questions: another program holds a
// lock on the file (save anyway by replacing it with a new file?), and a
// file appeared under a new file's name while it was saved (replace it?).
// No is the default, and leaves the file as it is.
bool SaveBytesToFile(CDialog& owner, const SaveFileRequest& request, const QByteArray& bytes,
                     const QString& failureText);
// The same through owner's hooks with the prompt and the failure box owned
// by `parent` (a window of its own gets the focus back when they close),
// the bytes made for the path chosen (a picture in the form its name says).
bool SaveBytesToFile(CDialog& owner, QWidget* parent, const SaveFileRequest& request,
                     const std::function<QByteArray(const QString& path)>& bytesFor,
                     const QString& failureText);
// The same with a producer that may fail (see SaveContent): nothing is
// written then, and the box says why.
bool SaveBytesToFile(CDialog& owner, QWidget* parent, const SaveFileRequest& request,
                     const std::function<SaveContent(const QString& path)>& contentFor,
                     const QString& failureText);

// The same to a path already known (a design saved again under its own
// name): no prompt; the save policy's questions and the failure box as
// above.
bool SaveBytesToPath(CDialog& owner, QWidget* parent, const QString& path,
                     const std::function<SaveContent(const QString& path)>& contentFor,
                     const QString& failureText);

// The path as a message box line shows it: whole, or with its middle left
// out when it would not fit.
QString ShortenedPath(const QString& path);

}  // namespace dlg
