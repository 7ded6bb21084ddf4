// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The band table of the default loop design (10 ft octagon of 0.875 in
// copper, 100 W), worked out once by loop/tests/band_table_expected.py, an
// independent working of the formulas: for the core's tests and the band
// window's alike. Each row is its CSV line without the CR LF.
#pragma once

namespace testsupport {

// clang-format off
inline constexpr const char* kGoldenDefaultBandRows[] = {
    "160 m,1.8,2,2980.0,2412.1,1.8,3.7,0.2,-28.0,1.9,0.68,993.5,0.021,no,80.9",
    "80 m,3.5,4,781.5,596.3,3.0,6.1,1.7,-17.7,2.7,0.96,1374.2,0.043,no,68.1",
    "60 m,5.3515,5.3665,329.2,327.3,3.7,7.5,5.7,-12.5,3.4,1.20,1576.3,0.057,no,59.9",
    "40 m,7,7.3,188.6,172.7,4.5,8.9,14.2,-8.5,4.3,1.53,1656.7,0.078,no,53.7",
    "30 m,10.1,10.15,85.9,85.0,5.0,9.9,35.8,-4.5,6.9,2.43,1474.3,0.108,no,42.2",
    "20 m,14,14.35,40.4,38.0,4.8,9.5,64.4,-1.9,14.7,5.19,966.5,0.153,no,29.3",
    "17 m,18.068,18.168,20.7,20.3,4.2,8.3,81.1,-0.9,31.1,11.00,582.2,0.194,no,19.9",
    "15 m,21,21.45,13.0,12.0,3.7,7.5,88.2,-0.5,53.9,19.05,393.9,0.229,no,15.3",
    "12 m,24.89,24.99,6.6,6.5,3.2,6.5,92.9,-0.3,97.5,34.46,255.8,0.267,no,11.2",
    "10 m,28,29.7,3.4,2.0,2.9,5.8,95.6,-0.2,169.6,59.96,170.1,0.317,no,9.0",
};
// clang-format on

inline constexpr const char* kGoldenDefaultBandSummary =
    "Tuning capacitor for the bands where this loop is small enough (160 m to 10 m): "
    "2.0 to 2980.0 pF, rated for at least 10.0 kV peak at 100 W.";

}  // namespace testsupport
