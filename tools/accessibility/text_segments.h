// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// Where characters, words, sentences and lines begin and end in a one-line
// text, as a screen reader asks for them, without the toolkit. Offsets are
// UTF-16 code units, as the toolkit counts them.
#pragma once

#include <string_view>

namespace a11y {

enum class Boundary { Character, Word, Sentence, Line, Paragraph };

// [start, end) in code units; empty (start == end) when there is no such
// segment.
struct Segment {
    int start = 0;
    int end = 0;
    bool operator==(const Segment&) const = default;
};

// The segment that holds `offset`. An offset equal to the length names the
// last segment (a screen reader asks there with the cursor at the end); an
// offset below 0 or past the length has none.
Segment SegmentAt(std::u16string_view text, Boundary boundary, int offset);
// The segment that ends at or before `offset` (at or past the length: the
// last one), and the segment after the one SegmentAt names.
Segment SegmentBefore(std::u16string_view text, Boundary boundary, int offset);
Segment SegmentAfter(std::u16string_view text, Boundary boundary, int offset);

}  // namespace a11y
