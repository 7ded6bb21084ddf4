// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// Fuzz target: the frequency text of the designer window and the number texts
// made from it.
//
// Input: byte 0 picks the decimal separator ("." / "," / U+066B / one of up to
// four bytes taken from the input); the rest is the frequency text. The first
// four bytes are also read as the bits of a single, so that every float,
// subnormals and the largest ones included, reaches the number texts.
//
// Invariants, each true by construction of the conversions:
// - ParseFrequency accepts exactly the texts of its grammar (blanks, sign,
//   digits with one separator, the given one or ".", exponent, blanks) and
//   gives the single nearest to the number, or Overflow beyond the single
//   range; anything else is TypeMismatch. Unicode white space and format
//   characters at the ends are dropped first.
// - NumberText writes at most 7 significant digits, correctly rounded, no
//   trailing fraction zeros, the exponent form exactly outside 1E-4 .. 9999999,
//   with the given separator; the text reads back within the 7-digit rounding.
// - ComputeDimensions gives the single nearest to k / freq (or that quotient
//   times 2.54), never NaN, and fails only with DivisionByZero for 0 and
//   Overflow when the radiator leaves the single range.
// - RoundDimension gives the single nearest to the thousandths rounded ties
//   to even; below 10000 its text is exactly those thousandths.
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/jpole_calc.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/invisible_edges.h"

namespace {

using namespace jpole;

bool Blank(char c) { return c == ' ' || c == '\t'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }

// A separator no locale would use (digits, blanks, signs, exponent letters)
// makes the grammar ambiguous; such bytes are moved to the upper half.
char SeparatorByte(std::uint8_t b) {
    const char c = static_cast<char>(b);
    if (Digit(c) || Blank(c) || c == '+' || c == '-' || c == 'e' || c == 'E') b |= 0x80;
    return static_cast<char>(b);
}

// The accepted grammar, written independently of the parser: returns the
// number in C notation, or nothing when the text is not a number. The
// decimal point may be the given separator or ".".
std::optional<std::string> CNotation(std::string_view t, std::string_view sep) {
    t = fuzzsupport::TrimInvisible(t, Blank);
    std::string out;
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) out += t[i++];
    int mantissaDigits = 0;
    for (; i < t.size() && Digit(t[i]); ++i, ++mantissaDigits) out += t[i];
    const std::size_t sepSize = t.substr(i).starts_with(sep)    ? sep.size()
                                : (i < t.size() && t[i] == '.') ? 1
                                                                : 0;
    if (sepSize > 0) {
        i += sepSize;
        out += '.';
        for (; i < t.size() && Digit(t[i]); ++i, ++mantissaDigits) out += t[i];
    }
    if (mantissaDigits == 0) return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        out += 'e';
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) out += t[i++];
        int expDigits = 0;
        for (; i < t.size() && Digit(t[i]); ++i, ++expDigits) out += t[i];
        if (expDigits == 0) return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;
    return out;
}

// Digits and decimal exponent of a number text: "0.0625" -> "625", -2.
struct Decimal {
    bool negative = false;
    std::string digits;  // significant digits, no leading or trailing zeros
    int exponent = 0;    // of the first significant digit
};

Decimal FromScientific(const char* s) {  // "%.6e" output, finite, non-zero
    Decimal d;
    if (*s == '-') d.negative = true, ++s;
    const char* ePos = std::strchr(s, 'e');
    for (const char* p = s; p != ePos; ++p)
        if (Digit(*p)) d.digits += *p;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    d.exponent = std::atoi(ePos + 1);
    return d;
}

