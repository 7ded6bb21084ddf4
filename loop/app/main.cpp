// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The antenna program's entry: the one application object runs it.
#include "antenna_app.h"

// Constructed during start-up, before main runs.
CAntennaApp theApp;

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
