// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
#include "antenna_dlg.h"
#include "band_loader.h"

// Constructed during start-up, before main runs.
CAntennaApp theApp;

int main(int argc, char** argv) {
    SetBandViewFactory(&LoadBandWindow);
    return theApp.Run(argc, argv);
}