// Checks the grammar of a NumberText result and returns its decimal value.
Decimal ReadNumberText(const std::string& t, std::string_view sep) {
    Decimal d;
    std::size_t i = 0;
    if (i < t.size() && t[i] == '-') d.negative = true, ++i;
    std::string whole, fraction;
    for (; i < t.size() && Digit(t[i]); ++i) whole += t[i];
    FUZZ_CHECK(!whole.empty(), "no integer digits in \"%s\"", t.c_str());
    if (std::string_view(t).substr(i).starts_with(sep)) {
        i += sep.size();
        for (; i < t.size() && Digit(t[i]); ++i) fraction += t[i];
        FUZZ_CHECK(!fraction.empty(), "bare separator in \"%s\"", t.c_str());
        FUZZ_CHECK(fraction.back() != '0', "trailing zero in \"%s\"", t.c_str());
    }
    const bool exponentForm = i < t.size();
    if (exponentForm) {
        FUZZ_CHECK(t[i] == 'E' && i + 1 < t.size() && (t[i + 1] == '+' || t[i + 1] == '-'),
                   "bad exponent in \"%s\"", t.c_str());
        const bool negativeExp = t[i + 1] == '-';
        const std::string expDigits = t.substr(i + 2);
        FUZZ_CHECK(expDigits.size() >= 2 && expDigits.size() <= 3, "exponent digits \"%s\"",
                   t.c_str());
        for (char c : expDigits) FUZZ_CHECK(Digit(c), "exponent digits \"%s\"", t.c_str());
        FUZZ_CHECK(expDigits.size() == 2 || expDigits[0] != '0', "padded exponent \"%s\"",
                   t.c_str());
        FUZZ_CHECK(whole.size() == 1 && whole != "0", "mantissa of \"%s\"", t.c_str());
        FUZZ_CHECK(fraction.size() <= 6, "mantissa of \"%s\"", t.c_str());
        d.exponent = std::atoi(expDigits.c_str()) * (negativeExp ? -1 : 1);
        FUZZ_CHECK(d.exponent < -4 || d.exponent > 6, "exponent form inside range: \"%s\"",
                   t.c_str());
        d.digits = whole + fraction;
    } else {
        FUZZ_CHECK(whole.size() == 1 || whole[0] != '0', "leading zero in \"%s\"", t.c_str());
        const std::string all = whole + fraction;
        const std::size_t first = all.find_first_not_of('0');
        FUZZ_CHECK(first != std::string::npos, "zero written as \"%s\"", t.c_str());
        d.exponent = static_cast<int>(whole.size()) - 1 - static_cast<int>(first);
        d.digits = all.substr(first);
        while (d.digits.back() == '0') d.digits.pop_back();
        FUZZ_CHECK(all.size() - first <= 7, "more than 7 significant digits: \"%s\"", t.c_str());
        FUZZ_CHECK(d.exponent >= -4 && d.exponent <= 6, "positional form outside range: \"%s\"",
                   t.c_str());
    }
    FUZZ_CHECK(!d.digits.empty() && d.digits.size() <= 7, "digits of \"%s\"", t.c_str());
    return d;
}

std::string InCNotation(std::string t, std::string_view sep) {
    const auto at = t.find(sep);
    if (at != std::string::npos) t.replace(at, sep.size(), ".");
    return t;
}

void CheckNumberText(float x, std::string_view sep) {
    const std::string t = NumberText(x, sep);
    if (x == 0.0f) {
        FUZZ_CHECK(t == "0", "zero written as \"%s\"", t.c_str());
        return;
    }
    const Decimal got = ReadNumberText(t, sep);
    char sci[32];
    std::snprintf(sci, sizeof sci, "%.6e", static_cast<double>(x));
    const Decimal want = FromScientific(sci);
    FUZZ_CHECK(got.negative == std::signbit(x) && got.digits == want.digits &&
                   got.exponent == want.exponent,
               "%.9g written as \"%s\", not the 7-digit rounding %s", static_cast<double>(x),
               t.c_str(), sci);

    // Read back: within the 7-digit rounding, and as the parser promises.
    const std::string c = InCNotation(t, sep);
    const double exact = std::strtod(c.c_str(), nullptr);
    const double xd = static_cast<double>(x);
    FUZZ_CHECK(std::fabs(exact - xd) <= 5e-7 * std::fabs(xd) * (1 + 1e-12),
               "\"%s\" is %.17g, too far from %.9g", t.c_str(), exact, xd);
    const ParsedFrequency back = ParseFrequency(t, sep);
    FUZZ_CHECK(back.ok(), "own text \"%s\" refused", t.c_str());
    FUZZ_CHECK(std::bit_cast<std::uint32_t>(back.value) ==
                   std::bit_cast<std::uint32_t>(std::strtof(c.c_str(), nullptr)),
               "\"%s\" read back as %.9g", t.c_str(), static_cast<double>(back.value));
    const double backErr = std::fabs(static_cast<double>(back.value) - xd);
    FUZZ_CHECK(backErr <= (5e-7 + 0x1p-24) * std::fabs(xd) +
                              static_cast<double>(std::numeric_limits<float>::denorm_min()),
               "\"%s\" read back as %.9g from %.9g", t.c_str(), static_cast<double>(back.value),
               xd);
}

