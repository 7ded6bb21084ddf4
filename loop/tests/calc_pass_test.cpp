// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
#include "calc_pass.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Design {
    bool metric;
    bool copper;
    int shape;
    double circ, dia, freq, power;
};

struct Strings {
    const char *area, *capVoltage, *capValue, *q, *radRes, *lossRes, *inductance, *reactance,
        *bandwidth, *diameter, *wavelength, *efficiency;
    bool warning;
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

void ExpectStrings(const Design& design, const Strings& s) {
    bool warning = false;
    const LoopDialogData d = RunDesign(design, &warning);
    EXPECT_EQ(d.m_loopAreaText, R7(s.area));
    EXPECT_EQ(d.m_capVoltageText, R7(s.capVoltage));
    EXPECT_EQ(d.m_capValueText, R7(s.capValue));
    EXPECT_EQ(d.m_qText, R7(s.q));
    EXPECT_EQ(d.m_radiationResistanceText, R7(s.radRes));
    EXPECT_EQ(d.m_lossResistanceText, R7(s.lossRes));
    EXPECT_EQ(d.m_inductanceText, R7(s.inductance));
    EXPECT_EQ(d.m_reactanceText, R7(s.reactance));
    EXPECT_EQ(d.m_bandwidthText, R7(s.bandwidth));
    EXPECT_EQ(d.m_loopDiameterText, R7(s.diameter));
    EXPECT_EQ(d.m_wavelengthText, R7(s.wavelength));
    EXPECT_EQ(d.m_efficiencyText, R7(s.efficiency));
    EXPECT_EQ(warning, s.warning);
}

TEST(CalcPass, ColumnsAToF) {
    const struct {
        const char* name;
        Design design;
        Strings strings;
    } columns[] = {
        {"A",
         {false, true, 1, 10, 0.875, 28, 100},
         {"7.5", "2.9", "3.4", "185.2", "1.182", "0.060", "2.616", "460.2", "151.2", "3.0", "0.299",
          "95.2", false}},
        {"B",
         {true, true, 1, 3.0, 22.225, 28, 100},
         {"0.7", "3.0", "3.6", "194.1", "1.110", "0.059", "2.579", "453.7", "144.3", "0.9", "0.294",
          "94.9", false}},
        {"C",
         {false, false, 1, 10, 0.875, 28, 100},
         {"7.5", "2.8", "3.4", "171.8", "1.182", "0.157", "2.616", "460.2", "162.9", "3.0", "0.299",
          "88.3", false}},
        {"D",
         {false, true, 2, 10, 0.875, 28, 100},
         {"8.0", "2.8", "3.4", "167.2", "1.316", "0.060", "2.616", "460.2", "167.4", "3.2", "0.299",
          "95.6", false}},
        {"E",
         {false, false, 3, 12, 0.5, 14.2, 50},
         {"9.0", "2.7", "25.7", "451.5", "0.111", "0.234", "3.497", "312.0", "31.4", "3.0", "0.182",
          "32.2", false}},
        {"F",
         {false, true, 1, 1, 30, 10, 100},
         {"0.1", "9.6", "-1135.6", "-65614.3", "0.000", "0.000", "-0.223", "-14.0", "-0.2", "0.3",
          "0.011", "1.8", false}},
        {"metric circle",
         {true, true, 2, 3.0, 22.225, 28, 100},
         {"0.7", "2.8", "3.6", "175.3", "1.235", "0.059", "2.579", "453.7", "159.7", "1.0", "0.294",
          "95.4", false}},
    };
    for (const auto& c : columns) {
        SCOPED_TRACE(c.name);
        ExpectStrings(c.design, c.strings);
    }
    EXPECT_EQ(RunDesign(columns[5].design).m_qText, "-65614.3");  // the one eight-character value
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
