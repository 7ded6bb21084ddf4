// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The fuzz oracles' own view of the characters a box shows as nothing
// (Unicode white space beyond ASCII and format characters): every one
// written out in UTF-8 and matched as bytes, without decoding, so that it
// does not share the scanner's decoder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fuzzsupport {

inline const std::vector<std::string>& InvisibleSequences() {
    static const std::vector<std::string> all = [] {
        const char32_t ranges[][2] = {
            {0x0085, 0x0085},   {0x00A0, 0x00A0},   {0x00AD, 0x00AD},   {0x0600, 0x0605},
            {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},
            {0x08E2, 0x08E2},   {0x1680, 0x1680},   {0x180E, 0x180E},   {0x2000, 0x200F},
            {0x2028, 0x202F},   {0x205F, 0x2064},   {0x2066, 0x206F},   {0x3000, 0x3000},
            {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
            {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
            {0xE0020, 0xE007F},
        };
        std::vector<std::string> out;
        for (const auto& r : ranges) {
            for (char32_t c = r[0]; c <= r[1]; ++c) {
                std::string s;
                if (c < 0x800) {
                    s += char(0xC0 | (c >> 6));
                } else if (c < 0x10000) {
                    s += char(0xE0 | (c >> 12));
                    s += char(0x80 | ((c >> 6) & 0x3F));
                } else {
                    s += char(0xF0 | (c >> 18));
                    s += char(0x80 | ((c >> 12) & 0x3F));
                    s += char(0x80 | ((c >> 6) & 0x3F));
                }
                s += char(0x80 | (c & 0x3F));
                out.push_back(s);
            }
        }
        return out;
    }();
    return all;
}

// t without the blanks (isBlank) and invisible characters at either end.
template <class IsBlank>
std::string_view TrimInvisible(std::string_view t, IsBlank isBlank) {
    for (bool again = true; again;) {
        again = false;
        while (!t.empty() && isBlank(t.front())) t.remove_prefix(1), again = true;
        while (!t.empty() && isBlank(t.back())) t.remove_suffix(1), again = true;
        for (const std::string& s : InvisibleSequences()) {
            if (t.starts_with(s)) t.remove_prefix(s.size()), again = true;
            if (t.ends_with(s)) t.remove_suffix(s.size()), again = true;
        }
    }
    return t;
}

}  // namespace fuzzsupport
