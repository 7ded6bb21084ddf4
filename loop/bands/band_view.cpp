// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The factory slot the program fills with the bands window's maker.
#include "bands/band_view.h"

namespace {
BandViewFactory g_factory = nullptr;
}

BandViewFactory SetBandViewFactory(BandViewFactory factory) {
    const BandViewFactory old = g_factory;
    g_factory = factory;
    return old;
}

CBandView* CreateBandView(dlg::CDialog& owner) { return g_factory ? g_factory(owner) : nullptr; }
