// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The loop model run at each band's edges and centre and along 1 to 30 MHz,
// and the table, summary and CSV made from those runs.
#include "core/band_table.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/input_fields.h"
#include "text/c_number_text.h"
#include "text/decimal_text.h"

namespace {

std::string F1(double v) { return FixedText(v, 1, 0); }  // "%.1f"
std::string F2(double v) { return FixedText(v, 2, 0); }  // "%.2f"
std::string F3(double v) { return FixedText(v, 3, 0); }  // "%.3f"
std::string F0(double v) { return FixedText(v, 0, 0); }  // "%.0f"
// A power limit in whole watts, never above it: at the limit rounded up the
// peak voltage would already exceed the rating.
std::string WattsWithin(double v) { return F0(std::floor(v)); }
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

// A rating to buy is rounded up to the next tenth; the allowance keeps a
// figure already on a tenth (9.9 held as 9.900000000000002) where it is.
double RoundedUp(double kv) { return std::ceil(kv * 10 - 1e-9) / 10; }

std::string Summary(const std::vector<BandRow>& rows, double powerW) {
    const BandRow* first = nullptr;
    const BandRow* last = nullptr;
    const BandRow* firstSmall = nullptr;
    const BandRow* lastSmall = nullptr;
    double capMin = 0, capMax = 0, peakMax = 0;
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
            peakMax = row.capPeakKv;
            first = &row;
        }
        capMin = std::min(capMin, row.capHighPf);
        capMax = std::max(capMax, row.capLowPf);
        peakMax = std::max(peakMax, row.capPeakKv);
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
                       " pF, rated for at least " + F1(RoundedUp(peakMax)) + " kV peak at " +
                       G15(powerW) + " W.";
    if (!leftOut.empty()) text += " Left out: " + NameList(leftOut) + ", where" + why;
    return text;
}

// A band's rows from first to last, in the shortest words: "30 m",
// "40 m and 30 m", "30 m to 15 m" for a run of three or more.
std::string BandGroup(const std::vector<const BandRow*>& rows) {
    bool run = rows.size() >= 3;
    for (std::size_t i = 1; run && i < rows.size(); ++i)
        run = rows[i]->band == rows[i - 1]->band + 1;
    if (run) return std::string(rows.front()->band->name) + " to " + rows.back()->band->name;
    std::vector<const char*> names;
    for (const BandRow* row : rows) names.push_back(row->band->name);
    return NameList(names);
}

// "needs" after one band, "need" after more.
std::string Needs(const std::vector<const BandRow*>& rows) {
    return rows.size() == 1 ? " needs " : " need ";
}

// The model's capacitor in pF at one frequency.
double CapacitorPfAt(const LoopDesign& design, double frequencyMHz) {
    return ModelAt(design, frequencyMHz).m_capValue * 1e12;
}

// Where the model's C(f), falling from at least the target at lo to below
// it at hi, crosses the target: narrowed to 0.1 Hz, on the side given.
double CrossingMHz(const LoopDesign& design, double targetPf, double lo, double hi,
                   bool belowSide) {
    for (int i = 0; i < 80 && hi - lo > 1e-7; ++i) {
        const double mid = (lo + hi) / 2;
        (CapacitorPfAt(design, mid) >= targetPf ? lo : hi) = mid;
    }
    return belowSide ? hi : lo;
}

// The two edges are narrowed from opposite sides; a capacitor whose span
// is lost in rounding (1e-30 to 1e-28 pF beside a fixed 1 pF) tunes one
// frequency, which they would otherwise cross.
void KeepInOrder(double& from, double& to) {
    if (from > to) from = to = (from + to) / 2;
}

// C falls as f rises only while the inductance is positive; otherwise no
// capacitor resonates the model at all.
bool CanTune(const LoopDesign& design) { return ModelAt(design, kCurveLowMHz).m_inductance > 0; }

