// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The factory slot the program fills with the bands window's maker, and
// what a dialog hands the window.
#include "bands/band_view.h"

#include "dialogs/dialog.h"
#include "dialogs/save_prompt.h"

namespace {
BandViewFactory g_factory = nullptr;
}

BandViewHost DialogBandViewHost(dlg::CDialog& owner) {
    return {&owner, [&owner](QWidget* parent, const dlg::SaveFileRequest& request,
                             const std::function<QByteArray(const QString&)>& bytesFor,
                             const QString& failureText) {
                return dlg::SaveBytesToFile(owner, parent, request, bytesFor, failureText);
            }};
}

BandViewFactory SetBandViewFactory(BandViewFactory factory) {
    const BandViewFactory old = g_factory;
    g_factory = factory;
    return old;
}

CBandView* CreateBandView(dlg::CDialog& owner) { return g_factory ? g_factory(owner) : nullptr; }
