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

// `failureText` gets the path as %1 and the reason as %2. Returns true when
// the file was written, false when the user cancelled or it failed (the
// failure has then been shown in a message box owned by `owner`, the path
// shortened in the middle when it is long and given whole in the box's
// details).
bool SaveBytesToFile(CDialog& owner, const SaveFileRequest& request, const QByteArray& bytes,
                     const QString& failureText);
// The same through owner's hooks with the prompt and the failure box owned
// by `parent` (a window of its own gets the focus back when they close),
// the bytes made for the path chosen (a picture in the form its name says).
bool SaveBytesToFile(CDialog& owner, QWidget* parent, const SaveFileRequest& request,
                     const std::function<QByteArray(const QString& path)>& bytesFor,
                     const QString& failureText);

// The path as a message box line shows it: whole, or with its middle left
// out when it would not fit.
QString ShortenedPath(const QString& path);

}  // namespace dlg
