// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The one decimal scanner of both programs: blanks around, an optional
// sign, digits with an optional decimal separator, an optional exponent;
// nothing else ("nan", "inf", hex, thousands separators, trailing text).
// What differs between callers is a parameter: which characters are blanks,
// which separators are read (tried in order), and float or double.
#pragma once

#include <optional>
#include <span>
#include <string_view>

enum class DecimalStatus { Number, NotANumber, TooLarge };

template <typename T>
struct ScannedDecimal {
    T value{};
    DecimalStatus status = DecimalStatus::NotANumber;
    bool ok() const { return status == DecimalStatus::Number; }
};

struct DecimalSyntax {
    std::string_view blanks;                       // skipped before and after
    std::span<const std::string_view> separators;  // e.g. {".", locale's}
};

// A number below the type's range reads as a zero of its sign; one beyond
// it is TooLarge.
ScannedDecimal<double> ScanDouble(std::string_view text, const DecimalSyntax& syntax);
ScannedDecimal<float> ScanFloat(std::string_view text, const DecimalSyntax& syntax);

// The syntax of the dialog layer's number boxes: ASCII blanks, "." only.
inline constexpr std::string_view kDotOnly[] = {"."};
inline constexpr DecimalSyntax kDialogNumberSyntax{" \t\r\n", kDotOnly};

// Not a number or beyond the double range: empty.
inline std::optional<double> ScanDecimal(std::string_view text, const DecimalSyntax& syntax) {
    const ScannedDecimal<double> s = ScanDouble(text, syntax);
    if (!s.ok()) return std::nullopt;
    return s.value;
}
