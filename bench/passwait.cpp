// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// passwait: times a calculation pass as a user sees it, from a key press to
// the last drawing into the windows that show its result. Each round sends
// one key through the XTEST extension (so it reaches the focused window as
// a typed key does) and takes the time of the last XDamage report on any
// of the watched windows before they fall quiet; the rounds cycle through
// the keys given, so that each pass changes the design.
//
// Usage: passwait [-n ROUNDS] [-w WARMUP] [-q QUIET_MS] -k KEY [-k KEY...] WINDOW...
//
// WINDOW is an X window id (decimal or 0x hex), KEY an X keysym name
// ("Down", "Up"). Prints one line per timed round ("ROUND MS WINDOWS", the
// number of watched windows that were drawn into) and then
// "median MS p95 MS max MS rounds N". QUIET_MS (default 250) is how long no
// drawing must come before a round counts as done; it is not part of the
// time. Exit status 1 when a round saw no drawing at all, 2 on a usage or
// X error.

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "x_timing.h"

namespace {

using bench::NowMs;

[[noreturn]] void Usage() {
    std::fprintf(stderr,
                 "usage: passwait [-n ROUNDS] [-w WARMUP] [-q QUIET_MS] -k KEY [-k KEY...] "
                 "WINDOW...\n");
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    bench::RoundOptions options{41, 4, 250};
    std::vector<std::string> keys;
    std::vector<Window> windows;
    for (int i = 1; i < argc; ++i) {
        if (bench::ReadRoundOption(argc, argv, &i, &options, Usage)) continue;
        const std::string arg = argv[i];
        if (arg == "-k" && i + 1 < argc) {
            keys.emplace_back(argv[++i]);
        } else if (!arg.empty() && arg[0] != '-') {
            windows.push_back(static_cast<Window>(bench::WholeArgument(argv[i], Usage, 0)));
        } else {
            Usage();
        }
    }
    const long rounds = options.rounds, warmup = options.warmup, quiet = options.quiet;
    if (keys.empty() || windows.empty() || rounds < 1) Usage();

    int damageEvent = 0;
    Display* dpy = bench::OpenDamageDisplay("passwait", &damageEvent);
    if (dpy == nullptr) return 2;
    int error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(dpy, &error, &error, &major, &minor)) {
        std::fprintf(stderr, "passwait: the X server has no XTEST extension\n");
        return 2;
    }
    std::vector<KeyCode> codes;
    for (const std::string& k : keys) {
        const KeySym sym = XStringToKeysym(k.c_str());
        const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(dpy, sym);
        if (code == 0) {
            std::fprintf(stderr, "passwait: no key for \"%s\"\n", k.c_str());
            return 2;
        }
        codes.push_back(code);
    }
    for (Window w : windows) XDamageCreate(dpy, w, XDamageReportNonEmpty);
    XSync(dpy, False);
    bench::LastDamage(dpy, damageEvent, static_cast<double>(quiet),
                      nullptr);  // whatever was pending

    std::vector<double> times;
    int status = 0;
    for (long r = 0; r < warmup + rounds; ++r) {
        const KeyCode code = codes[static_cast<std::size_t>(r) % codes.size()];
        const double t0 = NowMs();
        XTestFakeKeyEvent(dpy, code, True, CurrentTime);
        XTestFakeKeyEvent(dpy, code, False, CurrentTime);
        XFlush(dpy);
        std::set<Window> drawn;
        const double last = bench::LastDamage(dpy, damageEvent, static_cast<double>(quiet), &drawn);
        if (r < warmup) continue;
        if (last == 0) {
            std::fprintf(stderr, "passwait: round %ld: no window was drawn into\n", r - warmup);
            status = 1;
            continue;
        }
        times.push_back(last - t0);
        std::printf("%ld %.3f %zu\n", r - warmup, last - t0, drawn.size());
    }
    if (!times.empty()) {
        std::vector<double> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        std::printf("median %.3f p95 %.3f max %.3f rounds %zu\n", bench::Percentile(sorted, 0.5),
                    bench::Percentile(sorted, 0.95), sorted.back(), sorted.size());
    }
    XCloseDisplay(dpy);
    return status;
}
