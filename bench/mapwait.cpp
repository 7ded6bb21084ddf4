// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// mapwait: starts a program and prints the milliseconds from just before the
// fork until the X server reports the first top-level window of the display
// mapped, and until the first drawing into that window (its first frame). Polling tools (xdotool
// search --sync sleeps half a second between looks) are far too coarse for a start-up of some tens
// of milliseconds, so this watches the root window's SubstructureNotify events instead: the
// MapNotify arrives as soon as the server has mapped the window. The first
// frame is the first XDamage report on the window: a damage object is made
// for each top-level window as it is created, before it can be drawn into.
//
// Usage: mapwait [-l LINGER_MS] [-t TIMEOUT_MS] -- PROGRAM [ARG...]
//
// Prints "MAP_MS FRAME_MS". After the first frame it waits LINGER_MS
// (default 250), then sends SIGTERM to the process that owns the window (its
// _NET_WM_PID, so a wrapper such as /usr/bin/time -v survives to report) or,
// failing that, to the child's process group, and waits for the child.
// Exit status: 0 after a map and a frame, 1 when the program ended or the
// timeout passed before, 2 on a usage or X error.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "x_timing.h"

namespace {

using bench::NowMs;

[[noreturn]] void Usage() {
    std::fprintf(stderr, "usage: mapwait [-l LINGER_MS] [-t TIMEOUT_MS] -- PROGRAM [ARG...]\n");
    std::exit(2);
}

// The pid the window's client declares, or 0.
pid_t WindowPid(Display* dpy, Window w) {
    const Atom prop = XInternAtom(dpy, "_NET_WM_PID", True);
    if (prop == None) return 0;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    pid_t pid = 0;
    if (XGetWindowProperty(dpy, w, prop, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr) {
        if (type == XA_CARDINAL && format == 32 && count == 1)
            pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return pid;
}

// Waits for the next X event or until deadline_ms; false on timeout.
bool WaitEvent(Display* dpy, double deadline_ms, XEvent* ev) {
    while (XPending(dpy) == 0) {
        const double left = deadline_ms - NowMs();
        if (left <= 0) return false;
        pollfd pfd{ConnectionNumber(dpy), POLLIN, 0};
        const int wait = left < 10 ? static_cast<int>(left) + 1 : 10;
        if (poll(&pfd, 1, wait) < 0 && errno != EINTR) return false;
        // A short poll slice also lets the caller notice a dead child.
        if (pfd.revents == 0) return false;
    }
    XNextEvent(dpy, ev);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    long linger_ms = 250;
    long timeout_ms = 20000;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (arg == "-l" && i + 1 < argc) {
            linger_ms = bench::WholeArgument(argv[++i], Usage);
        } else if (arg == "-t" && i + 1 < argc) {
            timeout_ms = bench::WholeArgument(argv[++i], Usage);
        } else {
            Usage();
        }
    }
    if (i >= argc) Usage();

    int damageEvent = 0;
    Display* dpy = bench::OpenDamageDisplay("mapwait", &damageEvent);
    if (dpy == nullptr) return 2;
    XSetErrorHandler(bench::IgnoreXError);
    const Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);  // the selection is in force before the program starts

    const double t0 = NowMs();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("mapwait: fork");
        return 2;
    }
    if (child == 0) {
        setpgid(0, 0);
        close(ConnectionNumber(dpy));
        execvp(argv[i], argv + i);
        std::perror("mapwait: exec");
        _exit(127);
    }
    setpgid(child, child);

    const double deadline = t0 + static_cast<double>(timeout_ms);
    std::map<Window, double> damaged;  // first damage of each window, ms
    Window mapped = None;
    double t1 = 0;
    double t2 = 0;
    int status = 0;
    bool child_done = false;
    while (mapped == None || t2 == 0) {
        XEvent ev;
        if (WaitEvent(dpy, deadline, &ev)) {
            if (bench::WatchCreatedWindow(dpy, root, ev)) continue;
            if (const Window w = bench::MappedTopLevel(root, ev); w != None) {
                if (mapped == None) {
                    t1 = NowMs();
                    mapped = w;
                    if (const auto it = damaged.find(mapped); it != damaged.end()) t2 = it->second;
                }
            } else if (ev.type == damageEvent + XDamageNotify) {
                const auto* d = reinterpret_cast<XDamageNotifyEvent*>(&ev);
                const double now = NowMs();
                damaged.emplace(d->drawable, now);
                if (d->drawable == mapped && t2 == 0) t2 = now;
            }
            continue;
        }
        if (waitpid(child, &status, WNOHANG) == child) {
            child_done = true;
            break;
        }
        if (NowMs() >= deadline) break;
    }

    if (mapped == None || t2 == 0) {
        const char* what = mapped == None ? "mapping a window" : "drawing its window";
        if (child_done) {
            std::fprintf(stderr, "mapwait: %s ended before %s (status %d)\n", argv[i], what,
                         status);
        } else {
            std::fprintf(stderr, "mapwait: no window %s within %ld ms\n",
                         mapped == None ? "mapped" : "drawn", timeout_ms);
            kill(-child, SIGKILL);
            waitpid(child, &status, 0);
        }
        return 1;
    }
    std::printf("%.3f %.3f\n", t1 - t0, t2 - t0);
    std::fflush(stdout);

    if (linger_ms > 0) {
        const double until = NowMs() + static_cast<double>(linger_ms);
        XEvent ev;
        while (NowMs() < until) WaitEvent(dpy, until, &ev);
    }
    const pid_t owner = WindowPid(dpy, mapped);
    if (owner > 0 && owner != getpid()) {
        kill(owner, SIGTERM);
    } else {
        kill(-child, SIGTERM);
    }
    waitpid(child, &status, 0);
    XCloseDisplay(dpy);
    return 0;
}
