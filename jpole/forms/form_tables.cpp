// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The settings of j-pole's three windows, control by control, and the sample
// text of the multiband window.
#include "forms/form_tables.h"

#include <array>

#include "forms/web_page_address.h"

// A setting left out of a table row takes its default. GCC 12 warns about
// designated initializers that leave out members, defaults or not.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace jpole::app {

using forms::ControlKind;
using forms::ControlSettings;
using forms::FormSettings;
using forms::Frame;
using forms::Pointer;
using forms::Position;
using forms::Rgb;
using forms::TextAlign;

namespace {

// Constant tables describe the three windows as data: each form record gives a window's name,
// title, frame and size and refers to the table of its controls. The control tables are private to
// these definitions, so other code reaches the rows through the controls member of a form. Rows
// carry the looks, places and starting texts, but no behaviour; what a button does is not decided
// here. The tables are defined before the forms, so initialisation in order of definition has the
// rows ready when a form refers to them. Designated initializers must follow the member order of
// their struct, so a setting added to a row has to go in at its proper place.
constexpr Rgb kLightYellow{255, 255, 128};
// Used as a foreground only: for the designer's and the multiband window's headings, and for the
// address in the link window.
constexpr Rgb kBlue{0, 0, 255};
// Background of the multiband picture alone, which sets it off from the light yellow form around
// it.
constexpr Rgb kWhite{255, 255, 255};

// Short names for the kinds that recur in the rows. They sit in the unnamed namespace, so a word
// as common as Text cannot clash with a name in another source file.
constexpr ControlKind Text = ControlKind::TextBox;
// Captions also serve for the unit words beside the result boxes, so a row of this kind is not
// necessarily a text that stays the same while the program runs.
constexpr ControlKind Caption = ControlKind::CaptionBox;
constexpr ControlKind Button = ControlKind::PushButton;

// Each row is one control, kept on the lines of the form it describes.
// clang-format off
const std::array kDesignerControls{
    ControlSettings{.name = form1::Text1, .kind = Text, .tabIndex = 0, .text = " J-POLE    DESIGN",
                .left = 120, .top = 0, .width = 8895, .height = 375, .fontPoints = 13.5,
                .foreground = kBlue, .background = kLightYellow},
    ControlSettings{.name = form1::Picture1, .kind = ControlKind::PictureBox, .tabIndex = 1, .text = ":/jpole/jpole.svg",
                .left = 120, .top = 480, .width = 2850, .height = 5550, .background = kLightYellow},
    ControlSettings{.name = form1::Text2, .kind = Caption, .tabIndex = 2, .text = "INPUT FREQUENCY IN MEGAHERTZ",
                .left = 3720, .top = 480, .width = 4455, .height = 375, .fontPoints = 12},
    ControlSettings{.name = form1::Text3, .kind = Text, .tabIndex = 3, .text = "00.00",
                .left = 3600, .top = 960, .width = 2055, .height = 735, .fontPoints = 24},
    ControlSettings{.name = form1::Text4, .kind = Caption, .tabIndex = 4, .text = "The radiator will be",
                .left = 3120, .top = 2040, .width = 1935, .height = 375, .fontPoints = 9.75},
    ControlSettings{.name = form1::Text5, .kind = Text, .tabIndex = 5, .text = "",
                .left = 5160, .top = 1920, .width = 1935, .height = 495, .fontPoints = 13.5},
    ControlSettings{.name = form1::Text6, .kind = Caption, .tabIndex = 6, .text = "inches long",
                .left = 7440, .top = 2040, .width = 1335, .height = 375, .fontPoints = 9.75},
    ControlSettings{.name = form1::Text7, .kind = Caption, .tabIndex = 7, .text = "The driven stud is",
                .left = 3120, .top = 2880, .width = 1815, .height = 375, .fontPoints = 9.75},
    ControlSettings{.name = form1::Text8, .kind = Text, .tabIndex = 8, .text = "",
                .left = 5160, .top = 2760, .width = 1935, .height = 495, .fontPoints = 13.5},
    ControlSettings{.name = form1::Text9, .kind = Caption, .tabIndex = 9, .text = "inches long",
                .left = 7440, .top = 2880, .width = 1335, .height = 375, .fontPoints = 9.75},
    ControlSettings{.name = form1::Text10, .kind = Caption, .tabIndex = 10, .text = "The Gap space is",
                .left = 3120, .top = 3840, .width = 1815, .height = 375, .fontPoints = 9.75},
    ControlSettings{.name = form1::Text11, .kind = Text, .tabIndex = 11, .text = "",
                .left = 5160, .top = 3720, .width = 1935, .height = 495, .fontPoints = 13.5},
    ControlSettings{.name = form1::Text12, .kind = Caption, .tabIndex = 12, .text = "inches",
                .left = 7440, .top = 3840, .width = 855, .height = 285, .fontPoints = 9.75},
    ControlSettings{.name = form1::Text13, .kind = Caption, .tabIndex = 13, .text = "The Feedpoint is about",
                .left = 3120, .top = 4800, .width = 2295, .height = 375, .fontPoints = 9.75},
    ControlSettings{.name = form1::Text14, .kind = Text, .tabIndex = 14, .text = "",
                .left = 5640, .top = 4680, .width = 1455, .height = 495, .fontPoints = 13.5},
    ControlSettings{.name = form1::Text15, .kind = Caption, .tabIndex = 15, .text = "Up",
                .left = 7440, .top = 4800, .width = 1215, .height = 285, .fontPoints = 9.75},
    ControlSettings{.name = form1::Command1, .kind = Button, .tabIndex = 16, .text = "INCHES",
                .left = 5760, .top = 960, .width = 1575, .height = 735, .fontPoints = 12},
    ControlSettings{.name = form1::Text16, .kind = Caption, .tabIndex = 17, .text = "See sample triband 2m, 220 and 440",
                .left = 3240, .top = 5760, .width = 3615, .height = 375, .fontPoints = 9.75},
    ControlSettings{.name = form1::Command2, .kind = Button, .tabIndex = 18, .text = "GO",
                .left = 6840, .top = 5520, .width = 495, .height = 495},
    ControlSettings{.name = form1::Command3, .kind = Button, .tabIndex = 19, .text = "EXIT",
                .left = 8280, .top = 5520, .width = 495, .height = 495},
    ControlSettings{.name = form1::Command4, .kind = Button, .tabIndex = 20, .text = "CM",
                .left = 7560, .top = 960, .width = 1335, .height = 735},
};

// For a picture box the text setting holds a Qt resource path, as the ":/" prefix shows, not words
// to display. The picture covers 0 to 3255 across and every other control starts at 3360 or
// beyond, so widening it by more than 105 would make it overlap the sample text. The array's size
// is deduced from the rows, so adding one needs no count changed, but tabIndex is written by hand
// and here equals the row's position from 0.
const std::array kMultibandControls{
    ControlSettings{.name = form2::Picture1, .kind = ControlKind::PictureBox, .tabIndex = 0, .text = ":/jpole/multiband.svg",
                .left = 0, .top = 0, .width = 3255, .height = 6375, .background = kWhite},
    ControlSettings{.name = form2::Text1, .kind = ControlKind::MultiLineTextBox, .tabIndex = 1, .text = kMultibandSample,
                .left = 3360, .top = 1320, .width = 4335, .height = 855},
    ControlSettings{.name = form2::Text2, .kind = Caption, .tabIndex = 2, .text = "Multiband J-pole Configuration",
                .left = 3960, .top = 360, .width = 3615, .height = 375, .fontPoints = 12,
                .foreground = kBlue, .background = kLightYellow},
    ControlSettings{.name = form2::Command1, .kind = Button, .tabIndex = 3, .text = "Return to designer",
                .left = 3480, .top = 2640, .width = 4095, .height = 495},
    ControlSettings{.name = form2::Command2, .kind = Button, .tabIndex = 4, .text = "Exit",
                .left = 5040, .top = 3600, .width = 1215, .height = 495},
    ControlSettings{.name = form2::Command3, .kind = Button, .tabIndex = 5, .text = "WEBSITE",
                .left = 4680, .top = 4440, .width = 2055, .height = 495},
};

// The address row is a plain label made to look like a link by blue, underlining and a hand
// pointer. These settings give only the appearance; opening the page is the work of the window's
// code. Its text is the same constant that is defined below, so the label shows the address
// exactly as built in, without the "/" that is added on opening.
const std::array kWebLinkControls{
    ControlSettings{.name = web::Label1, .kind = ControlKind::Label, .tabIndex = 0,
                .text = "The link will be opened in your default browser.",
                .left = 525, .top = 75, .width = 2265, .height = 390, .align = TextAlign::Centre},
    ControlSettings{.name = web::Label2, .kind = ControlKind::Label, .tabIndex = 1, .text = "Click Link Below to ",
                .left = 450, .top = 750, .width = 2490, .height = 345, .align = TextAlign::Centre},
    ControlSettings{.name = web::lblWebPage, .kind = ControlKind::Label, .tabIndex = 2, .text = kWebPageAddress,
                .left = 525, .top = 1335, .width = 2205, .height = 255, .fontPoints = 8.25,
                .foreground = kBlue, .align = TextAlign::Left, .underline = true, .pointer = Pointer::Hand},
};

// clang-format on
}  // namespace