bool EvenSignificand(float q) { return (std::bit_cast<std::uint32_t>(q) & 1u) == 0; }

void CheckRounding(float v, std::string_view sep) {
    const float r = RoundDimension(v);
    const double thousandths = std::nearbyint(static_cast<double>(v) * 1000.0);  // ties to even
    FUZZ_CHECK(std::isfinite(r), "RoundDimension(%.9g) = %.9g", static_cast<double>(v),
               static_cast<double>(r));
    if (thousandths == 0.0) {
        FUZZ_CHECK(r == 0.0f, "RoundDimension(%.9g) = %.9g, not 0", static_cast<double>(v),
                   static_cast<double>(r));
    } else {
        // r must be the single nearest to thousandths / 1000, ties to even.
        // Midpoints of neighbouring singles times 1000 are exact in double.
        const float up = std::nextafter(r, std::numeric_limits<float>::infinity());
        const float down = std::nextafter(r, -std::numeric_limits<float>::infinity());
        if (std::isfinite(up)) {
            const double mid = (static_cast<double>(r) + static_cast<double>(up)) / 2 * 1000;
            FUZZ_CHECK(thousandths < mid || (thousandths == mid && EvenSignificand(r)),
                       "RoundDimension(%.9g) = %.9g, above %.17g / 1000", static_cast<double>(v),
                       static_cast<double>(r), thousandths);
        }
        if (std::isfinite(down)) {
            const double mid = (static_cast<double>(r) + static_cast<double>(down)) / 2 * 1000;
            FUZZ_CHECK(thousandths > mid || (thousandths == mid && EvenSignificand(r)),
                       "RoundDimension(%.9g) = %.9g, below %.17g / 1000", static_cast<double>(v),
                       static_cast<double>(r), thousandths);
        }
    }

    const std::string t = DimensionText(v, sep);
    FUZZ_CHECK(t == NumberText(r, sep), "DimensionText(%.9g) = \"%s\"", static_cast<double>(v),
               t.c_str());
    CheckNumberText(r, sep);
    // Below ten thousand, seven digits hold every thousandth: the text must
    // say exactly the rounded value.
    if (thousandths != 0.0 && std::fabs(thousandths) < 1e7) {
        std::size_t i = 0;
        const bool negative = t[0] == '-';
        if (negative) ++i;
        long long value = 0;
        for (; i < t.size() && Digit(t[i]); ++i) value = value * 10 + (t[i] - '0');
        int decimals = 0;
        if (std::string_view(t).substr(i).starts_with(sep)) {
            i += sep.size();
            for (; i < t.size() && Digit(t[i]); ++i, ++decimals) value = value * 10 + (t[i] - '0');
        }
        FUZZ_CHECK(i == t.size() && decimals <= 3, "dimension text \"%s\"", t.c_str());
        for (; decimals < 3; ++decimals) value *= 10;
        FUZZ_CHECK(
            negative == (thousandths < 0) && static_cast<double>(value) == std::fabs(thousandths),
            "DimensionText(%.9g) = \"%s\", not %.0f thousandths", static_cast<double>(v), t.c_str(),
            thousandths);
    }
}

