// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
#include "help_about.h"

CAboutDlg::CAboutDlg() : CDialog(dlg::AboutDialogTemplate(), nullptr) {}
CAboutDlg::~CAboutDlg() = default;
void CAboutDlg::DoDataExchange(dlg::CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }

CHelpDlg::CHelpDlg(QWidget* parent) : CDialog(dlg::HelpDialogTemplate(), parent) {}
CHelpDlg::~CHelpDlg() = default;
void CHelpDlg::DoDataExchange(dlg::CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }

bool CHelpDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    return true;
}
