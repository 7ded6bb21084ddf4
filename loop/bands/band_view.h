// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// What the main dialog knows of the "Across the Bands" window. The window
// itself (and the chart library under it) is made by a factory the program
// installs, so that the dialogs and the tests that do not show it never
// include or link the charts.
#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <functional>

#include "core/band_table.h"
#include "dialogs/dialog_hooks.h"

namespace dlg {
class CDialog;
}

class CBandView : public QWidget {
public:
    using QWidget::QWidget;
    // Shows this design; called with every pass that completes.
    virtual void SetDesign(const LoopDesign& design) = 0;
};

// All the window takes from the program, handed over when it is made, so
// that the module needs nothing of the program's own code: the window it
// stays on top of, and the program's one save, which prompts for a file,
// writes the bytes made for the path chosen and tells of a failure
// (failureText gets the path as %1, the reason as %2), the prompt and the
// box owned by `parent`; true when the file was written.
struct BandViewHost {
    QWidget* owner = nullptr;
    std::function<bool(QWidget* parent, const dlg::SaveFileRequest& request,
                       const std::function<QByteArray(const QString& path)>& bytesFor,
                       const QString& failureText)>
        save;
};

// The host of a window owned by a dialog, saving through the dialog's hooks.
BandViewHost DialogBandViewHost(dlg::CDialog& owner);

// The module's one entry point, found by this name.
using MakeBandView = CBandView* (*)(const BandViewHost& host);
inline constexpr char kMakeBandViewSymbol[] = "antenna_create_band_window";

// Makes the window as a top-level child of owner; null when no factory is
// installed.
using BandViewFactory = CBandView* (*)(dlg::CDialog& owner);
BandViewFactory SetBandViewFactory(BandViewFactory factory);
CBandView* CreateBandView(dlg::CDialog& owner);
