// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// What the X timing tools of bench/ (mapwait, openwait, passwait,
// passtable) share: the clock they time with, their number arguments and
// the pass timers' options, a display that reports drawing through the
// DAMAGE extension, the wait for drawing to fall quiet, the percentiles
// they report, and the watch on top-level windows as they are made and
// mapped.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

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

// A number argument: what ParseWhole reads, or the tool's `usage` (which
// exits) when that is -1.
inline long WholeArgument(const char* text, void (*usage)(), int base = 10) {
    const long v = ParseWhole(text, base);
    if (v < 0) usage();
    return v;
}

// What both pass timers (passwait, passtable) are told on the command line:
// -n ROUNDS timed, after -w WARMUP untimed, each done once no drawing came
// for -q QUIET_MS.
struct RoundOptions {
    long rounds = 0;
    long warmup = 0;
    long quiet = 250;
};

// Reads argv[*i] when it is one of RoundOptions' (moving *i past its
// value) and returns true; false for any other argument.
inline bool ReadRoundOption(int argc, char** argv, int* i, RoundOptions* options, void (*usage)()) {
    const std::string arg = argv[*i];
    long* value = arg == "-n"   ? &options->rounds
                  : arg == "-w" ? &options->warmup
                  : arg == "-q" ? &options->quiet
                                : nullptr;
    if (value == nullptr || *i + 1 >= argc) return false;
    *value = WholeArgument(argv[++*i], usage);
    return true;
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

// Reads damage reports until none came for quietMs; returns the time of
// the last one (0 when none) and which windows reported.
inline double LastDamage(Display* dpy, int damageEvent, double quietMs, std::set<Window>* drawn) {
    double last = 0;
    double until = NowMs() + quietMs;
    for (;;) {
        while (XPending(dpy) > 0) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type == damageEvent + XDamageNotify) {
                const auto* n = reinterpret_cast<XDamageNotifyEvent*>(&ev);
                last = NowMs();
                until = last + quietMs;
                if (drawn) drawn->insert(n->drawable);
                XDamageSubtract(dpy, n->damage, None, None);
            }
        }
        const double left = until - NowMs();
        if (left <= 0) return last;
        pollfd pfd{ConnectionNumber(dpy), POLLIN, 0};
        if (poll(&pfd, 1, static_cast<int>(left) + 1) < 0 && errno != EINTR) return last;
    }
}

// The p-th quantile (0 to 1) of `sorted`, interpolated between neighbours.
inline double Percentile(const std::vector<double>& sorted, double p) {
    const double h = (static_cast<double>(sorted.size()) - 1) * p;
    const auto lo = static_cast<std::size_t>(std::floor(h));
    const std::size_t hi = std::min(lo + 1, sorted.size() - 1);
    return sorted[lo] + (h - static_cast<double>(lo)) * (sorted[hi] - sorted[lo]);
}

// A window can be gone (or be input-only) by the time its damage object is
// made; such errors are expected and harmless here.
inline int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// On the root's SubstructureNotify events: a top-level window made gets its
// damage object at once, before it can be drawn into. False for any other
// event.
inline bool WatchCreatedWindow(Display* dpy, Window root, const XEvent& ev) {
    if (ev.type != CreateNotify || ev.xcreatewindow.parent != root ||
        ev.xcreatewindow.override_redirect)
        return false;
    XDamageCreate(dpy, ev.xcreatewindow.window, XDamageReportNonEmpty);
    XFlush(dpy);
    return true;
}

// The top-level window a MapNotify on the root maps; None for any other
// event.
inline Window MappedTopLevel(Window root, const XEvent& ev) {
    if (ev.type != MapNotify || ev.xmap.event != root || ev.xmap.override_redirect) return None;
    return ev.xmap.window;
}

}  // namespace bench
