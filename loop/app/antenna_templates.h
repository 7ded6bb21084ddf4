// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The calculator's dialog templates: main dialog, About box, help dialog.
#pragma once

#include "dialogs/dialog_template.h"

const dlg::DialogTemplate& MainDialogTemplate();   // IDD_ANTENNA_DIALOG
const dlg::DialogTemplate& AboutDialogTemplate();  // IDD_ABOUTBOX
const dlg::DialogTemplate& HelpDialogTemplate();   // IDD_HELP
