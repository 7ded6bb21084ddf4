// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// Text <-> number for the calculator's input boxes, and their ranges.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// A decimal floating-point number with optional blanks around it, "." as the
// separator, an optional exponent; nothing else ("nan", "inf", hex, "1,5").
// Out-of-range magnitudes ("1e999") are not numbers either.
// decimalSeparator is the user's locale's (UTF-8), read as well as "." where
// it is another: with "," both "1,5" and "1.5" are 1.5. A separator that
// could be part of a number itself (a digit, sign, "e", blank) is ignored.
std::optional<double> ParseDialogDouble(std::string_view text,
                                        std::string_view decimalSeparator = ".");

// Shortest general form with up to 15 significant digits: 28 -> "28",
// 0.875 -> "0.875".
std::string FormatDialogDouble(double value);

enum class UnitSystem { Standard, Metric, Both };

struct InputField {
    int controlId;
    const char* caption;  // as the dialog labels the row
    const char* unit;     // unit label text, ASCII
    double minimum;
    double maximum;
    UnitSystem shownIn;
};

// In exchange order.
inline constexpr std::array<InputField, 6> kInputFields{{
    {1010, "Operating Frequency", "MHz", 1.0, 30.0, UnitSystem::Both},
    {1012, "Operating Power", "watts", 1.0, 1500.0, UnitSystem::Both},
    {1014, "Conductor Diameter", "inches", 0.05, 30.0, UnitSystem::Standard},
    {1011, "Loop Circumference", "feet", 1.0, 312.0, UnitSystem::Standard},
    {1032, "Loop Circumference", "meters", 1.0, 95.0, UnitSystem::Metric},
    {1033, "Conductor Diameter", "mm", 1.0, 9500.0, UnitSystem::Metric},
}};

inline bool InRange(const InputField& field, double value) {
    return value >= field.minimum && value <= field.maximum;
}

// "Loop Circumference must be a number from 1 to 95 meters", with a hint
// naming the Units choice when the box is hidden in the current units.
std::string ValidationMessage(const InputField& field, bool metricSelected);
// The refusal of a text that is not a number at all: "Conductor Diameter: the
// text in the box is not a number. It must be a number from 0.05 to 30
// inches", with the same hint.
std::string NotANumberMessage(const InputField& field, bool metricSelected);
