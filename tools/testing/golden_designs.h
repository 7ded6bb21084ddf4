// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The loop designs whose calculation pass is known to the character: the
// core's tests run them through the pass, the window tests through the
// dialog, and both compare with these strings.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace testsupport {

struct GoldenDesign {
    const char* column;  // "A" ... "F", or a name for designs beyond them
    bool metric;
    bool copper;
    int shape;  // 1 octagon, 2 circle, 3 square
    double circumference, conductorDiameter, frequency, power;
    // The twelve results in the order of the pass, before right alignment.
    std::array<const char*, 12> results;
    bool warning;
};

// clang-format off
inline constexpr GoldenDesign kGoldenDesigns[] = {
    {"A", false, true, 1, 10, 0.875, 28, 100,
     {"7.5", "2.9", "3.4", "185.2", "1.182", "0.060", "2.616", "460.2", "151.2", "3.0", "0.299", "95.2"}, false},
    {"B", true, true, 1, 3.0, 22.225, 28, 100,
     {"0.7", "3.0", "3.6", "194.1", "1.110", "0.059", "2.579", "453.7", "144.3", "0.9", "0.294", "94.9"}, false},
    {"C", false, false, 1, 10, 0.875, 28, 100,
     {"7.5", "2.8", "3.4", "171.8", "1.182", "0.157", "2.616", "460.2", "162.9", "3.0", "0.299", "88.3"}, false},
    {"D", false, true, 2, 10, 0.875, 28, 100,
     {"8.0", "2.8", "3.4", "167.2", "1.316", "0.060", "2.616", "460.2", "167.4", "3.2", "0.299", "95.6"}, false},
    {"E", false, false, 3, 12, 0.5, 14.2, 50,
     {"9.0", "2.7", "25.7", "451.5", "0.111", "0.234", "3.497", "312.0", "31.4", "3.0", "0.182", "32.2"}, false},
    {"F", false, true, 1, 1, 30, 10, 100,
     {"0.1", "9.6", "-1135.6", "-65614.3", "0.000", "0.000", "-0.223", "-14.0", "-0.2", "0.3", "0.011", "1.8"}, false},
    {"metric circle", true, true, 2, 3.0, 22.225, 28, 100,
     {"0.7", "2.8", "3.6", "175.3", "1.235", "0.059", "2.579", "453.7", "159.7", "1.0", "0.294", "95.4"}, false},
};
// clang-format on

// The design of that column; an unknown name is a fault of the test itself.
constexpr const GoldenDesign& Golden(std::string_view column) {
    for (const GoldenDesign& d : kGoldenDesigns)
        if (column == d.column) return d;
    throw "no such golden design";
}

}  // namespace testsupport
