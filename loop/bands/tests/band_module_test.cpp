// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The bands module loads into a process that is not the antenna program:
// everything it needs comes from its own link or from the host at run time,
// none of it from symbols the program would have to export.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "bands/band_view.h"

#ifndef ANTENNA_BANDS_MODULE_PATH
#error "the build names the module to load"
#endif

namespace {

TEST(BandsModule, LoadsOnItsOwnWithEverySymbolBound) {
    // RTLD_NOW: an undefined symbol fails here, not at the first call.
    void* module = dlopen(ANTENNA_BANDS_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    EXPECT_NE(dlsym(module, kMakeBandViewSymbol), nullptr) << dlerror();
    EXPECT_EQ(dlclose(module), 0) << dlerror();
}

}  // namespace
