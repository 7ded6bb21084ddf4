// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// printf-style number texts in the "C" conventions, whatever the locale.
#include "text/c_number_text.h"

#include <charconv>

namespace {
// Fixed notation of the largest double with three decimals is 313 characters.
constexpr int kBufferSize = 400;
}  // namespace

std::string FixedText(double value, int precision, int width) {
    char buffer[kBufferSize];
    const auto res =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    std::string text(buffer, res.ec == std::errc() ? res.ptr : buffer);
    if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string GeneralText(double value, int precision) {
    char buffer[kBufferSize];
    const auto res =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    return std::string(buffer, res.ec == std::errc() ? res.ptr : buffer);
}
