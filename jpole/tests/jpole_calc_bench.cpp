// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
#include <benchmark/benchmark.h>

#include "core/jpole_calc.h"

// One press of INCHES: parse, compute, four texts.
static void BM_JpolePress(benchmark::State& state) {
    for (auto _ : state) {
        jpole::JpoleDimensions d;
        const auto p = jpole::ParseFrequency("146.52", ".");
        d.freq = p.value;
        jpole::ComputeDimensions(d, jpole::LengthUnit::Inches);
        benchmark::DoNotOptimize(jpole::DimensionText(d.rad, "."));
        benchmark::DoNotOptimize(jpole::DimensionText(d.stud, "."));
        benchmark::DoNotOptimize(jpole::DimensionText(d.gap, "."));
        benchmark::DoNotOptimize(jpole::DimensionText(d.feed, "."));
    }
}
BENCHMARK(BM_JpolePress);
BENCHMARK_MAIN();