BandFit FitOf(const LoopDesign& design, const BandRow& row, const CapacitorSpec& cap,
              bool canTune) {
    BandFit fit;
    const double top = cap.maxPf + cap.fixedPf;
    const double bottom = cap.minPf + cap.fixedPf;
    const double low = row.band->lowMHz, high = row.band->highMHz;
    if (canTune && row.capHighPf <= top && row.capLowPf >= bottom) {
        const bool fromLow = row.capLowPf <= top;
        const bool toHigh = row.capHighPf >= bottom;
        fit.verdict = fromLow && toHigh ? CapacitorVerdict::Whole : CapacitorVerdict::Part;
        fit.tunedFromMHz = fromLow ? low : CrossingMHz(design, top, low, high, true);
        fit.tunedToMHz = toHigh ? high : CrossingMHz(design, bottom, low, high, false);
        KeepInOrder(fit.tunedFromMHz, fit.tunedToMHz);
    }
    if (fit.verdict != CapacitorVerdict::Whole && canTune) {
        fit.fixedFromPf = std::max(0.0, row.capLowPf - cap.maxPf);
        fit.fixedToPf = row.capHighPf - cap.minPf;
        fit.fixedCanMakeWhole = fit.fixedToPf >= fit.fixedFromPf;
    }
    if (cap.ratingKvPeak > 0 && row.capPeakKv > 0) {
        const double ratio = cap.ratingKvPeak / row.capPeakKv;
        fit.powerLimitW = design.data.m_power * (ratio * ratio);
    }
    return fit;
}

// The overall range tuned within the chart's 1 to 30 MHz.
void TunedRange(const LoopDesign& design, const CapacitorSpec& cap, BandTable& table) {
    const double top = cap.maxPf + cap.fixedPf;
    const double bottom = cap.minPf + cap.fixedPf;
    const double atLow = CapacitorPfAt(design, kCurveLowMHz);
    const double atHigh = CapacitorPfAt(design, kCurveHighMHz);
    if (atHigh > top || atLow < bottom) return;
    table.tunedFromMHz =
        atLow <= top ? kCurveLowMHz : CrossingMHz(design, top, kCurveLowMHz, kCurveHighMHz, true);
    table.tunedToMHz = atHigh >= bottom
                           ? kCurveHighMHz
                           : CrossingMHz(design, bottom, kCurveLowMHz, kCurveHighMHz, false);
    KeepInOrder(table.tunedFromMHz, table.tunedToMHz);
}

std::string CapacitorSummary(const BandTable& table, double powerW, bool canTune) {
    const CapacitorSpec& cap = *table.capacitor;
    std::string text = "With " + F1(cap.minPf) + " to " + F1(cap.maxPf) + " pF";
    if (cap.fixedPf > 0) text += " and a fixed " + F1(cap.fixedPf) + " pF in parallel";
    if (!canTune)
        return text +
               " this loop tunes nothing: its inductance in the model is not positive, so no "
               "capacitor resonates it.";
    text += " this loop tunes ";
    if (table.tunedToMHz == 0) {
        text += "nothing from 1 to 30 MHz";
    } else {
        const bool below = table.tunedFromMHz == kCurveLowMHz;
        const bool above = table.tunedToMHz == kCurveHighMHz;
        if (below || above)
            text += "from " + (below ? std::string("below 1") : F3(table.tunedFromMHz)) +
                    " MHz to " + (above ? std::string("above 30") : F3(table.tunedToMHz)) + " MHz";
        else
            text += F3(table.tunedFromMHz) + " to " + F3(table.tunedToMHz) + " MHz";
    }
    std::vector<const BandRow*> whole, fixed, wider, less, tuned;
    std::vector<std::string> parts;
    const std::string inAll = cap.fixedPf > 0 ? " in all" : "";
    const auto fixedRange = [&](const BandFit& f) {
        return F1(f.fixedFromPf) + " to " + F1(f.fixedToPf) + " pF in parallel" + inAll;
    };
    for (const BandRow& row : table.rows) {
        const BandFit& f = *row.fit;
        if (f.verdict != CapacitorVerdict::No) tuned.push_back(&row);
        if (f.verdict == CapacitorVerdict::Whole) {
            whole.push_back(&row);
        } else if (f.verdict == CapacitorVerdict::Part) {
            std::string part = std::string(row.band->name) + " only " + F3(f.tunedFromMHz) +
                               " to " + F3(f.tunedToMHz) + " MHz";
            if (f.fixedCanMakeWhole) part += " (whole with a fixed " + fixedRange(f) + ")";
            parts.push_back(part);
        } else if (f.fixedCanMakeWhole) {
            fixed.push_back(&row);
        } else if (row.capHighPf < cap.minPf) {
            less.push_back(&row);
        } else {
            wider.push_back(&row);
        }
    }
    std::vector<std::string> clauses;
    if (!whole.empty()) clauses.push_back(BandGroup(whole) + " whole");
    for (const std::string& part : parts) clauses.push_back(part);
    if (!fixed.empty()) {
        // "60 m needs a fixed 179.2 to 317.3 pF in parallel, 40 m 38.6 to
        // 162.7 pF and 20 m ...".
        std::string clause =
            std::string(fixed[0]->band->name) + " needs a fixed " + fixedRange(*fixed[0]->fit);
        for (std::size_t i = 1; i < fixed.size(); ++i)
            clause += (i + 1 == fixed.size() ? " and " : ", ") + std::string(fixed[i]->band->name) +
                      " " + F1(fixed[i]->fit->fixedFromPf) + " to " + F1(fixed[i]->fit->fixedToPf) +
                      " pF";
        clauses.push_back(clause);
    }
    if (!wider.empty())
        clauses.push_back(BandGroup(wider) + Needs(wider) + "a wider range than " + F1(cap.minPf) +
                          " to " + F1(cap.maxPf) + " pF");
    if (!less.empty())
        clauses.push_back(BandGroup(less) + Needs(less) + "less than " + F1(cap.minPf) + " pF");
    for (std::size_t i = 0; i < clauses.size(); ++i) text += (i == 0 ? ": " : "; ") + clauses[i];
    text += ".";
    std::vector<const BandRow*> tunedTooLarge;
    for (const BandRow* row : tuned)
        if (row->tooLarge) tunedTooLarge.push_back(row);
    if (!tunedTooLarge.empty())
        text += " On " + BandGroup(tunedTooLarge) +
                " the loop is too large (longer than 0.333 wavelength), so the model does not "
                "hold there.";

    if (cap.ratingKvPeak <= 0 || tuned.empty()) return text;
    const BandRow* lowest = nullptr;
    std::vector<const BandRow*> limited;
    for (const BandRow* row : tuned) {
        if (row->fit->powerLimitW < 0) continue;  // no voltage, no limit
        if (row->fit->powerLimitW < powerW) limited.push_back(row);
        if (!lowest || row->fit->powerLimitW < lowest->fit->powerLimitW) lowest = row;
    }
    text += " A " + F1(cap.ratingKvPeak) + " kV rating ";
    if (limited.empty()) return text + "holds at " + G15(powerW) + " W on every band it tunes.";
    text +=
        "limits the power on " +
        (limited.size() == tuned.size() ? std::string("every band it tunes") : BandGroup(limited)) +
        ": " + WattsWithin(lowest->fit->powerLimitW) + " W on " + lowest->band->name + ".";
    return text;
}

}  // namespace

