// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The decimal scanner: the syntax is checked here, the digits are converted
// by std::from_chars on a rebuilt "C" form of the number.
#include "text/decimal_text.h"

#include <charconv>
#include <cmath>
#include <string>

#include "text/c_number_text.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

template <typename T>
ScannedDecimal<T> Scan(std::string_view text, const DecimalSyntax& syntax) {
    ScannedDecimal<T> out;
    const auto isBlank = [&](char c) { return syntax.blanks.find(c) != std::string_view::npos; };
    std::size_t i = 0, n = text.size();
    while (i < n && isBlank(text[i])) ++i;
    while (n > i && isBlank(text[n - 1])) --n;

    // Rebuild the number in the form from_chars reads, checking the syntax
    // here so that no other notation slips through.
    std::string canon;
    canon.reserve(n - i + 1);
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') canon.push_back('-');
        ++i;
    }
    std::size_t mantissaDigits = 0;
    long long firstSignificant = 0;  // decimal position of the leading non-zero digit
    bool seenSignificant = false;
    long long intDigits = 0;
    while (i < n && IsDigit(text[i])) {
        if (text[i] != '0' && !seenSignificant) {
            seenSignificant = true;
            firstSignificant = intDigits;
        }
        canon.push_back(text[i]);
        ++i, ++intDigits, ++mantissaDigits;
    }
    std::size_t separatorSize = 0;
    for (std::string_view sep : syntax.separators) {
        if (!sep.empty() && text.substr(i, n - i).starts_with(sep)) {
            separatorSize = sep.size();
            break;
        }
    }
    if (separatorSize > 0) {
        i += separatorSize;
        canon.push_back('.');
        long long frac = 0;
        while (i < n && IsDigit(text[i])) {
            ++frac;
            if (text[i] != '0' && !seenSignificant) {
                seenSignificant = true;
                firstSignificant = intDigits + frac - 1;
            }
            canon.push_back(text[i]);
            ++i, ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) return out;
    long long exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        canon.push_back('e');
        bool negative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negative = text[i] == '-';
            canon.push_back(text[i]);
            ++i;
        }
        std::size_t expDigits = 0;
        while (i < n && IsDigit(text[i])) {
            if (exponent < 100000000) exponent = exponent * 10 + (text[i] - '0');
            canon.push_back(text[i]);
            ++i, ++expDigits;
        }
        if (expDigits == 0) return out;
        if (negative) exponent = -exponent;
    }
    if (i != n) return out;

    T value{};
    const auto res = std::from_chars(canon.data(), canon.data() + canon.size(), value,
                                     std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Tell overflow from underflow by the decimal magnitude of the number.
        const long long magnitude = exponent + (intDigits - 1 - firstSignificant);
        if (magnitude >= 0) {
            out.status = DecimalStatus::TooLarge;
            return out;
        }
        value = canon.front() == '-' ? -T(0) : T(0);
    } else if (res.ec != std::errc() || res.ptr != canon.data() + canon.size()) {
        return out;
    }
    if (std::isinf(value)) {
        out.status = DecimalStatus::TooLarge;
        return out;
    }
    out.value = value;
    out.status = DecimalStatus::Number;
    return out;
}

}  // namespace

ScannedDecimal<double> ScanDouble(std::string_view text, const DecimalSyntax& syntax) {
    return Scan<double>(text, syntax);
}

ScannedDecimal<float> ScanFloat(std::string_view text, const DecimalSyntax& syntax) {
    return Scan<float>(text, syntax);
}

std::optional<double> ParseDialogNumber(std::string_view text, std::string_view localeSeparator) {
    const auto couldBePartOfANumber = [](std::string_view sep) {
        const char c = sep.front();
        return IsDigit(c) || c == '+' || c == '-' || c == 'e' || c == 'E' ||
               kDialogBlanks.find(c) != std::string_view::npos;
    };
    const bool second = !localeSeparator.empty() && localeSeparator != "." &&
                        !couldBePartOfANumber(localeSeparator);
    const std::string_view separators[] = {".", localeSeparator};
    return ScanDecimal(text, DecimalSyntax{kDialogBlanks, std::span(separators, second ? 2 : 1)});
}

std::string FormatDialogNumber(double value) { return GeneralText(value, 15); }
