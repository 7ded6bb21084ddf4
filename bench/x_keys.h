// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// Keys as a user types them, for the bench tools that drive a window
// (passtable, openwait): a key is a keysym name with optional modifiers,
// "Return", "1", "period", "shift+Tab", "ctrl+b", "alt+c", sent through
// XTEST so it reaches the focused window as a typed key does.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace bench {

struct Key {
    std::vector<KeyCode> modifiers;
    KeyCode code = 0;
};

// The key `spec` names on `dpy`, or a key with code 0 after saying why.
inline Key ParseKey(Display* dpy, const std::string& spec, const char* tool) {
    Key key;
    std::string rest = spec;
    for (std::size_t plus;
         (plus = rest.find('+')) != std::string::npos && plus + 1 < rest.size();) {
        const std::string mod = rest.substr(0, plus);
        rest = rest.substr(plus + 1);
        const char* sym = mod == "ctrl"    ? "Control_L"
                          : mod == "shift" ? "Shift_L"
                          : mod == "alt"   ? "Alt_L"
                                           : nullptr;
        const KeySym ks = sym ? XStringToKeysym(sym) : NoSymbol;
        const KeyCode code = ks == NoSymbol ? 0 : XKeysymToKeycode(dpy, ks);
        if (code == 0) {
            std::fprintf(stderr, "%s: no modifier \"%s\" in \"%s\"\n", tool, mod.c_str(),
                         spec.c_str());
            return {};
        }
        key.modifiers.push_back(code);
    }
    const KeySym sym = XStringToKeysym(rest.c_str());
    key.code = sym == NoSymbol ? 0 : XKeysymToKeycode(dpy, sym);
    if (key.code == 0) std::fprintf(stderr, "%s: no key for \"%s\"\n", tool, spec.c_str());
    return key;
}

// Presses and releases `key`, its modifiers held around it; not flushed.
inline void SendKey(Display* dpy, const Key& key) {
    for (KeyCode m : key.modifiers) XTestFakeKeyEvent(dpy, m, True, CurrentTime);
    XTestFakeKeyEvent(dpy, key.code, True, CurrentTime);
    XTestFakeKeyEvent(dpy, key.code, False, CurrentTime);
    for (auto m = key.modifiers.rbegin(); m != key.modifiers.rend(); ++m)
        XTestFakeKeyEvent(dpy, *m, False, CurrentTime);
}

inline bool HasXTest(Display* dpy, const char* tool) {
    int event = 0, error = 0, major = 0, minor = 0;
    if (XTestQueryExtension(dpy, &event, &error, &major, &minor)) return true;
    std::fprintf(stderr, "%s: the X server has no XTEST extension\n", tool);
    return false;
}

}  // namespace bench
