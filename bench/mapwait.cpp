// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// mapwait: starts a program and prints the milliseconds from just before the
// fork until the X server reports the first top-level window of the display
// mapped. Polling tools (xdotool search --sync sleeps half a second between
// looks) are far too coarse for a start-up of some tens of milliseconds, so
// this watches the root window's SubstructureNotify events instead: the
// MapNotify arrives as soon as the server has mapped the window.
//
// Usage: mapwait [-l LINGER_MS] [-t TIMEOUT_MS] -- PROGRAM [ARG...]
//
// After the map it waits LINGER_MS (default 250) so the first frame gets
// drawn, then sends SIGTERM to the process that owns the window (its
// _NET_WM_PID, so a wrapper such as /usr/bin/time -v survives to report) or,
// failing that, to the child's process group, and waits for the child.
// Exit status: 0 after a map, 1 when the program ended or the timeout passed
// before any window was mapped, 2 on a usage or X error.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

[[noreturn]] void Usage() {
    std::fprintf(stderr, "usage: mapwait [-l LINGER_MS] [-t TIMEOUT_MS] -- PROGRAM [ARG...]\n");
    std::exit(2);
}

long ParseMs(const char* text) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < 0) Usage();
    return v;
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
    if (XGetWindowProperty(dpy, w, prop, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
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
            linger_ms = ParseMs(argv[++i]);
        } else if (arg == "-t" && i + 1 < argc) {
            timeout_ms = ParseMs(argv[++i]);
        } else {
            Usage();
        }
    }
    if (i >= argc) Usage();

    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) {
        std::fprintf(stderr, "mapwait: cannot open display %s\n", XDisplayName(nullptr));
        return 2;
    }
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
    Window mapped = None;
    double t1 = 0;
    int status = 0;
    bool child_done = false;
    while (mapped == None) {
        XEvent ev;
        if (WaitEvent(dpy, deadline, &ev)) {
            if (ev.type == MapNotify && ev.xmap.event == root && !ev.xmap.override_redirect) {
                t1 = NowMs();
                mapped = ev.xmap.window;
            }
            continue;
        }
        if (waitpid(child, &status, WNOHANG) == child) {
            child_done = true;
            break;
        }
        if (NowMs() >= deadline) break;
    }

    if (mapped == None) {
        if (child_done) {
            std::fprintf(stderr, "mapwait: %s ended before mapping a window (status %d)\n",
                         argv[i], status);
        } else {
            std::fprintf(stderr, "mapwait: no window mapped within %ld ms\n", timeout_ms);
            kill(-child, SIGKILL);
            waitpid(child, &status, 0);
        }
        return 1;
    }
    std::printf("%.3f\n", t1 - t0);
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
