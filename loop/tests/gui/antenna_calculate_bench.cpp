// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// How long one click on Calculate takes, through the widgets: validation,
// the pass, and showing the twelve results.
#include "gui_support.h"

using namespace gui;

class AntennaCalculateBench : public QObject {
    Q_OBJECT

private slots:
    void calculateClick();
};

void AntennaCalculateBench::calculateClick() {
    MessageBoxRecorder boxes;
    auto d = OpenDialog();
    QWidget* calculate = d->GetDlgItem(dlg::IDOK);
    Type(*d, IDC_FREQUENCY, "14.2");
    QBENCHMARK {
        QTest::mouseClick(calculate, Qt::LeftButton);
    }
    QCOMPARE(d->data().m_frequency, 14.2);
    QCOMPARE(d->GetDlgItemText(IDC_WAVELENGTH), QString("  0.152"));
    QVERIFY(boxes.boxes.empty());
}

ANTENNA_GUI_TEST_MAIN(AntennaCalculateBench)
#include "antenna_calculate_bench.moc"
