// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// What the main dialog knows of the "Across the Bands" window. The window
// itself (and the chart library under it) is made by a factory the program
// installs, so that the dialogs and the tests that do not show it never
// include or link the charts.
#pragma once

#include <QWidget>

#include "core/band_table.h"

namespace dlg {
class CDialog;
}

class CBandView : public QWidget {
public:
    using QWidget::QWidget;
    // Shows this design; called with every pass that completes.
    virtual void SetDesign(const LoopDesign& design) = 0;
};

// Makes the window as a top-level child of owner, whose hooks its save and
// its messages go through; null when no factory is installed.
using BandViewFactory = CBandView* (*)(dlg::CDialog& owner);
BandViewFactory SetBandViewFactory(BandViewFactory factory);
CBandView* CreateBandView(dlg::CDialog& owner);
