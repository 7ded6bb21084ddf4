// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// Data exchange between a dialog's controls and its members, in both
// directions, with range checks that end the exchange at the first refusal.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace dlg {

class CDialog;

// The decimal separator of the user's locale, which the number boxes read as
// well as ".".
std::string LocaleDecimalSeparator();

class CDataExchange {
public:
    CDataExchange(CDialog* dialog, bool saveAndValidate)
        : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
    void PrepareCtrl(int id) { m_idLastControl = id; }
    // Ends the exchange at the current field: later steps do nothing.
    // `why` is what the user was told.
    void Fail(const QString& why = {});
    bool failed() const { return m_failed; }
    const QString& failure() const { return m_failure; }

    CDialog* m_pDlgWnd;
    bool m_bSaveAndValidate;
    int m_idLastControl = 0;

private:
    bool m_failed = false;
    QString m_failure;
};

void DDX_Text(CDataExchange* pDX, int id, double& value);
void DDX_Text(CDataExchange* pDX, int id, std::string& value);
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal);

}  // namespace dlg
