// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// What the X timing tools of bench/ (mapwait, passwait) share: the clock
// they time with, their number arguments, and a display that reports
// drawing through the DAMAGE extension.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

namespace bench {

inline double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// The whole number `text` holds, in `base` (0: decimal, 0x hex or 0 octal),
// or -1 when it holds anything else or a negative number.
inline long ParseWhole(const char* text, int base = 10) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, base);
    if (end == text || *end != '\0' || v < 0) return -1;
    return v;
}

// The display `name` (nullptr: the one DISPLAY names), with the first event
// number of its DAMAGE extension in *damageEvent; nullptr after saying why
// on stderr as `tool`.
inline Display* OpenDamageDisplay(const char* tool, int* damageEvent, const char* name = nullptr) {
    Display* dpy = XOpenDisplay(name);
    if (dpy == nullptr) {
        std::fprintf(stderr, "%s: cannot open display %s\n", tool, XDisplayName(name));
        return nullptr;
    }
    int damageError = 0;
    if (!XDamageQueryExtension(dpy, damageEvent, &damageError)) {
        std::fprintf(stderr, "%s: the X server has no DAMAGE extension\n", tool);
        XCloseDisplay(dpy);
        return nullptr;
    }
    return dpy;
}

}  // namespace bench
