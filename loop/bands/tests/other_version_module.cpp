// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// A bands module as one built against the next version of the interface
// would be: its entry point answers, with a version this program does not
// have, and nothing of its maker may be called.
#include "bands/band_view.h"

namespace {

CBandView* NeverCalled(const BandViewHost&) { __builtin_trap(); }

constexpr BandViewModule kModule{kBandViewInterfaceVersion + 1, &NeverCalled};

}  // namespace

extern "C" Q_DECL_EXPORT const BandViewModule* antenna_band_view_module() { return &kModule; }
