// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
#include "gui_support.h"
#include "band_window.h"
class AntennaBandsTest : public QObject {
    Q_OBJECT
private slots:
    void placeholder() {}
};
ANTENNA_GUI_TEST_MAIN(AntennaBandsTest)
#include "antenna_bands_test.moc"