// One string of four lines, since adjacent literals are joined. The columns are spaced by blanks
// inside the text, so a number that gets longer or shorter shifts whatever follows it on its line.
// The figures are fixed sample text: changing JpoleConstants does not alter them. The table above
// can use the name before this point because it is already declared; that declaration also gives
// the constant external linkage, which const alone would not.
const char kMultibandSample[] =
    "440         R1=18.875          S1=6.250         Gap=.375\r\n"
    "220         R2=37.375          S2=12.500       Gap=.750\r\n"
    "144         R3=57.375          S3=19.125       Gap=1.250         \r\n"
    " \r\n";

// The macro must expand to a string literal, or this array cannot be initialised from it. The
// address rules refuse characters that a C string would need escaped, so an accepted address can
// stand between the quotes unchanged.
const char kWebPageAddress[] = JPOLE_WEB_PAGE_ADDRESS;

// The frequency box starts as "00.00", which reads as zero, and the four result boxes start empty.
// From top to bottom those boxes stand for radiator, stud, gap and feed point, the same order as
// in ComputeDimensions and UnitLabels; moving one row means keeping that order in mind. The
// starting captions say "inches long", "inches" and "Up", whereas UnitLabels supplies its own
// wording in capitals.
const FormSettings kDesignerForm{.name = "Form1",
                                 .title = "Form1",
                                 .frame = Frame::None,
                                 .clientWidth = 9000,
                                 .clientHeight = 6375,
                                 .background = kLightYellow,
                                 .fontPoints = 8.25,
                                 .controls = kDesignerControls};

// The client size leaves a margin around the controls: the sample text reaches furthest right, to
// 3360 + 4335 = 7695 of 7860, and the picture furthest down, to 6375 of 6630. A control placed
// beyond these needs a larger client size as well.
const FormSettings kMultibandForm{.name = "Form2",
                                  .title = "MULTIBAND",
                                  .frame = Frame::Resizable,
                                  .clientWidth = 7860,
                                  .clientHeight = 6630,
                                  .background = kLightYellow,
                                  .fontPoints = 8.25,
                                  .controls = kMultibandControls};

// The only form with a position of its own, and the only one that names no background; both
// settings fall back to their defaults where they are left out. Its lowest control, the address,
// ends at 1335 + 255 = 1590 of 1845.
const FormSettings kWebLinkForm{.name = "web",
                                .title = "Web Page Link",
                                .frame = Frame::Fixed,
                                .clientWidth = 3315,
                                .clientHeight = 1845,
                                .fontPoints = 8.25,
                                .position = Position{2130, 1695},
                                .controls = kWebLinkControls};

}  // namespace jpole::app
