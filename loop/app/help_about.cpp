// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The help dialog and the about box: their templates, nothing more.
#include "app/help_about.h"

#include "app/antenna_templates.h"

CAboutDlg::CAboutDlg(dlg::Hooks hooks, QWidget* parent)
    : CDialog(AboutDialogTemplate(), std::move(hooks), parent) {}
CAboutDlg::~CAboutDlg() = default;

CHelpDlg::CHelpDlg(dlg::Hooks hooks, QWidget* parent)
    : CDialog(HelpDialogTemplate(), std::move(hooks), parent) {}
CHelpDlg::~CHelpDlg() = default;
