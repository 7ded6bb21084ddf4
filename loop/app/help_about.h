// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The help dialog (template 130) and the about box (template 100).
#pragma once

#include "dialog.h"

class CAboutDlg : public dlg::CDialog {
    Q_OBJECT

public:
    CAboutDlg();
    ~CAboutDlg() override;

protected:
    void DoDataExchange(dlg::CDataExchange* pDX) override;
};

class CHelpDlg : public dlg::CDialog {
    Q_OBJECT

public:
    explicit CHelpDlg(QWidget* parent);
    ~CHelpDlg() override;

protected:
    void DoDataExchange(dlg::CDataExchange* pDX) override;
    bool OnInitDialog() override;
};
