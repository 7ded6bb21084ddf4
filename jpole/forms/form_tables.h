// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The settings of the program's three windows, control by control, in the
// forms layer's vocabulary (forms/forms.h): each window and control goes by
// the name it has in the window layouts (Form1, Text3, Command1,
// lblWebPage), each position and size is in twips.
#pragma once

#include "forms/forms.h"

namespace jpole::app {

// The controls' names, as the window layouts name them: code and tests
// say form1::Text3, so a misspelt name does not compile. The layouts'
// names say where a control stands in its form, not what it is; beside
// each is an alias that says that (form1::kFrequencyBox is form1::Text3,
// the same string, so the same object): new code uses the aliases, the
// settings tables keep the layouts' names so that they read line by line
// against the layouts.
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

// What each control of Form1 is.
inline constexpr const char* kTitleBox = Text1;
inline constexpr const char* kDrawing = Picture1;
inline constexpr const char* kFrequencyCaption = Text2;   // "INPUT FREQUENCY IN MEGAHERTZ"
inline constexpr const char* kFrequencyBox = Text3;
inline constexpr const char* kRadiatorCaption = Text4;    // "The radiator will be"
inline constexpr const char* kRadiatorBox = Text5;
inline constexpr const char* kRadiatorUnit = Text6;
inline constexpr const char* kStubCaption = Text7;        // "The driven stud is"
inline constexpr const char* kStubBox = Text8;
inline constexpr const char* kStubUnit = Text9;
inline constexpr const char* kGapCaption = Text10;        // "The Gap space is"
inline constexpr const char* kGapBox = Text11;
inline constexpr const char* kGapUnit = Text12;
inline constexpr const char* kFeedPointCaption = Text13;  // "The Feedpoint is about"
inline constexpr const char* kFeedPointBox = Text14;
inline constexpr const char* kFeedPointUnit = Text15;
inline constexpr const char* kInchesButton = Command1;
inline constexpr const char* kSampleNote = Text16;        // "See sample triband 2m, 220 and 440"
inline constexpr const char* kGoButton = Command2;
inline constexpr const char* kExitButton = Command3;
inline constexpr const char* kCmButton = Command4;
// The four result rows, top to bottom: caption, result box, unit caption.
inline constexpr const char* kCaptions[] = {kRadiatorCaption, kStubCaption, kGapCaption, kFeedPointCaption};
inline constexpr const char* kResultBoxes[] = {kRadiatorBox, kStubBox, kGapBox, kFeedPointBox};
inline constexpr const char* kUnitCaptions[] = {kRadiatorUnit, kStubUnit, kGapUnit, kFeedPointUnit};
// Every caption box: Tab passes them by; each reads as a label.
inline constexpr const char* kAllCaptions[] = {
    kFrequencyCaption, kRadiatorCaption, kRadiatorUnit, kStubCaption, kStubUnit,
    kGapCaption, kGapUnit, kFeedPointCaption, kFeedPointUnit, kSampleNote};
}  // namespace form1
namespace form2 {  // Form2
inline constexpr char Picture1[] = "Picture1";
inline constexpr char Text1[] = "Text1";
inline constexpr char Text2[] = "Text2";
inline constexpr char Command1[] = "Command1";
inline constexpr char Command2[] = "Command2";
inline constexpr char Command3[] = "Command3";

// What each control of Form2 is.
inline constexpr const char* kDrawing = Picture1;
inline constexpr const char* kSampleBox = Text1;  // the sample lengths, in inches
inline constexpr const char* kHeading = Text2;    // "Multiband J-pole Configuration"
inline constexpr const char* kReturnButton = Command1;
inline constexpr const char* kExitButton = Command2;
inline constexpr const char* kWebsiteButton = Command3;
}  // namespace form2
namespace web {  // web
inline constexpr char Label1[] = "Label1";
inline constexpr char Label2[] = "Label2";
inline constexpr char lblWebPage[] = "lblWebPage";

// What each control of web is.
inline constexpr const char* kBrowserNote = Label1;  // "The link will be opened in ..."
inline constexpr const char* kClickBelow = Label2;   // "Click Link Below to "
inline constexpr const char* kLink = lblWebPage;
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
