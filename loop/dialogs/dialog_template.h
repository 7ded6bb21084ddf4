// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// What a dialog template says: the dialog's frame and font and each
// control's kind, identifier, text, place in dialog units and styles.
#pragma once

#include <cstdint>
#include <span>

namespace dlg {

// The standard commands every dialog understands.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
// The answers of a question box (MessageIcon::Question).
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

enum class ControlKind { PushButton, Edit, RadioButton, GroupBox, Label, Icon };

// Control styles that change how a control looks or behaves.
enum ControlStyle : std::uint32_t {
    kTabStop = 1u << 0,
    kGroup = 1u << 1,        // begins a group (radio buttons, tab groups)
    kHidden = 1u << 2,       // not visible at creation
    kRightAlign = 1u << 3,   // text right-aligned
    kDefault = 1u << 4,      // the default push button
    kWordWrap = 1u << 5,     // static text wraps at word boundaries
    kAutoHScroll = 1u << 6,  // edit box scrolls horizontally
    kBorder = 1u << 7,
    kAutoRadio = 1u << 8,  // checked by the toolkit on click
};

// Frame styles of the dialog window itself.
enum DialogStyle : std::uint32_t {
    kCaption = 1u << 0,
    kSysMenu = 1u << 1,  // window menu with close box
    kMinimizeBox = 1u << 2,
    kModalFrame = 1u << 3,
    kLook3d = 1u << 4,
    kClientEdge = 1u << 5,  // sunken edge around the client area
    kAppWindow = 1u << 6,   // own task-bar button
    kSetForeground = 1u << 7,
};

inline constexpr int kNoId = -1;  // static controls nothing addresses

struct ControlTemplate {
    ControlKind kind;
    int id;
    const char* text;  // UTF-8; for an icon the resource name
    int x, y, w, h;
    std::uint32_t styles;
};

struct DialogTemplate {
    int id;
    const char* caption;
    const char* fontFace;  // as the template names it
    int pointSize;
    int x, y, w, h;
    std::uint32_t styles;
    std::span<const ControlTemplate> controls;
};

}  // namespace dlg
