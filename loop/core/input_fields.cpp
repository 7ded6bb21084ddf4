// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// Text to number and back for the input boxes, their ranges and refusals.
#include "core/input_fields.h"

#include "text/c_number_text.h"
#include "text/decimal_text.h"

namespace {

std::string RangeText(const InputField& field) {
    return "a number from " + GeneralText(field.minimum, 6) + " to " +
           GeneralText(field.maximum, 6) + " " + field.unit;
}

std::string HiddenBoxHint(const InputField& field, bool metricSelected) {
    const bool hidden = (field.shownIn == ShownIn::StandardUnits && metricSelected) ||
                        (field.shownIn == ShownIn::MetricUnits && !metricSelected);
    if (!hidden) return {};
    return field.shownIn == ShownIn::MetricUnits
               ? ". This box is shown when Units is set to Metric."
               : ". This box is shown when Units is set to Standard.";
}

}  // namespace

std::string ValidationMessage(const InputField& field, bool metricSelected) {
    return std::string(field.caption) + " must be " + RangeText(field) +
           HiddenBoxHint(field, metricSelected);
}

std::string InvisibleCharacterMessage(const InputField& field, bool metricSelected) {
    return std::string(field.caption) +
           ": the text in the box contains an invisible character. It must be " + RangeText(field) +
           HiddenBoxHint(field, metricSelected);
}

std::string NotANumberMessage(const InputField& field, bool metricSelected) {
    return std::string(field.caption) + ": the text in the box is not a number. It must be " +
           RangeText(field) + HiddenBoxHint(field, metricSelected);
}

std::string FieldName(const InputField& field) {
    return std::string(field.caption) + " (" + field.unit + ")";
}

std::string NotCurrentLine(const InputField& field) {
    return std::string(kNotCurrentText) + ": " + FieldName(field);
}

std::string SaveRefusedMessage(const InputField& field) {
    return "The results are not for the inputs shown: correct " + FieldName(field) +
           " and calculate first.";
}
