// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
#include "core/calc_pass.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/golden_designs.h"

namespace {

struct Design {
    bool metric;
    bool copper;
    int shape;
    double circ, dia, freq, power;
};

LoopDialogData RunDesign(const Design& d, bool* warning = nullptr) {
    LoopDialogData data;
    CLoopAntenna loop;
    data.m_metricSelected = d.metric ? 1 : 0;
    data.m_standardSelected = d.metric ? 0 : 1;
    loop.m_metricUnits = d.metric;
    loop.m_copper = d.copper;
    loop.m_shape = static_cast<LoopShape>(d.shape);
    (d.metric ? data.m_circumferenceM : data.m_circumferenceFt) = d.circ;
    (d.metric ? data.m_conductorDiameterMm : data.m_conductorDiameterIn) = d.dia;
    data.m_frequency = d.freq;
    data.m_power = d.power;
    const bool w = RunCalculation(data, loop);
    if (warning) *warning = w;
    return data;
}

// Right-aligned in seven characters.
std::string R7(const char* s) {
    std::string t(s);
    return t.size() >= 7 ? t : std::string(7 - t.size(), ' ') + t;
}

Design DesignOf(const testsupport::GoldenDesign& g) {
    return {g.metric,    g.copper, g.shape, g.circumference, g.conductorDiameter,
            g.frequency, g.power};
}

void ExpectStrings(const testsupport::GoldenDesign& golden) {
    const auto& r = golden.results;
    bool warning = false;
    const LoopDialogData d = RunDesign(DesignOf(golden), &warning);
    EXPECT_EQ(d.m_loopAreaText, R7(r[0]));
    EXPECT_EQ(d.m_capVoltageText, R7(r[1]));
    EXPECT_EQ(d.m_capValueText, R7(r[2]));
    EXPECT_EQ(d.m_qText, R7(r[3]));
    EXPECT_EQ(d.m_radiationResistanceText, R7(r[4]));
    EXPECT_EQ(d.m_lossResistanceText, R7(r[5]));
    EXPECT_EQ(d.m_inductanceText, R7(r[6]));
    EXPECT_EQ(d.m_reactanceText, R7(r[7]));
    EXPECT_EQ(d.m_bandwidthText, R7(r[8]));
    EXPECT_EQ(d.m_loopDiameterText, R7(r[9]));
    EXPECT_EQ(d.m_wavelengthText, R7(r[10]));
    EXPECT_EQ(d.m_efficiencyText, R7(r[11]));
    EXPECT_EQ(warning, golden.warning);
}

TEST(CalcPass, ColumnsAToF) {
    for (const testsupport::GoldenDesign& c : testsupport::kGoldenDesigns) {
        SCOPED_TRACE(c.column);
        ExpectStrings(c);
    }
    EXPECT_EQ(RunDesign(DesignOf(testsupport::Golden("F"))).m_qText,
              "-65614.3");  // the one eight-character value
}

TEST(CalcPass, WarningOnlyAboveOneThird) {
    bool warning = true;
    LoopDialogData d = RunDesign({false, true, 1, 14.43, 0.875, 21.6, 100}, &warning);
    EXPECT_EQ(d.m_wavelengthText, "  0.333");
    EXPECT_FALSE(warning);
    d = RunDesign({false, true, 1, 14.44, 0.875, 21.6, 100}, &warning);
    EXPECT_EQ(d.m_wavelengthText, "  0.333");
    EXPECT_TRUE(warning);

    d = RunDesign({false, true, 1, 30, 0.875, 30, 100}, &warning);
    EXPECT_TRUE(warning);
    EXPECT_EQ(d.m_capValueText, "  -14.0");
    EXPECT_EQ(d.m_qText, "    5.6");
    EXPECT_EQ(d.m_bandwidthText, " 5372.7");
    EXPECT_EQ(d.m_radiationResistanceText, "126.201");
    EXPECT_EQ(d.m_wavelengthText, "  0.962");
}

TEST(CalcPass, StandardInputsSurviveAMetricPass) {
    LoopDialogData data;
    CLoopAntenna loop;
    RunCalculation(data, loop);
    const LoopDialogData first = data;
    data.m_metricSelected = 1;
    data.m_standardSelected = 0;
    loop.m_metricUnits = true;
    RunCalculation(data, loop);
    EXPECT_EQ(data.m_circumferenceFt, 10.0);
    EXPECT_EQ(data.m_conductorDiameterIn, 0.875);
    EXPECT_NE(data.m_loopAreaText, first.m_loopAreaText);
    data.m_metricSelected = 0;
    data.m_standardSelected = 1;
    loop.m_metricUnits = false;
    RunCalculation(data, loop);
    EXPECT_EQ(data.m_loopAreaText, first.m_loopAreaText);
    EXPECT_EQ(data.m_efficiencyText, first.m_efficiencyText);
    EXPECT_EQ(data.m_loopDiameterText, first.m_loopDiameterText);
    EXPECT_EQ(data.m_capValueText, first.m_capValueText);
}

}  // namespace
