// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// Saving a file the user names: the save prompt, then a write that leaves an
// existing file as it was unless the new one is complete, and a message that
// names the file and the reason when it fails.
#pragma once

#include <QString>

#include <functional>

#include "dialog.h"
#include "report.h"

class QWidget;

namespace dlg {

// Writes the file's bytes into the sink it is given.
using FileWriter = std::function<void(ByteSink& sink)>;

// Returns true when a file was written, false when the user cancelled or
// the save failed (the message has been shown then).
bool SaveWithPrompt(QWidget* owner, const SaveFileRequest& request, const FileWriter& write);

}  // namespace dlg
