// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// web_address_check ADDRESS: exits 0 when j-pole would accept ADDRESS as its
// web page address; otherwise prints why not and exits 1. Built and run by
// the build's configure step (web_page_address.cmake).
#include <cstdio>

#include "core/web_address.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: web_address_check ADDRESS\n", stderr);
        return 2;
    }
    const std::string fault = jpole::app::WebAddressFault(argv[1]);
    if (fault.empty()) return 0;
    std::fputs(fault.c_str(), stdout);
    return 1;
}
