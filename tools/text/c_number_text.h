// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// printf-style number texts in the "C" conventions whatever the process
// locale is: the toolkit sets LC_NUMERIC from the environment, and the
// calculator's texts and report bytes must not change with it.
#pragma once

#include <string>

// As "%W.Pf": fixed, P decimals, right-aligned in at least W characters.
std::string FixedText(double value, int precision, int width);

// As "%.Pg".
std::string GeneralText(double value, int precision);
