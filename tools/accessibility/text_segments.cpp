// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The text is cut once into its segments of the requested kind; every
// request is then a look-up, which ends however odd the offset.
#include "accessibility/text_segments.h"

#include <vector>

namespace a11y {
namespace {

bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v' ||
           c == u'\u00a0';
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

bool EndsSentence(char16_t c) { return c == u'.' || c == u'!' || c == u'?'; }

// Segments cover the text without gaps, in order.
std::vector<Segment> Cut(std::u16string_view text, Boundary boundary) {
    const int n = static_cast<int>(text.size());
    std::vector<Segment> out;
    if (n == 0) return out;
    switch (boundary) {
        case Boundary::Character:
            for (int i = 0; i < n;) {
                const int next =
                    IsHighSurrogate(text[i]) && i + 1 < n && IsLowSurrogate(text[i + 1]) ? i + 2
                                                                                         : i + 1;
                out.push_back({i, next});
                i = next;
            }
            break;
        case Boundary::Word: {
            // A word with the blanks after it, up to where the next word
            // starts; blanks before the first word are a segment of their own.
            // A number such as "0.875" or "1,5" is one word.
            int i = 0;
            if (IsSpace(text[0])) {
                while (i < n && IsSpace(text[i])) ++i;
                out.push_back({0, i});
            }
            while (i < n) {
                const int start = i;
                while (i < n && !IsSpace(text[i])) ++i;
                while (i < n && IsSpace(text[i])) ++i;
                out.push_back({start, i});
            }
            break;
        }
        case Boundary::Sentence: {
            // A sentence ends after ".", "!" or "?" followed by a blank (so a
            // decimal point does not end one), with the blanks after it.
            int start = 0;
            int i = 0;
            while (i < n) {
                if (EndsSentence(text[i]) && i + 1 < n && IsSpace(text[i + 1])) {
                    ++i;
                    while (i < n && IsSpace(text[i])) ++i;
                    out.push_back({start, i});
                    start = i;
                } else {
                    ++i;
                }
            }
            if (start < n) out.push_back({start, n});
            break;
        }
        case Boundary::Line:
        case Boundary::Paragraph:
            // A line edit has one line.
            out.push_back({0, n});
            break;
    }
    return out;
}

// The index of the segment holding `offset`, -1 when none does.
int IndexAt(const std::vector<Segment>& segments, int length, int offset) {
    if (segments.empty() || offset < 0 || offset > length) return -1;
    if (offset == length) return static_cast<int>(segments.size()) - 1;
    for (std::size_t k = 0; k < segments.size(); ++k) {
        if (offset >= segments[k].start && offset < segments[k].end) return static_cast<int>(k);
    }
    return -1;
}

Segment None(std::u16string_view text, int offset) {
    const int n = static_cast<int>(text.size());
    const int at = offset < 0 ? 0 : (offset > n ? n : offset);
    return {at, at};
}

}  // namespace

Segment SegmentAt(std::u16string_view text, Boundary boundary, int offset) {
    const std::vector<Segment> segments = Cut(text, boundary);
    const int k = IndexAt(segments, static_cast<int>(text.size()), offset);
    return k < 0 ? None(text, offset) : segments[static_cast<std::size_t>(k)];
}

Segment SegmentBefore(std::u16string_view text, Boundary boundary, int offset) {
    // The last segment that ends where the one holding the offset begins,
    // or before: at the end of the text, the last one.
    const std::vector<Segment> segments = Cut(text, boundary);
    if (offset < 0) return None(text, offset);
    for (auto k = segments.rbegin(); k != segments.rend(); ++k) {
        if (k->end <= offset) return *k;
    }
    return None(text, offset);
}

Segment SegmentAfter(std::u16string_view text, Boundary boundary, int offset) {
    const std::vector<Segment> segments = Cut(text, boundary);
    const int k = IndexAt(segments, static_cast<int>(text.size()), offset);
    // Nothing after the last segment: an empty one at the end of the text.
    if (k < 0 || k + 1 >= static_cast<int>(segments.size()))
        return offset < 0 ? None(text, offset) : None(text, static_cast<int>(text.size()));
    return segments[static_cast<std::size_t>(k + 1)];
}

}  // namespace a11y
