// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// Closed-form model of a small transmitting magnetic loop.
#pragma once

#include <cstdint>

class CLoopAntenna {
public:
    CLoopAntenna();
    virtual ~CLoopAntenna();

    void Calculate();

    double LoopArea();
    double Inductance(double& circFt, double& diaIn);
    double InductiveReactance(double& freqMHz, double& inductance);
    double LossResistance(double& freqMHz, double& circFt, double& diaIn);
    double RadiationResistance(double& freqMHz, double& area);
    double Efficiency(double& radResistance, double& lossResistance);
    double LoopQ(double& reactance, double& radResistance, double& lossResistance);
    double Bandwidth(double& freqMHz, double& q);
    double CapacitorValue(double& freqMHz, double& reactance);
    double CapacitorVoltage(double& powerW, double& reactance, double& q);
    double ConductorWavelength();

    bool m_metricUnits;
    bool m_copper;
    std::int32_t m_shape;  // 1 octagon, 2 circle, 3 square
    // All in Standard units: feet, inches, square feet, MHz, watts, ohms,
    // henries, hertz, farads, volts, wavelengths.
    double m_circFt = 0.0;
    double m_circM = 0.0;
    double m_workDiaIn = 0.0;
    double m_workCircFt = 0.0;
    double m_diaIn = 0.0;
    double m_diaMm = 0.0;
    double m_area = 0.0;
    double m_freqMHz = 0.0;
    double m_powerW = 0.0;
    double m_radResistance = 0.0;
    double m_lossResistance = 0.0;
    double m_inductance = 0.0;
    double m_reactance = 0.0;
    double m_loopQ = 0.0;
    double m_bandwidth = 0.0;
    double m_efficiency = 0.0;
    double m_capVoltage = 0.0;
    double m_capValue = 0.0;
    double m_wavelength = 0.0;
};
