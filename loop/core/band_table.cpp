// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The loop model run at each band's edges and centre and along 1 to 30 MHz,
// and the table, summary and CSV made from those runs.
#include "core/band_table.h"

#include <algorithm>
#include <cstddef>

#include "core/input_fields.h"
#include "text/c_number_text.h"

namespace {

std::string F1(double v) { return FixedText(v, 1, 0); }   // "%.1f"
std::string F3(double v) { return FixedText(v, 3, 0); }   // "%.3f"
std::string G15(double v) { return GeneralText(v, 15); }  // "%.15g"

// The model at one frequency, the inputs loaded as the pass loads them.
CLoopAntenna ModelAt(const LoopDesign& design, double frequencyMHz) {
    CLoopAntenna loop;
    loop.m_metricUnits = design.data.units() == UnitSystem::Metric;
    loop.SetMaterial(design.material);
    loop.m_shape = design.shape;
    LoadInputs(design.data, loop);
    loop.m_freqMHz = frequencyMHz;  // the band's, not the box's
    loop.Calculate();
    return loop;
}

// A shape or material named as its radio button is, in lower case.
std::string ChoiceName(const decltype(DesignChoice::value)& value) {
    for (const DesignChoice& choice : kDesignChoices) {
        if (choice.value != value) continue;
        std::string name = choice.caption;
        for (char& c : name)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return name;
    }
    return {};
}

std::string DesignLine(const LoopDesign& design) {
    const LoopDialogData& d = design.data;
    const bool metric = d.units() == UnitSystem::Metric;
    std::string line = metric ? G15(d.m_circumferenceM) + " m " : G15(d.m_circumferenceFt) + " ft ";
    line += ChoiceName(design.shape);
    line += ", ";
    line += metric ? G15(d.m_conductorDiameterMm) + " mm " : G15(d.m_conductorDiameterIn) + " in ";
    line += ChoiceName(design.material);
    line += ", " + G15(d.m_power) + " W";
    return line;
}

// "a", "a and b", "a, b and c".
std::string NameList(const std::vector<const char*>& names) {
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) list += i + 1 == names.size() ? " and " : ", ";
        list += names[i];
    }
    return list;
}

std::string BandSpan(const BandRow& first, const BandRow& last) {
    if (&first == &last) return first.band->name;
    return std::string(first.band->name) + " to " + last.band->name;
}

std::string Summary(const std::vector<BandRow>& rows, double powerW) {
    const BandRow* first = nullptr;
    const BandRow* last = nullptr;
    const BandRow* firstSmall = nullptr;
    const BandRow* lastSmall = nullptr;
    double capMin = 0, capMax = 0, kvMax = 0;
    std::vector<const char*> leftOut;
    for (const BandRow& row : rows) {
        if (row.tooLarge) continue;
        if (!firstSmall) firstSmall = &row;
        lastSmall = &row;
        if (!row.capHighPositive()) {
            leftOut.push_back(row.band->name);
            continue;
        }
        if (!first) {
            capMin = row.capHighPf;
            capMax = row.capLowPf;
            kvMax = row.capKv;
            first = &row;
        }
        capMin = std::min(capMin, row.capHighPf);
        capMax = std::max(capMax, row.capLowPf);
        kvMax = std::max(kvMax, row.capKv);
        last = &row;
    }
    const std::string why =
        " the capacitor at the high edge comes out zero or negative: the loop's own "
        "capacitance already resonates it there.";
    if (!firstSmall)
        return "This loop is too large for every band (its conductor is longer than 0.333 "
               "wavelength at the top of each); try a smaller loop.";
    if (!first)
        return "No tuning capacitor range: on every band where this loop is small enough (" +
               BandSpan(*firstSmall, *lastSmall) + ")" + why;
    std::string text = "Tuning capacitor for the bands where this loop is small enough (" +
                       BandSpan(*first, *last) + "): " + F1(capMin) + " to " + F1(capMax) +
                       " pF, up to " + F1(kvMax) + " kV at " + G15(powerW) + " W.";
    if (!leftOut.empty()) text += " Left out: " + NameList(leftOut) + ", where" + why;
    return text;
}

}  // namespace

