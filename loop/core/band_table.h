// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// One loop design across the amateur bands: a row per band from the loop
// model at each band's edges and centre, a sentence on the tuning capacitor
// to buy, the same table as CSV, and the curves of the chart.
#pragma once

#include <string>
#include <vector>

#include "core/calc_pass.h"

struct AmateurBand {
    const char* name;
    double lowMHz;
    double highMHz;
};

// The widest allocation of the three regions, so that a capacitor chosen
// from them covers the band everywhere.
// clang-format off
inline constexpr AmateurBand kAmateurBands[] = {
    {"160 m", 1.8, 2.0},      {"80 m", 3.5, 4.0},     {"60 m", 5.3515, 5.3665},
    {"40 m", 7.0, 7.3},       {"30 m", 10.1, 10.15},  {"20 m", 14.0, 14.35},
    {"17 m", 18.068, 18.168}, {"15 m", 21.0, 21.45},  {"12 m", 24.89, 24.99},
    {"10 m", 28.0, 29.7},
};
// clang-format on

// What a pass calculated from: the dialog data (inputs and units) and the
// model's shape and material choices at that moment.
struct LoopDesign {
    LoopDialogData data;
    LoopShape shape = LoopShape::Octagon;
    Material material = Material::Copper;
};

struct BandRow {
    const AmateurBand* band = nullptr;
    double capLowPf = 0;       // tuning capacitor at the low edge
    double capHighPf = 0;      // and at the high edge
    double capKv = 0;          // largest capacitor voltage of low, centre, high
    double efficiencyPct = 0;  // at the centre, as the next three
    double bandwidthKhz = 0;
    double q = 0;
    double wavelength = 0;  // conductor length at the high edge
    bool tooLarge = false;  // same rule as the dialog's warning

    // The seven numbers as the table and the CSV write them.
    std::string capLowText() const;
    std::string capHighText() const;
    std::string capKvText() const;
    std::string efficiencyText() const;
    std::string bandwidthText() const;
    std::string qText() const;
    std::string wavelengthText() const;
    bool capHighPositive() const { return capHighPf > 0; }
};

struct BandTable {
    std::string designLine;  // "10 ft octagon, 0.875 in copper, 100 W"
    std::vector<BandRow> rows;
    std::string summary;
};

BandTable MakeBandTable(const LoopDesign& design);

// The eleven fields of a row as the table and the CSV write them: band,
// low and high edge, the seven numbers, "yes" or "no".
std::vector<std::string> BandRowFields(const BandRow& row);
// Why a row is too large, for its tooltip; empty when it is not.
std::string TooLargeReason(const BandRow& row);

// UTF-8, comma-separated, CR LF after every line, header first.
std::string BandTableCsv(const BandTable& table);
inline constexpr const char* kBandCsvHeader =
    "band,low MHz,high MHz,capacitor at low pF,capacitor at high pF,capacitor kV,"
    "efficiency %,bandwidth kHz,Q,conductor wavelength,too large";

// Column headings of the window's table, in CSV order.
// clang-format off
inline constexpr const char* kBandColumnTitles[] = {
    "Band",       "Low MHz", "High MHz", "Capacitor at low pF", "Capacitor at high pF",
    "Capacitor kV", "Efficiency %", "Bandwidth kHz", "Q", "Conductor wavelength", "Too large"};
// clang-format on

struct BandCurvePoint {
    double frequencyMHz;
    double efficiencyPct;
    double capacitorPf;  // may be zero or negative, as the model gives it
};

struct BandCurves {
    std::vector<BandCurvePoint> points;  // 1 to 30 MHz, every 0.05 MHz
    // Where the conductor passes 0.333 wavelength, 0 when it does not
    // within 1 to 30 MHz; above it the loop is too large.
    double tooLargeFromMHz = 0;
};

inline constexpr double kCurveLowMHz = 1.0;
inline constexpr double kCurveHighMHz = 30.0;
inline constexpr double kCurveStepMHz = 0.05;

BandCurves MakeBandCurves(const LoopDesign& design);
