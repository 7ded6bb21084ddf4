// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The calculator's main dialog (template 102) and the application object.
#pragma once

#include <memory>

#include "calc_pass.h"
#include "dialog.h"
#include "loop_model.h"

class CAntennaDlg : public dlg::CDialog, public LoopDialogData {
    Q_OBJECT

public:
    explicit CAntennaDlg(QWidget* parent = nullptr);
    ~CAntennaDlg() override;

    // The model, for those that look at the dialog from outside.
    const CLoopAntenna& loop() const { return *m_loop; }
    // The design the report describes: inputs, units and results of the
    // last pass that completed.
    const LoopDialogData& lastCompletedPass() const { return m_lastPass; }

    // Handlers of the message map, public so they can be driven directly.
    void OnStandard();
    void OnMetric();
    void OnOctagon();
    void OnCircle();
    void OnSquare();
    void OnCopper();
    void OnAluminum();
    void OnSaveButton();
    void OnHelpButton();

protected:
    void DoDataExchange(dlg::CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnSysCommand(unsigned id, long lParam) override;
    QString NotANumberText(int id) override;
    QString OutOfRangeText(int id, double minVal, double maxVal) override;

private:
    void SwitchUnits(bool metric);
    void DescribeControls();
    void DescribeUnitDependentResults();
    void DescribeRadioButtons();

    QIcon m_hIcon;
    std::unique_ptr<CLoopAntenna> m_loop;
    LoopDialogData m_lastPass;
};

class CAntennaApp : public dlg::CWinApp {
public:
    CAntennaApp() = default;
    bool InitInstance() override;
};
