#include "calc_pass.h"

#include <cstdio>

namespace {
constexpr double kMetresPerFoot = 0.30480060960121924;
constexpr double kPi = 3.141592;

std::string Format(const char* format, double value) {
    char buffer[512];  // %7.1f of the largest double needs 318 characters
    const int n = std::snprintf(buffer, sizeof buffer, format, value);
    return std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
}
}  // namespace

bool RunCalculation(LoopDialogData& data, CLoopAntenna& loop) {
    loop.m_circFt = data.m_circumferenceFt;
    loop.m_diaIn = data.m_conductorDiameterIn;
    loop.m_circM = data.m_circumferenceM;
    loop.m_diaMm = data.m_conductorDiameterMm;
    loop.m_freqMHz = data.m_frequency;
    loop.m_powerW = data.m_power;
    loop.Calculate();

    const bool metric = data.m_metricSelected != 0;
    double area = loop.m_area;
    if (metric) area = (area * kMetresPerFoot) * kMetresPerFoot;
    data.m_loopAreaText = Format("%7.1f", area);
    data.m_capVoltageText = Format("%7.1f", loop.m_capVoltage * 0.001);
    data.m_capValueText = Format("%7.1f", loop.m_capValue * 1e12);
    data.m_qText = Format("%7.1f", loop.m_loopQ);
    data.m_radiationResistanceText = Format("%7.3f", loop.m_radResistance);
    data.m_lossResistanceText = Format("%7.3f", loop.m_lossResistance);
    data.m_inductanceText = Format("%7.3f", loop.m_inductance * 1000000);
    data.m_reactanceText = Format("%7.1f", loop.m_reactance);
    data.m_bandwidthText = Format("%7.1f", loop.m_bandwidth * 0.001);

    double diameter = loop.m_workCircFt / kPi;
    if (metric) diameter = diameter * kMetresPerFoot;
    const double shapeFactor = loop.m_shape == 1 ? 0.9489 : loop.m_shape == 3 ? 0.786 : 1.0;
    diameter = diameter * shapeFactor;
    data.m_loopDiameterText = Format("%7.1f", diameter);
    data.m_wavelengthText = Format("%7.3f", loop.m_wavelength);
    data.m_efficiencyText = Format("%7.1f", loop.m_efficiency * 100);

    return loop.m_wavelength > 0.333;
}
