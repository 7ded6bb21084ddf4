// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// openwait: times how long a window takes to open as a user sees it: sends
// one key through XTEST (so it reaches the focused window as a typed key
// does) and prints the milliseconds from the key press until the X server
// maps a top-level window, and until the first drawing into that window
// (its first frame, the first XDamage report on it after the map). A
// window made anew gets its damage object as it is created; one that is
// shown again was there before the key, and has one from the start.
//
// Usage: openwait [-t TIMEOUT_MS] KEY       (KEY as bench/x_keys.h reads it)
//
// Prints "MAP_MS FRAME_MS". Exit status 1 when no window was mapped and
// drawn within the timeout (default 5000 ms), 2 on a usage or X error.

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "x_keys.h"
#include "x_timing.h"

namespace {

using bench::NowMs;

[[noreturn]] void Usage() {
    std::fprintf(stderr, "usage: openwait [-t TIMEOUT_MS] KEY\n");
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    long timeout_ms = 5000;
    std::string keyName;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-t" && i + 1 < argc) {
            timeout_ms = bench::WholeArgument(argv[++i], Usage);
        } else if (keyName.empty() && !arg.empty() && arg[0] != '-') {
            keyName = arg;
        } else {
            Usage();
        }
    }
    if (keyName.empty()) Usage();

    int damageEvent = 0;
    Display* dpy = bench::OpenDamageDisplay("openwait", &damageEvent);
    if (dpy == nullptr || !bench::HasXTest(dpy, "openwait")) return 2;
    const bench::Key key = bench::ParseKey(dpy, keyName, "openwait");
    if (key.code == 0) return 2;
    XSetErrorHandler(bench::IgnoreXError);
    const Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    Window parent = None, rootBack = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(dpy, root, &rootBack, &parent, &children, &count) != 0) {
        for (unsigned int i = 0; i < count; ++i)
            XDamageCreate(dpy, children[i], XDamageReportNonEmpty);
        if (children) XFree(children);
    }
    XSync(dpy, False);
    // Drawing already under way before the key is not the window's.
    while (XPending(dpy) > 0) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type == damageEvent + XDamageNotify)
            XDamageSubtract(dpy, reinterpret_cast<XDamageNotifyEvent*>(&ev)->damage, None, None);
    }

    const double t0 = NowMs();
    bench::SendKey(dpy, key);
    XFlush(dpy);
    const double deadline = t0 + static_cast<double>(timeout_ms);
    Window mapped = None;
    double t1 = 0, t2 = 0;
    while (t2 == 0) {
        while (XPending(dpy) > 0 && t2 == 0) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (bench::WatchCreatedWindow(dpy, root, ev)) continue;
            if (const Window w = bench::MappedTopLevel(root, ev); w != None) {
                if (mapped == None) {
                    t1 = NowMs();
                    mapped = w;
                }
            } else if (ev.type == damageEvent + XDamageNotify) {
                const auto* d = reinterpret_cast<XDamageNotifyEvent*>(&ev);
                if (mapped != None && d->drawable == mapped) t2 = NowMs();
                XDamageSubtract(dpy, d->damage, None, None);
            }
        }
        if (t2 != 0) break;
        const double left = deadline - NowMs();
        if (left <= 0) break;
        pollfd pfd{ConnectionNumber(dpy), POLLIN, 0};
        if (poll(&pfd, 1, static_cast<int>(left) + 1) < 0 && errno != EINTR) break;
    }
    XCloseDisplay(dpy);
    if (t2 == 0) {
        std::fprintf(stderr, "openwait: no window %s within %ld ms of %s\n",
                     mapped == None ? "mapped" : "drawn", timeout_ms, keyName.c_str());
        return 1;
    }
    std::printf("%.3f %.3f\n", t1 - t0, t2 - t0);
    return 0;
}
