// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// Resource identifiers of the calculator: its dialog templates, the About
// command, and (from the core) the control identifiers.
#pragma once

#include "core/control_ids.h"

// clang-format off
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_ANTENNA_DIALOG = 102;
inline constexpr int IDD_HELP = 130;
inline constexpr int IDM_ABOUTBOX = 0x0010;
// clang-format on
