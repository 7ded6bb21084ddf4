// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
#include <benchmark/benchmark.h>

#include "core/calc_pass.h"

static void BM_RunCalculation(benchmark::State& state) {
    LoopDialogData data;
    CLoopAntenna loop;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RunCalculation(data, loop));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RunCalculation);
BENCHMARK_MAIN();
