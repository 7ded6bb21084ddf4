// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The help dialog (template 130) and the about box (template 100).
#pragma once

#include "dialogs/dialog.h"

class CAboutDlg : public dlg::CDialog {
    Q_OBJECT

public:
    CAboutDlg(dlg::Hooks hooks, QWidget* parent);
    ~CAboutDlg() override;
};

class CHelpDlg : public dlg::CDialog {
    Q_OBJECT

public:
    CHelpDlg(dlg::Hooks hooks, QWidget* parent);
    ~CHelpDlg() override;
};
