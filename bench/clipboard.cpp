// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// clipboard: prints the X clipboard's text (the CLIPBOARD selection as
// UTF8_STRING), so a bench script can read what a program copied, such as
// the bands window's CSV. Texts too large for one property (the INCR
// protocol, some hundreds of kilobytes) are refused.
//
// Usage: clipboard [-t TIMEOUT_MS]
// Exit status 1 when nothing came within the timeout (default 2000 ms), 2
// on a usage or X error.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "x_timing.h"

int main(int argc, char** argv) {
    long timeout_ms = 2000;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-t" && i + 1 < argc && (timeout_ms = bench::ParseWhole(argv[++i])) >= 0)
            continue;
        std::fprintf(stderr, "usage: clipboard [-t TIMEOUT_MS]\n");
        return 2;
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) {
        std::fprintf(stderr, "clipboard: cannot open display %s\n", XDisplayName(nullptr));
        return 2;
    }
    const Window own = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(dpy, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    const Atom into = XInternAtom(dpy, "BENCH_CLIPBOARD", False);
    XConvertSelection(dpy, clipboard, utf8, into, own, CurrentTime);
    XFlush(dpy);
    const double deadline = bench::NowMs() + static_cast<double>(timeout_ms);
    int status = 1;
    for (;;) {
        if (XPending(dpy) == 0) {
            const double left = deadline - bench::NowMs();
            if (left <= 0) break;
            pollfd pfd{ConnectionNumber(dpy), POLLIN, 0};
            if (poll(&pfd, 1, static_cast<int>(left) + 1) < 0 && errno != EINTR) break;
            continue;
        }
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type != SelectionNotify) continue;
        if (ev.xselection.property == None) {
            std::fprintf(stderr, "clipboard: the clipboard holds no text\n");
            break;
        }
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(dpy, own, into, 0, 1L << 24, True, AnyPropertyType, &type, &format,
                               &items, &after, &data) == Success &&
            data != nullptr) {
            if (type == utf8 && format == 8) {
                std::fwrite(data, 1, items, stdout);
                status = 0;
            } else {
                std::fprintf(stderr, "clipboard: the text came in pieces (INCR), not read\n");
            }
            XFree(data);
        }
        break;
    }
    if (status == 1 && bench::NowMs() >= deadline)
        std::fprintf(stderr, "clipboard: no answer within %ld ms\n", timeout_ms);
    XDestroyWindow(dpy, own);
    XCloseDisplay(dpy);
    return status;
}
