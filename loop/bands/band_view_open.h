// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The open the program hands the bands window: the dialog's prompt, the
// file read, and one message for a file not read or refused.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "dialogs/dialog_hooks.h"

namespace dlg {
class CDialog;
}

// As BandViewHost::open describes; the prompt and the message through
// owner's hooks.
bool OpenBytesFromFile(
    dlg::CDialog& owner, QWidget* parent, const dlg::OpenFileRequest& request, qint64 maxBytes,
    const std::function<QString(const QString& path, const QByteArray& bytes)>& take,
    const QString& failureText);