void CheckDimensions(float x, std::string_view sep) {
    const float constants[4] = {JpoleConstants::rad, JpoleConstants::stud, JpoleConstants::gap,
                                JpoleConstants::feed};
    for (const LengthUnit unit : {LengthUnit::Inches, LengthUnit::Centimetres}) {
        JpoleDimensions d;
        d.freq = x;
        const std::optional<CalcError> err = ComputeDimensions(d, unit);
        FUZZ_CHECK(std::bit_cast<std::uint32_t>(d.freq) == std::bit_cast<std::uint32_t>(x),
                   "freq changed");
        if (x == 0.0f) {
            FUZZ_CHECK(err == CalcError::DivisionByZero, "frequency 0 without division by zero");
            continue;
        }
        float want[4];
        for (int k = 0; k < 4; ++k) {
            // Long double holds the quotient finely enough that rounding it
            // to single gives the single nearest to the exact quotient.
            want[k] = unit == LengthUnit::Inches
                          ? static_cast<float>(static_cast<long double>(constants[k]) / x)
                          : static_cast<float>(static_cast<double>(constants[k]) /
                                               static_cast<double>(x) * JpoleConstants::cmPerInch);
        }
        if (std::isinf(want[0])) {
            FUZZ_CHECK(err == CalcError::Overflow && std::isinf(d.rad),
                       "radiator beyond the single range at %.9g MHz", static_cast<double>(x));
            continue;
        }
        FUZZ_CHECK(!err.has_value(), "error %d at %.9g MHz", static_cast<int>(*err),
                   static_cast<double>(x));
        const float got[4] = {d.rad, d.stud, d.gap, d.feed};
        for (int k = 0; k < 4; ++k) {
            FUZZ_CHECK(
                std::isfinite(got[k]) && std::signbit(got[k]) == std::signbit(x) &&
                    std::bit_cast<std::uint32_t>(got[k]) == std::bit_cast<std::uint32_t>(want[k]),
                "dimension %d at %.9g MHz is %.9g, not %.9g", k, static_cast<double>(x),
                static_cast<double>(got[k]), static_cast<double>(want[k]));
        }
        FUZZ_CHECK(std::fabs(d.rad) >= std::fabs(d.stud) &&
                       std::fabs(d.stud) >= std::fabs(d.feed) &&
                       std::fabs(d.feed) >= std::fabs(d.gap),
                   "dimensions out of order at %.9g MHz", static_cast<double>(x));
        for (float v : got) CheckRounding(v, sep);
    }
}

void CheckValue(float x, std::string_view sep) {
    CheckNumberText(x, sep);
    CheckRounding(x, sep);
    CheckDimensions(x, sep);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string sep;
    std::size_t at = 1;
    switch (data[0] % 4) {
        case 0:
            sep = ".";
            break;
        case 1:
            sep = ",";
            break;
        case 2:
            sep = "\xD9\xAB";  // ARABIC DECIMAL SEPARATOR in UTF-8
            break;
        default: {
            const std::size_t len = 1 + (data[0] >> 2) % 4;
            for (; sep.size() < len && at < size; ++at) sep += SeparatorByte(data[at]);
            if (sep.empty()) return 0;
        }
    }
    const std::string_view text(reinterpret_cast<const char*>(data + at), size - at);

    const ParsedFrequency p = ParseFrequency(text, sep);
    const std::optional<std::string> c = CNotation(text, sep);
    if (!c) {
        FUZZ_CHECK(p.error == CalcError::TypeMismatch, "non-number accepted or error %d",
                   p.error ? static_cast<int>(*p.error) : -1);
    } else {
        errno = 0;
        const float want = std::strtof(c->c_str(), nullptr);
        if (std::isinf(want)) {
            FUZZ_CHECK(p.error == CalcError::Overflow, "\"%s\" beyond the single range, error %d",
                       c->c_str(), p.error ? static_cast<int>(*p.error) : -1);
        } else {
            FUZZ_CHECK(p.ok(), "\"%s\" refused", c->c_str());
            FUZZ_CHECK(std::bit_cast<std::uint32_t>(p.value) == std::bit_cast<std::uint32_t>(want),
                       "\"%s\" read as %.9g, not %.9g", c->c_str(), static_cast<double>(p.value),
                       static_cast<double>(want));
        }
    }
    if (p.ok()) {
        // Only blanks, sign, digits, one separator (the given one or ".") and
        // exponent in an accepted text, once the invisible ends are dropped.
        std::string rest(fuzzsupport::TrimInvisible(text, Blank));
        for (std::size_t k; (k = rest.find(sep)) != std::string::npos;) rest.erase(k, sep.size());
        for (char ch : rest)
            FUZZ_CHECK(Blank(ch) || Digit(ch) || ch == '+' || ch == '-' || ch == 'e' || ch == 'E' ||
                           ch == '.',
                       "accepted text has byte 0x%02x", static_cast<unsigned>(ch) & 0xFF);
        CheckValue(p.value, sep);
    }

    if (size >= 4) {
        std::uint32_t bits;
        std::memcpy(&bits, data, 4);
        const float raw = std::bit_cast<float>(bits);
        if (std::isfinite(raw)) CheckValue(raw, sep);
    }
    return 0;
}