std::string BandRow::capLowText() const { return F1(capLowPf); }
std::string BandRow::capHighText() const { return F1(capHighPf); }
std::string BandRow::capKvText() const { return F1(capKv); }
std::string BandRow::capPeakKvText() const { return F1(capPeakKv); }
std::string BandRow::efficiencyText() const { return F1(efficiencyPct); }
std::string BandRow::efficiencyDbText() const { return F1(efficiencyDb); }
std::string BandRow::bandwidthText() const { return F1(bandwidthKhz); }
std::string BandRow::swrBandwidthText() const { return F2(swrBandwidthKhz); }
std::string BandRow::qText() const { return F1(q); }
std::string BandRow::wavelengthText() const { return F3(wavelength); }

const char* CapacitorVerdictText(CapacitorVerdict verdict) {
    switch (verdict) {
        case CapacitorVerdict::Whole:
            return "whole";
        case CapacitorVerdict::Part:
            return "part";
        case CapacitorVerdict::No:
            break;
    }
    return "no";
}

std::string BandFit::verdictText() const { return CapacitorVerdictText(verdict); }
std::string BandFit::tunedFromText() const {
    return verdict == CapacitorVerdict::No ? std::string() : F3(tunedFromMHz);
}
std::string BandFit::tunedToText() const {
    return verdict == CapacitorVerdict::No ? std::string() : F3(tunedToMHz);
}
std::string BandFit::fixedText() const {
    if (verdict == CapacitorVerdict::Whole) return {};
    if (!fixedCanMakeWhole) return "no";
    return F1(fixedFromPf) + " to " + F1(fixedToPf);
}
std::string BandFit::powerLimitText() const {
    return powerLimitW < 0 ? std::string() : WattsWithin(powerLimitW);
}

BandTable MakeBandTable(const LoopDesign& design, const std::optional<CapacitorSpec>& capacitor) {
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
        row.capPeakKv = 2 * row.capKv;
        row.efficiencyPct = centre.m_efficiency * 100;
        row.efficiencyDb = 10 * std::log10(centre.m_efficiency);
        row.bandwidthKhz = centre.m_bandwidth * 0.001;
        row.swrBandwidthKhz = row.bandwidthKhz / (2 * std::sqrt(2.0));
        row.q = centre.m_loopQ;
        row.wavelength = high.m_wavelength;
        row.tooLarge = high.m_wavelength > kTooLargeWavelength;
        table.rows.push_back(row);
    }
    table.summary = Summary(table.rows, design.data.m_power);
    if (!capacitor) return table;
    table.capacitor = capacitor;
    const bool canTune = CanTune(design);
    for (BandRow& row : table.rows) row.fit = FitOf(design, row, *capacitor, canTune);
    table.stripLowPf = capacitor->minPf + capacitor->fixedPf;
    table.stripHighPf = capacitor->maxPf + capacitor->fixedPf;
    if (canTune) TunedRange(design, *capacitor, table);
    table.capacitorSummary = CapacitorSummary(table, design.data.m_power, canTune);
    return table;
}