std::string BandRow::capLowText() const { return F1(capLowPf); }
std::string BandRow::capHighText() const { return F1(capHighPf); }
std::string BandRow::capKvText() const { return F1(capKv); }
std::string BandRow::efficiencyText() const { return F1(efficiencyPct); }
std::string BandRow::bandwidthText() const { return F1(bandwidthKhz); }
std::string BandRow::qText() const { return F1(q); }
std::string BandRow::wavelengthText() const { return F3(wavelength); }

BandTable MakeBandTable(const LoopDesign& design) {
    BandTable table;
    table.designLine = DesignLine(design);
    for (const AmateurBand& band : kAmateurBands) {
        const double centreMHz = (band.lowMHz + band.highMHz) / 2;
        const CLoopAntenna low = ModelAt(design, band.lowMHz);
        const CLoopAntenna centre = ModelAt(design, centreMHz);
        const CLoopAntenna high = ModelAt(design, band.highMHz);
        BandRow row;
        row.band = &band;
        row.capLowPf = low.m_capValue * 1e12;
        row.capHighPf = high.m_capValue * 1e12;
        row.capKv = std::max({low.m_capVoltage, centre.m_capVoltage, high.m_capVoltage}) * 0.001;
        row.efficiencyPct = centre.m_efficiency * 100;
        row.bandwidthKhz = centre.m_bandwidth * 0.001;
        row.q = centre.m_loopQ;
        row.wavelength = high.m_wavelength;
        row.tooLarge = high.m_wavelength > kTooLargeWavelength;
        table.rows.push_back(row);
    }
    table.summary = Summary(table.rows, design.data.m_power);
    return table;
}

std::vector<std::string> BandRowFields(const BandRow& row) {
    return {row.band->name,       G15(row.band->lowMHz),      G15(row.band->highMHz),
            row.capLowText(),     row.capHighText(),          row.capKvText(),
            row.efficiencyText(), row.bandwidthText(),        row.qText(),
            row.wavelengthText(), row.tooLarge ? "yes" : "no"};
}

std::string TooLargeReason(const BandRow& row) {
    if (!row.tooLarge) return {};
    return "Too large: at " + G15(row.band->highMHz) + " MHz the conductor is " +
           row.wavelengthText() +
           " wavelength long, more than 0.333, where the small-loop model stops holding.";
}

std::string BandTableCsv(const BandTable& table) {
    std::string csv = kBandCsvHeader;
    csv += "\r\n";
    for (const BandRow& row : table.rows) {
        const std::vector<std::string> fields = BandRowFields(row);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0) csv += ',';
            csv += fields[i];
        }
        csv += "\r\n";
    }
    return csv;
}

BandCurves MakeBandCurves(const LoopDesign& design) {
    BandCurves curves;
    const int steps = static_cast<int>((kCurveHighMHz - kCurveLowMHz) / kCurveStepMHz + 0.5);
    curves.points.reserve(static_cast<std::size_t>(steps) + 1);
    double lastSmallMHz = 0;
    double firstLargeMHz = 0;
    for (int i = 0; i <= steps; ++i) {
        // From the index, so that no rounding accumulates along the axis.
        const double f = kCurveLowMHz + i * kCurveStepMHz;
        const CLoopAntenna loop = ModelAt(design, f);
        curves.points.push_back({f, loop.m_efficiency * 100, loop.m_capValue * 1e12});
        if (loop.m_wavelength > kTooLargeWavelength) {
            if (firstLargeMHz == 0) firstLargeMHz = f;
        } else {
            lastSmallMHz = f;
        }
    }
    if (firstLargeMHz == 0) return curves;
    if (firstLargeMHz == kCurveLowMHz) {
        curves.tooLargeFromMHz = kCurveLowMHz;
        return curves;
    }
    // The conductor grows with frequency: narrow the step down to the edge
    // with the model itself rather than a second copy of its formula.
    double lo = lastSmallMHz, hi = firstLargeMHz;
    for (int i = 0; i < 40; ++i) {
        const double mid = (lo + hi) / 2;
        (ModelAt(design, mid).m_wavelength > kTooLargeWavelength ? hi : lo) = mid;
    }
    curves.tooLargeFromMHz = hi;
    return curves;
}
