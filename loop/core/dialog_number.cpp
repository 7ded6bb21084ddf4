// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
#include "dialog_number.h"

#include <charconv>
#include <cmath>

#include "c_number_text.h"

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The locale's separator where it differs from "." and cannot be mistaken
// for a part of the number; empty otherwise.
std::string_view OtherSeparator(std::string_view separator) {
    // Only the first byte is tested, so a separator of several UTF-8 bytes passes whole. An empty
    // result leaves "." as the one separator ParseDialogDouble takes.
    if (separator.empty() || separator == ".") return {};
    const char c = separator.front();
    if (IsDigit(c) || IsBlank(c) || c == '+' || c == '-' || c == 'e' || c == 'E') return {};
    return separator;
}

// Each hint opens with ". " because it closes the sentence built before it; the message for a
// visible box therefore ends without a full stop. A box marked Both is never hidden.
std::string HiddenBoxHint(const InputField& field, bool metricSelected) {
    const bool hidden = (field.shownIn == UnitSystem::Standard && metricSelected) ||
                        (field.shownIn == UnitSystem::Metric && !metricSelected);
    if (!hidden) return {};
    return field.shownIn == UnitSystem::Metric ? ". This box is shown when Units is set to Metric."
                                               : ". This box is shown when Units is set to Standard.";
}

std::string RangeText(const InputField& field) {
    // Six significant digits show the limits in kInputFields exactly; a limit with more digits
    // would be shown rounded while InRange still compared the full value.
    return "a number from " + GeneralText(field.minimum, 6) + " to " +
           GeneralText(field.maximum, 6) + " " + field.unit;
}
}  // namespace

// Scans the text by hand to settle which forms are accepted, then leaves the conversion to
// from_chars. The scan also keeps the sign, the exponent and the place of the first non-zero digit
// for use after the conversion. Empty or all-blank text has no digits and gives nullopt.
std::optional<double> ParseDialogDouble(std::string_view text, std::string_view decimalSeparator) {
    const std::string_view other = OtherSeparator(decimalSeparator);
    std::size_t i = 0, n = text.size();
    while (i < n && IsBlank(text[i])) ++i;
    while (n > i && IsBlank(text[n - 1])) --n;
    const std::string_view body = text.substr(i, n - i);

    // Only plain decimal notation; the library conversion below would also
    // take "inf", "nan" and hexadecimal forms.
    std::size_t k = 0;
    bool negative = false;
    if (k < body.size() && (body[k] == '+' || body[k] == '-')) negative = body[k++] == '-';
    const std::size_t numberStart = k;
    std::size_t digits = 0;
    bool nonZero = false;
    long long leadingExp = 0;  // decimal exponent of the first non-zero digit, before 'e'
    while (k < body.size() && IsDigit(body[k])) {
        // The first non-zero digit sets -1, which the next line raises to 0, and each further
        // integer digit adds one: "120" ends at 2, as in 1.2e2. In the fraction loop below,
        // "0.005" gives -3.
        if (body[k] != '0' && !nonZero) nonZero = true, leadingExp = -1;
        if (nonZero) ++leadingExp;
        ++k, ++digits;
    }
    std::size_t separatorAt = std::string_view::npos;
    if (!other.empty() && body.substr(k).starts_with(other)) {
        separatorAt = k;
        k += other.size();
    } else if (k < body.size() && body[k] == '.') {
        ++k;
    }
    // True only when a separator was stepped over, since k otherwise stands just past the integer
    // digits. A second separator is not consumed and fails the end-of-text check.
    if (k > numberStart + digits) {
        long long frac = 0;
        while (k < body.size() && IsDigit(body[k])) {
            ++frac;
            if (body[k] != '0' && !nonZero) nonZero = true, leadingExp = -frac;
            ++k, ++digits;
        }
    }
    // Digits on both sides of the separator count, so "5." and ".5" pass while "." and "+" do not.
    if (digits == 0) return std::nullopt;
    long long exponent = 0;
    if (k < body.size() && (body[k] == 'e' || body[k] == 'E')) {
        ++k;
        bool expNegative = false;
        if (k < body.size() && (body[k] == '+' || body[k] == '-')) expNegative = body[k++] == '-';
        std::size_t expDigits = 0;
        while (k < body.size() && IsDigit(body[k])) {
            // The value stops growing at nine digits, so a very long exponent cannot overflow; its
            // remaining digits are still stepped over.
            if (exponent < 100000000) exponent = exponent * 10 + (body[k] - '0');
            ++k, ++expDigits;
        }
        if (expDigits == 0) return std::nullopt;
        if (expNegative) exponent = -exponent;
    }
    if (k != body.size()) return std::nullopt;

    // from_chars reads "." alone: put it in the place of the locale's.
    std::string canonical;
    // Starts after the sign, because from_chars takes no leading "+"; the return applies the
    // minus. The view may later point into canonical, which must outlive the conversion.
    std::string_view number = body.substr(numberStart);
    if (separatorAt != std::string_view::npos) {
        canonical.reserve(body.size());
        canonical.append(body.substr(numberStart, separatorAt - numberStart));
        canonical.push_back('.');
        canonical.append(body.substr(separatorAt + other.size()));
        number = canonical;
    }
    double value = 0.0;
    const char* first = number.data();
    const char* last = number.data() + number.size();
    const auto res = std::from_chars(first, last, value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // from_chars reports overflow and underflow with the same error, so the decimal exponent
        // tells them apart: "1e999" gives 999 + 0 and is refused, "1e-999" gives -999 and becomes
        // zero.
        if (exponent + leadingExp >= 0) return std::nullopt;  // beyond the double range
        value = 0.0;
    } else if (res.ec != std::errc() || res.ptr != last) {
        return std::nullopt;
    }
    if (!std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

std::string FormatDialogDouble(double value) { return GeneralText(value, 15); }

std::string ValidationMessage(const InputField& field, bool metricSelected) {
    return std::string(field.caption) + " must be " + RangeText(field) +
           HiddenBoxHint(field, metricSelected);
}

std::string NotANumberMessage(const InputField& field, bool metricSelected) {
    return std::string(field.caption) + ": the text in the box is not a number. It must be " +
           RangeText(field) + HiddenBoxHint(field, metricSelected);
}
