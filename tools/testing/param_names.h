// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// A readable, stable GoogleTest name for a parameterised case from its
// description, so that ctest names carry words instead of the case's bytes.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace testsupport {

// Letters and digits kept, every other run of characters one '_':
// "80 m's reach, 10 to 150 pF" -> "80_m_s_reach_10_to_150_pF".
inline std::string ParamName(std::string_view description) {
    std::string name;
    for (const char c : description) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name;
}

}  // namespace testsupport
