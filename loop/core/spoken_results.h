// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The line a screen reader speaks after a completed pass.
#pragma once

#include <string>

#include "core/calc_pass.h"

// The results a user tunes by, most important first, from the pass's own
// display strings: "Efficiency 95.2 %, bandwidth 151.2 kHz, capacitor
// 3.4 pF at 2.9 kV". Blanks the strings are padded with are left out; a
// result with no text is left out too.
std::string SpokenResults(const LoopDialogData& pass);
