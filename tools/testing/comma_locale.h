// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The decimal-comma locales the tests run under: the toolkit sets the C
// library's LC_NUMERIC from the user's environment, and no number text of
// either program may follow it.
#pragma once

#include <clocale>

namespace testsupport {

// The locale the window tests start under, as the toolkit leaves the
// process when the user's environment names it.
inline constexpr const char* kCommaLocale = "de_DE.UTF-8";

// Locales with a decimal comma, tried in turn where any one will do.
inline constexpr const char* kCommaLocaleProbes[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8",
                                                     "nl_NL.UTF-8"};

// Sets LC_NUMERIC to the first installed comma locale; false if none is.
inline bool SetCommaNumericLocale() {
    for (const char* name : kCommaLocaleProbes)
        if (std::setlocale(LC_NUMERIC, name)) return true;
    return false;
}

}  // namespace testsupport