std::vector<std::string> BandRowFields(const BandRow& row) {
    std::vector<std::string> fields = {
        row.band->name,       G15(row.band->lowMHz),      G15(row.band->highMHz),
        row.capLowText(),     row.capHighText(),          row.capKvText(),
        row.capPeakKvText(),  row.efficiencyText(),       row.efficiencyDbText(),
        row.bandwidthText(),  row.swrBandwidthText(),     row.qText(),
        row.wavelengthText(), row.tooLarge ? "yes" : "no"};
    if (row.fit) {
        const BandFit& f = *row.fit;
        fields.insert(fields.end(), {f.verdictText(), f.tunedFromText(), f.tunedToText(),
                                     f.fixedText(), f.powerLimitText()});
    }
    return fields;
}

std::string TooLargeReason(const BandRow& row) {
    if (!row.tooLarge) return {};
    return "Too large: at " + G15(row.band->highMHz) + " MHz the conductor is " +
           row.wavelengthText() +
           " wavelength long, more than 0.333, where the small-loop model stops holding.";
}

std::string BandTableCsv(const BandTable& table) {
    std::string csv = kBandCsvHeader;
    if (table.capacitor) csv += std::string(",") + kYourCapacitorCsvHeader;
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
        curves.points.push_back(
            {f, loop.m_efficiency * 100, loop.m_capValue * 1e12, 2 * (loop.m_capVoltage * 0.001)});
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

std::string BandColumnTooltip(int column) {
    // clang-format off
    static const char* const kTips[] = {
        "The amateur band, in its widest allocation of the three regions",
        "The band's lower edge",
        "The band's upper edge",
        "The tuning capacitor the model needs at the band's lower edge",
        "The tuning capacitor the model needs at the band's upper edge",
        "The largest capacitor voltage of the band's edges and centre, as the main dialog gives "
        "it: the handbook formula sqrt(P XL Q) with the loaded Q",
        "The peak voltage across the capacitor, twice Capacitor kV and twice the main dialog's "
        "Capacitor Voltage: that formula, with the loaded Q, gives the RMS voltage divided by "
        "sqrt 2. Buy a capacitor rated for at least this",
        "The share of the power radiated at the band's centre; the rest heats the loop",
        "The efficiency at the band's centre in decibels: 10 log10 of the share radiated",
        "Half-power bandwidth at the band's centre, f / Q with the loaded Q: at its edges the "
        "matched loop's SWR is about 5.8",
        "The bandwidth within an SWR of 2:1 at the band's centre: the half-power bandwidth "
        "divided by 2 sqrt 2. Compare it with the width of the signal",
        "The loaded Q at the band's centre",
        "The conductor's length in wavelengths at the band's upper edge",
        "Yes when the conductor is longer than 0.333 wavelength at the band's upper edge, where "
        "the small-loop model stops holding",
        "Whether your capacitor, with the fixed capacitor in parallel, tunes the whole band, "
        "part of it or none of it",
        "The lowest frequency of the band your capacitor tunes",
        "The highest frequency of the band your capacitor tunes",
        "For a band not tuned whole: the range of total fixed capacitance in parallel that would "
        "make it whole, or no when none can",
        "With a rating: the most power at which the peak voltage on the band stays within it",
    };
    // clang-format on
    static_assert(std::size(kTips) == kBandColumnCount + kYourCapacitorColumnCount);
    if (column < 0 || column >= static_cast<int>(std::size(kTips))) return {};
    return kTips[column];
}

namespace {

bool Blank(const std::string& text) {
    return text.find_first_not_of(kDialogBlanks) == std::string::npos;
}

CapacitorEntry Refused(CapacitorBox box, const std::string& rule) {
    CapacitorEntry entry;
    entry.refusedBox = box;
    entry.refusal = std::string(kCapacitorBoxNames[static_cast<int>(box)]) + " must be " + rule;
    return entry;
}

}  // namespace

CapacitorEntry ParseCapacitorBoxes(const std::array<std::string, 4>& texts,
                                   std::string_view decimalSeparator) {
    const auto text = [&](CapacitorBox box) -> const std::string& {
        return texts[static_cast<std::size_t>(box)];
    };
    const auto number = [&](CapacitorBox box) {
        return ParseDialogNumber(text(box), decimalSeparator);
    };
    const std::string maxText = FormatDialogNumber(kCapacitorMaxPf);
    CapacitorSpec spec;
    const bool none = Blank(text(CapacitorBox::Minimum)) && Blank(text(CapacitorBox::Maximum));
    if (!none) {
        const std::optional<double> min = number(CapacitorBox::Minimum);
        if (!min || !(*min > 0 && *min < kCapacitorMaxPf))
            return Refused(CapacitorBox::Minimum,
                           "a number greater than 0 and less than " + maxText + " pF.");
        const std::optional<double> max = number(CapacitorBox::Maximum);
        if (!max || !(*max > *min && *max <= kCapacitorMaxPf))
            return Refused(CapacitorBox::Maximum, "a number greater than the minimum (" +
                                                      FormatDialogNumber(*min) + " pF), up to " +
                                                      maxText + " pF.");
        spec.minPf = *min;
        spec.maxPf = *max;
    }
    if (!Blank(text(CapacitorBox::Rating))) {
        const std::optional<double> rating = number(CapacitorBox::Rating);
        if (!rating || !(*rating >= kRatingMinKv && *rating <= kRatingMaxKv))
            return Refused(CapacitorBox::Rating, "empty or a number from " +
                                                     FormatDialogNumber(kRatingMinKv) + " to " +
                                                     FormatDialogNumber(kRatingMaxKv) + " kV.");
        spec.ratingKvPeak = *rating;
    }
    if (!Blank(text(CapacitorBox::Fixed))) {
        const std::optional<double> fixed = number(CapacitorBox::Fixed);
        if (!fixed || !(*fixed >= 0 && *fixed <= kFixedMaxPf))
            return Refused(CapacitorBox::Fixed, "empty or a number from 0 to " +
                                                    FormatDialogNumber(kFixedMaxPf) + " pF.");
        spec.fixedPf = *fixed + 0.0;  // no "-0"
    }
    CapacitorEntry entry;
    entry.accepted = true;
    if (!none) entry.capacitor = spec;
    return entry;
}

std::string CurveReadout(const BandCurvePoint& point) {
    return F2(point.frequencyMHz) + " MHz: efficiency " + F1(point.efficiencyPct) +
           " %, capacitor " + F1(point.capacitorPf) + " pF, " + F1(point.peakKv) + " kV peak";
}

std::string ChartDescription(const BandTable& table, const BandCurves& curves) {
    if (curves.points.empty()) return {};
    const BandCurvePoint& first = curves.points.front();
    const BandCurvePoint& last = curves.points.back();
    std::string text = "From 1 to 30 MHz the efficiency rises from " + F1(first.efficiencyPct) +
                       " % to " + F1(last.efficiencyPct) + " %";
    // The efficiency rises with frequency in this model: the first point
    // at or above half is the crossing.
    std::size_t half = 0;
    while (half < curves.points.size() && curves.points[half].efficiencyPct < 50) ++half;
    if (half == curves.points.size()) {
        text += ", below 50 % throughout";
    } else if (half == 0) {
        text += ", above 50 % throughout";
    } else {
        const BandCurvePoint& a = curves.points[half - 1];
        const BandCurvePoint& b = curves.points[half];
        const double at = a.frequencyMHz + (50 - a.efficiencyPct) /
                                               (b.efficiencyPct - a.efficiencyPct) *
                                               (b.frequencyMHz - a.frequencyMHz);
        text += ", passing 50 % at " + F1(at) + " MHz";
    }
    text += "; the tuning capacitor goes from " + F1(first.capacitorPf) + " pF to " +
            F1(last.capacitorPf) + " pF.";
    if (curves.tooLargeFromMHz == kCurveLowMHz)
        text += " The loop is too large at every frequency shown.";
    else if (curves.tooLargeFromMHz > 0)
        text += " Above " + F2(curves.tooLargeFromMHz) +
                " MHz the loop is too large (longer than 0.333 wavelength).";
    if (table.capacitor) {
        if (table.tunedToMHz > 0)
            text += " Your capacitor tunes " + F3(table.tunedFromMHz) + " to " +
                    F3(table.tunedToMHz) + " MHz.";
        else
            text += " Your capacitor tunes nothing from 1 to 30 MHz.";
    }
    return text;
}
