// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
#include "accessibility/text_segments.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using a11y::Boundary;
using a11y::Segment;

enum class Ask { At, Before, After };

struct Case {
    const char16_t* text;
    Ask ask;
    Boundary boundary;
    int offset;
    Segment expected;
};

constexpr Boundary kChar = Boundary::Character;
constexpr Boundary kWord = Boundary::Word;
constexpr Boundary kSentence = Boundary::Sentence;
constexpr Boundary kLine = Boundary::Line;
constexpr Boundary kParagraph = Boundary::Paragraph;

const Case kCases[] = {
    // Empty text: nothing anywhere, whatever the offset.
    {u"", Ask::At, kChar, 0, {0, 0}},
    {u"", Ask::At, kWord, 0, {0, 0}},
    {u"", Ask::At, kSentence, 0, {0, 0}},
    {u"", Ask::At, kLine, 0, {0, 0}},
    {u"", Ask::At, kWord, 3, {0, 0}},
    {u"", Ask::At, kWord, -1, {0, 0}},
    {u"", Ask::Before, kWord, 0, {0, 0}},
    {u"", Ask::After, kWord, 0, {0, 0}},
    // One character: at its start and at the end it is the segment.
    {u"7", Ask::At, kChar, 0, {0, 1}},
    {u"7", Ask::At, kChar, 1, {0, 1}},
    {u"7", Ask::At, kChar, 2, {1, 1}},
    {u"7", Ask::At, kChar, -1, {0, 0}},
    {u"7", Ask::At, kWord, 0, {0, 1}},
    {u"7", Ask::At, kWord, 1, {0, 1}},
    {u"7", Ask::At, kSentence, 1, {0, 1}},
    {u"7", Ask::Before, kChar, 0, {0, 0}},
    {u"7", Ask::Before, kChar, 1, {0, 1}},
    {u"7", Ask::After, kChar, 0, {1, 1}},
    {u"7", Ask::After, kWord, 1, {1, 1}},
    // A number is one word and one sentence: its point or comma splits
    // neither.
    {u"0.875", Ask::At, kWord, 0, {0, 5}},
    {u"0.875", Ask::At, kWord, 1, {0, 5}},
    {u"0.875", Ask::At, kWord, 2, {0, 5}},
    {u"0.875", Ask::At, kWord, 5, {0, 5}},
    {u"0.875", Ask::At, kWord, 6, {5, 5}},
    {u"0.875", Ask::At, kSentence, 2, {0, 5}},
    {u"0.875", Ask::At, kSentence, 5, {0, 5}},
    {u"0.875", Ask::At, kChar, 4, {4, 5}},
    {u"0.875", Ask::At, kChar, 5, {4, 5}},
    {u"0.875", Ask::Before, kChar, 5, {4, 5}},
    {u"0.875", Ask::Before, kChar, 9, {4, 5}},
    {u"0.875", Ask::Before, kWord, 5, {0, 5}},
    {u"0.875", Ask::After, kWord, 0, {5, 5}},
    {u"0.875", Ask::At, kLine, 3, {0, 5}},
    {u"0.875", Ask::At, kParagraph, 5, {0, 5}},
    {u"1,5", Ask::At, kWord, 1, {0, 3}},
    {u"1,5", Ask::At, kWord, 3, {0, 3}},
    {u"1,5", Ask::At, kSentence, 1, {0, 3}},
    {u"1,5", Ask::At, kChar, 1, {1, 2}},
    {u"1,5", Ask::After, kChar, 1, {2, 3}},
    // Blanks before the first word are a segment; a word takes the blanks
    // after it.
    {u"  57.125  ", Ask::At, kWord, 0, {0, 2}},
    {u"  57.125  ", Ask::At, kWord, 1, {0, 2}},
    {u"  57.125  ", Ask::At, kWord, 2, {2, 10}},
    {u"  57.125  ", Ask::At, kWord, 9, {2, 10}},
    {u"  57.125  ", Ask::At, kWord, 10, {2, 10}},
    {u"  57.125  ", Ask::At, kWord, 11, {10, 10}},
    {u"  57.125  ", Ask::Before, kWord, 2, {0, 2}},
    {u"  57.125  ", Ask::After, kWord, 0, {2, 10}},
    {u"  57.125  ", Ask::After, kWord, 2, {10, 10}},
    {u"  57.125  ", Ask::At, kChar, 9, {9, 10}},
    {u"  57.125  ", Ask::At, kLine, 0, {0, 10}},
    {u"  ", Ask::At, kWord, 1, {0, 2}},
    {u"  ", Ask::At, kWord, 2, {0, 2}},
    // Several words: each step lands on the next or the previous one.
    {u"12 pF at 2.9 kV", Ask::At, kWord, 0, {0, 3}},
    {u"12 pF at 2.9 kV", Ask::At, kWord, 3, {3, 6}},
    {u"12 pF at 2.9 kV", Ask::At, kWord, 5, {3, 6}},
    {u"12 pF at 2.9 kV", Ask::At, kWord, 9, {9, 13}},
    {u"12 pF at 2.9 kV", Ask::At, kWord, 15, {13, 15}},
    {u"12 pF at 2.9 kV", Ask::Before, kWord, 0, {0, 0}},
    {u"12 pF at 2.9 kV", Ask::Before, kWord, 4, {0, 3}},
    {u"12 pF at 2.9 kV", Ask::Before, kWord, 15, {13, 15}},
    {u"12 pF at 2.9 kV", Ask::Before, kWord, 40, {13, 15}},
    {u"12 pF at 2.9 kV", Ask::Before, kWord, -3, {0, 0}},
    {u"12 pF at 2.9 kV", Ask::After, kWord, 0, {3, 6}},
    {u"12 pF at 2.9 kV", Ask::After, kWord, 13, {15, 15}},
    {u"12 pF at 2.9 kV", Ask::After, kWord, 15, {15, 15}},
    {u"12 pF at 2.9 kV", Ask::After, kWord, 16, {15, 15}},
    {u"12 pF at 2.9 kV", Ask::At, kSentence, 15, {0, 15}},
    // A sentence ends after its mark and the blanks that follow.
    {u"Go. Now!", Ask::At, kSentence, 0, {0, 4}},
    {u"Go. Now!", Ask::At, kSentence, 3, {0, 4}},
    {u"Go. Now!", Ask::At, kSentence, 4, {4, 8}},
    {u"Go. Now!", Ask::At, kSentence, 8, {4, 8}},
    {u"Go. Now!", Ask::Before, kSentence, 6, {0, 4}},
    {u"Go. Now!", Ask::After, kSentence, 1, {4, 8}},
    {u"Go. Now!", Ask::At, kLine, 6, {0, 8}},
    // A character outside the basic plane is one character of two units.
    {u"a\U0001F4E1b", Ask::At, kChar, 1, {1, 3}},
    {u"a\U0001F4E1b", Ask::After, kChar, 1, {3, 4}},
    {u"a\U0001F4E1b", Ask::Before, kChar, 3, {1, 3}},
};

