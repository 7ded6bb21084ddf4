// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The settings of the program's three windows, control by control.
#pragma once

#include "forms/forms.h"

namespace jpole::app {

// The controls' names, as the window layouts name them: code and tests
// say form1::Text3, so a misspelt name does not compile.
// clang-format off
namespace form1 {  // Form1
inline constexpr char Text1[] = "Text1";
inline constexpr char Picture1[] = "Picture1";
inline constexpr char Text2[] = "Text2";
inline constexpr char Text3[] = "Text3";
inline constexpr char Text4[] = "Text4";
inline constexpr char Text5[] = "Text5";
inline constexpr char Text6[] = "Text6";
inline constexpr char Text7[] = "Text7";
inline constexpr char Text8[] = "Text8";
inline constexpr char Text9[] = "Text9";
inline constexpr char Text10[] = "Text10";
inline constexpr char Text11[] = "Text11";
inline constexpr char Text12[] = "Text12";
inline constexpr char Text13[] = "Text13";
inline constexpr char Text14[] = "Text14";
inline constexpr char Text15[] = "Text15";
inline constexpr char Command1[] = "Command1";
inline constexpr char Text16[] = "Text16";
inline constexpr char Command2[] = "Command2";
inline constexpr char Command3[] = "Command3";
inline constexpr char Command4[] = "Command4";
}  // namespace form1
namespace form2 {  // Form2
inline constexpr char Picture1[] = "Picture1";
inline constexpr char Text1[] = "Text1";
inline constexpr char Text2[] = "Text2";
inline constexpr char Command1[] = "Command1";
inline constexpr char Command2[] = "Command2";
inline constexpr char Command3[] = "Command3";
}  // namespace form2
namespace web {  // web
inline constexpr char Label1[] = "Label1";
inline constexpr char Label2[] = "Label2";
inline constexpr char lblWebPage[] = "lblWebPage";
}  // namespace web
// clang-format on

extern const forms::FormSettings kDesignerForm;   // Form1
extern const forms::FormSettings kMultibandForm;  // Form2
extern const forms::FormSettings kWebLinkForm;    // web

// The worked example of the multiband window, four CR LF-ended lines.
extern const char kMultibandSample[];

// The address the web link window shows, fixed when the program is built.
extern const char kWebPageAddress[];

}  // namespace jpole::app
