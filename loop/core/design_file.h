// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// A loop design kept as text: the design file ("antenna-loop-design 1.0",
// one "key = value" a line) and the one-line share form ("loop:1;f=28;...").
// Both keep the boxes' texts as typed, never numbers, so nothing is rounded
// and a value out of range is refused by the pass as a typed one would be.
// docs/design-file.md describes both forms.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/band_table.h"
#include "core/loop_design.h"

// Everything that makes a design: the dialog's three choices, its six input
// boxes' texts (both unit systems) and the bands window's settings. A
// setting's empty text means "not set", as its empty box does. Texts are
// UTF-8.
struct SavedDesign {
    UnitSystem units = UnitSystem::Standard;
    LoopShape shape = LoopShape::Octagon;
    Material material = Material::Copper;

    // The input boxes; the defaults are the dialog's, as it shows them.
    std::string frequency;
    std::string power;
    std::string conductorDiameterIn;
    std::string circumferenceFt;
    std::string circumferenceM;
    std::string conductorDiameterMm;

    // The bands window's boxes and choices.
    std::string capacitorMinPf;
    std::string capacitorMaxPf;
    std::string capacitorRatingKvPeak;
    std::string fixedCapacitorPf;
    std::string capacitorRatingArms;
    std::string strayCapacitancePf;
    std::string extraLossMilliohm;
    std::string arrangement;  // "", "single" or "butterfly"
    std::string region;       // "", "widest", "1", "2" or "3"

    SavedDesign();
    bool operator==(const SavedDesign&) const = default;
};

// The text of an input box by its control (IDC_FREQUENCY ...); null for a
// control that is not one of the six input boxes.
std::string* InputText(SavedDesign& design, int controlId);
const std::string* InputText(const SavedDesign& design, int controlId);

// The four capacitor boxes' texts, indexed by CapacitorBox, as
// ParseCapacitorBoxes takes them.
std::array<std::string, 4> CapacitorBoxTexts(const SavedDesign& design);
void SetCapacitorBoxTexts(SavedDesign& design, const std::array<std::string, 4>& texts);

// The words the two choices of the bands window are kept as.
inline constexpr std::array<std::string_view, 2> kArrangementWords{"single", "butterfly"};
inline constexpr std::array<std::string_view, 4> kRegionWords{"widest", "1", "2", "3"};

inline constexpr int kDesignFormatMajor = 1;
inline constexpr int kDesignFormatMinor = 0;
inline constexpr std::string_view kDesignFileMagic = "antenna-loop-design";
inline constexpr std::string_view kShareLinePrefix = "loop:";
// A design file is a few hundred bytes; a longer text is refused unread.
inline constexpr std::size_t kMaxDesignTextBytes = 1024 * 1024;
// Notes beyond this many are counted in one last note.
inline constexpr std::size_t kMaxDesignNotes = 20;

enum class DesignTextForm { File, ShareLine };

struct DesignReading {
    // Empty when the text is refused.
    std::optional<SavedDesign> design;
    DesignTextForm form = DesignTextForm::File;
    // When refused: why, in a sentence that begins with the line
    // ("line 4: ..."), except for a text too large to read at all.
    std::string refusal;
    int refusalLine = 0;  // 1 and up; 0 for a text too large
    // What was read but not used (an unknown key, a newer minor version),
    // each "line 7: ...". A design with notes still opens.
    std::vector<std::string> notes;
};

// Reads a design file's text or a share line (with blank lines or blanks
// around it). UTF-8, with or without a BOM, LF or CR LF. A key not given
// takes the dialog's default (or "not set" for the bands window's settings).
// Linear in the text's length.
DesignReading ReadDesign(std::string_view text);

// The design file: LF line ends, every input box, the bands window's
// settings that are set.
std::string WriteDesignFile(const SavedDesign& design);

// The share line, printable ASCII without blanks: the choices, the boxes
// of the units chosen (the other units' boxes are not shared), frequency,
// power and the settings that are set. No line end.
std::string WriteShareLine(const SavedDesign& design);

// The key a text of the design is kept under in a file ("frequency-mhz"),
// empty for a member that is none of the texts.
std::string_view DesignFileKey(std::string SavedDesign::*text);

// What a share line keeps of a design: the same, with the boxes of the
// units not chosen back at their defaults.
SavedDesign SharedPart(const SavedDesign& design);