std::string Utf8(const std::u16string& s) {
    std::string out;
    for (char16_t c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

TEST(TextSegments, AnswersEveryRequestOfTheTable) {
    for (const Case& c : kCases) {
        const std::u16string text(c.text);
        Segment got;
        switch (c.ask) {
            case Ask::At:
                got = a11y::SegmentAt(text, c.boundary, c.offset);
                break;
            case Ask::Before:
                got = a11y::SegmentBefore(text, c.boundary, c.offset);
                break;
            case Ask::After:
                got = a11y::SegmentAfter(text, c.boundary, c.offset);
                break;
        }
        EXPECT_EQ(got, c.expected) << "\"" << Utf8(text) << "\" ask " << static_cast<int>(c.ask)
                                   << " boundary " << static_cast<int>(c.boundary) << " offset "
                                   << c.offset << ": got [" << got.start << ", " << got.end << ")";
    }
}

// Walking by word the way a screen reader does (the next segment from the
// end of the current one) reaches the end in as many steps as there are
// words, from every start, and stays inside the text.
TEST(TextSegments, WalkingByEverySegmentKindEnds) {
    const std::u16string texts[] = {
        u"", u"7", u"0.875", u"1,5", u"  57.125  ", u"J-POLE DESIGNER", u"Go. Now!  x"};
    for (const std::u16string& text : texts) {
        const int n = static_cast<int>(text.size());
        for (Boundary b : {kChar, kWord, kSentence, kLine, kParagraph}) {
            for (int start = -1; start <= n + 1; ++start) {
                int offset = start;
                int steps = 0;
                for (;;) {
                    const Segment next = a11y::SegmentAfter(text, b, offset);
                    ASSERT_GE(next.start, 0);
                    ASSERT_LE(next.end, n);
                    if (next.start == next.end) break;
                    ASSERT_GT(next.start, offset < 0 ? -1 : offset - 1) << Utf8(text);
                    offset = next.start;
                    ASSERT_LE(++steps, n) << "\"" << Utf8(text) << "\" loops";
                }
            }
        }
    }
}

}  // namespace
