// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
#include "dialog_number.h"

#include "c_number_text.h"
#include "decimal_text.h"

std::optional<double> ParseDialogDouble(std::string_view text) {
    return ScanDecimal(text, kDialogNumberSyntax);
}

std::string FormatDialogDouble(double value) { return GeneralText(value, 15); }

std::string ValidationMessage(const InputField& field, bool metricSelected) {
    std::string message = std::string(field.caption) + " must be a number from " +
                          GeneralText(field.minimum, 6) + " to " + GeneralText(field.maximum, 6) +
                          " " + field.unit;
    const bool hidden = (field.shownIn == ShownIn::StandardUnits && metricSelected) ||
                        (field.shownIn == ShownIn::MetricUnits && !metricSelected);
    if (hidden) {
        message += field.shownIn == ShownIn::MetricUnits
                       ? ". This box is shown when Units is set to Metric."
                       : ". This box is shown when Units is set to Standard.";
    }
    return message;
}
