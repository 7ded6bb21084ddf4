// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// Loads the "Across the Bands" window from its module on the first request,
// so that the chart library and its OpenGL dependencies are neither mapped
// nor relocated while the program starts.
#pragma once

#include "bands/band_view.h"

// A factory for SetBandViewFactory. Shows a message and returns null when
// the module cannot be loaded.
CBandView* LoadBandWindow(dlg::CDialog& owner);
