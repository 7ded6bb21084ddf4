// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The bands module loads into a process that is not the antenna program:
// everything it needs comes from its own link or from the host at run time,
// none of it from symbols the program would have to export. Its interface
// version is checked before anything of it is called.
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
    const auto entry = reinterpret_cast<BandViewModuleEntry>(dlsym(module, kBandViewModuleSymbol));
    ASSERT_NE(entry, nullptr) << dlerror();
    ASSERT_NE(entry(), nullptr);
    EXPECT_EQ(entry()->interfaceVersion, kBandViewInterfaceVersion);
    EXPECT_NE(entry()->make, nullptr);
    EXPECT_EQ(dlclose(module), 0) << dlerror();
}

TEST(BandsModule, TheProgramsLoaderTakesAModuleOfItsVersion) {
    QString failure;
    EXPECT_NE(LoadBandViewModule({ANTENNA_BANDS_MODULE_PATH}, failure), nullptr);
    EXPECT_EQ(failure, QString());
}

TEST(BandsModule, AModuleOfAnotherVersionIsRefusedWithBothVersions) {
    QString failure;
    // Its maker would trap if it were called.
    EXPECT_EQ(LoadBandViewModule({ANTENNA_BANDS_OTHER_MODULE_PATH}, failure), nullptr);
    EXPECT_EQ(failure, QStringLiteral("%1 was built for version %2 of the bands window's "
                                      "interface; this program needs version %3.")
                           .arg(ANTENNA_BANDS_OTHER_MODULE_PATH)
                           .arg(kBandViewInterfaceVersion + 1)
                           .arg(kBandViewInterfaceVersion))
        << failure.toStdString();
    // The next candidate is still tried.
    EXPECT_NE(
        LoadBandViewModule({ANTENNA_BANDS_OTHER_MODULE_PATH, ANTENNA_BANDS_MODULE_PATH}, failure),
        nullptr);
}

TEST(BandsModule, NoModuleIsNamedWithWhereItWasLookedFor) {
    QString failure;
    EXPECT_EQ(LoadBandViewModule({"/nowhere/libantenna-bands.so", "/nor/here/libantenna-bands.so"},
                                 failure),
              nullptr);
    EXPECT_EQ(failure.toStdString(),
              "libantenna-bands.so was not found in /nowhere/libantenna-bands.so, "
              "/nor/here/libantenna-bands.so.");
}

TEST(BandsModule, AFileThatIsNoModuleIsRefusedWithTheLoadersReason) {
    QString failure;
    EXPECT_EQ(LoadBandViewModule({"/etc/hostname"}, failure), nullptr);
    EXPECT_FALSE(failure.isEmpty());
}

}  // namespace
