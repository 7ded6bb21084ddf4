// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// Saving a file from a window: the save policy of file_save.h, and a
// message box that names the file and the system's reason when it fails.
#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

namespace dlg {

// Writes bytes to path. On failure shows "<what> could not be saved to
// <path>.\n<reason>" over owner, the path shortened in the middle when it is
// long and given whole in the box's details, and returns false.
bool SaveToFile(QWidget* owner, const QString& path, const QByteArray& bytes, const QString& what);

// The path as a message box line shows it: whole, or with its middle left
// out when it would not fit.
QString ShortenedPath(const QString& path);

}  // namespace dlg
