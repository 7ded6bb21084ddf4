// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// Data exchange between a dialog's controls and its members: DDX_Text in
// both directions, DDV_MinMaxDouble, and the refusal that ends an exchange.
#include "dialogs/data_exchange.h"

#include <QLineEdit>
#include <QLocale>

#include "dialogs/dialog.h"
#include "text/c_number_text.h"
#include "text/decimal_text.h"

namespace dlg {

// Moves values between a dialog's controls and its members, in the direction m_bSaveAndValidate
// selects. Each step returns at once after a failure, so the first refusal is the one kept. A
// range check must directly follow the DDX_Text of its field, since it reports against the last
// control prepared.
std::string LocaleDecimalSeparator() { return QLocale().decimalPoint().toStdString(); }

void CDataExchange::Fail(const QString& why) {
    m_failed = true;
    m_failure = why;
    // Focus moves only when reading the controls, and only to a visible one; selecting the text
    // lets typing replace it.
    if (!m_bSaveAndValidate) return;
    if (QWidget* w = m_pDlgWnd->GetDlgItem(m_idLastControl); w && w->isVisible()) {
        w->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
    }
}

void DDX_Text(CDataExchange* pDX, int id, double& value) {
    if (pDX->failed()) return;
    pDX->PrepareCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        pDX->m_pDlgWnd->SetDlgItemText(id, QString::fromStdString(FormatDialogNumber(value)));
        return;
    }
    const ScannedDecimal<double> parsed =
        ScanDialogText(pDX->m_pDlgWnd->GetDlgItemText(id).toStdString(), LocaleDecimalSeparator());
    if (!parsed.ok()) {
        CDialog* dlg = pDX->m_pDlgWnd;
        const QString why =
            parsed.invisible ? dlg->InvisibleCharacterText(id) : dlg->NotANumberText(id);
        dlg->MessageBox(why, {}, MessageIcon::Warning);
        pDX->Fail(why);
        return;
    }
    // Reached only after a successful parse, so a refused text leaves the member as it was.
    value = parsed.value;
}

void DDX_Text(CDataExchange* pDX, int id, std::string& value) {
    if (pDX->failed()) return;
    pDX->PrepareCtrl(id);
    // The strings are 8-bit text.
    if (pDX->m_bSaveAndValidate)
        value = pDX->m_pDlgWnd->GetDlgItemText(id).toLatin1().toStdString();
    else
        pDX->m_pDlgWnd->SetDlgItemText(
            id, QString::fromLatin1(value.data(), static_cast<qsizetype>(value.size())));
}

void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal) {
    if (pDX->failed() || !pDX->m_bSaveAndValidate) return;
    // Both limits are allowed. A NaN fails both comparisons and is therefore refused.
    if (value >= minVal && value <= maxVal) return;
    const QString why = pDX->m_pDlgWnd->OutOfRangeText(pDX->m_idLastControl, minVal, maxVal);
    pDX->m_pDlgWnd->MessageBox(why, {}, MessageIcon::Warning);
    pDX->Fail(why);
}

}  // namespace dlg
