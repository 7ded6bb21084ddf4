// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// What the main dialog knows of the "Across the Bands" window. The window
// itself (and the chart library under it) is made by a factory the program
// installs, so that the dialog layer and the programs that do not show it
// never include or link the charts.
#pragma once

#include <QWidget>

#include "band_table.h"

class CBandView : public QWidget {
public:
    using QWidget::QWidget;
    // Shows this design; called with every pass that completes.
    virtual void SetDesign(const LoopDesign& design) = 0;
};

// Makes the window as a top-level child of owner; null when none is installed.
using BandViewFactory = CBandView* (*)(QWidget* owner);
BandViewFactory SetBandViewFactory(BandViewFactory factory);
CBandView* CreateBandView(QWidget* owner);
