// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The names a screen reader reads for the j-pole windows, set once when
// each window is built; the result boxes follow their unit captions.
#include "app/accessible_names.h"

#include <QLineEdit>
#include <QString>
#include <QWidget>

#include "forms/form_tables.h"

namespace jpole::app {
namespace {

QWidget* Child(QWidget* window, const char* name) {
    QWidget* w = window->findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    Q_ASSERT(w != nullptr);
    return w;
}

QLineEdit* Box(QWidget* window, const char* name) {
    auto* box = qobject_cast<QLineEdit*>(Child(window, name));
    Q_ASSERT(box != nullptr);
    return box;
}

}  // namespace

void NameDesignerControls(QWidget* designer) {
    designer->setAccessibleName(QStringLiteral("J-pole designer"));
    Box(designer, form1::kTitleBox)->setAccessibleName(QStringLiteral("Title"));
    Box(designer, form1::kFrequencyBox)
        ->setAccessibleName(QStringLiteral("Input frequency in megahertz"));
    Child(designer, form1::kGoButton)
        ->setAccessibleDescription(QStringLiteral(
            "Opens the multiband J-pole window, with its sample lengths and the web page link"));
    Child(designer, form1::kDrawing)
        ->setAccessibleName(QStringLiteral(
            "Drawing of a J-pole: radiator, stub, gap and feed point, marked as in the results"));
    // A caption is a text box that reads as a label: named by the text it
    // shows, which the unit captions change with each press.
    for (const char* name : form1::kAllCaptions) {
        QLineEdit* caption = Box(designer, name);
        const auto named = [caption] { caption->setAccessibleName(caption->text().trimmed()); };
        named();
        QObject::connect(caption, &QLineEdit::textChanged, caption, named);
    }
    for (int row = 0; row < 4; ++row) {
        QLineEdit* caption = Box(designer, form1::kCaptions[row]);
        QLineEdit* result = Box(designer, form1::kResultBoxes[row]);
        QLineEdit* unit = Box(designer, form1::kUnitCaptions[row]);
        const auto name = [caption, result, unit] {
            result->setAccessibleName(caption->text().trimmed() + QStringLiteral(", ") +
                                      unit->text().trimmed());
        };
        name();
        QObject::connect(caption, &QLineEdit::textChanged, result, name);
        QObject::connect(unit, &QLineEdit::textChanged, result, name);
    }
}

void NameMultibandControls(QWidget* multiband) {
    Child(multiband, form2::kDrawing)
        ->setAccessibleName(QStringLiteral(
            "Drawing of a multiband J-pole: one radiator with stubs for 440, 220 and 144 MHz, "
            "lengths R1 to R3 and S1 to S3 as in the sample text"));
    QWidget* sample = Child(multiband, form2::kSampleBox);
    sample->setAccessibleName(QStringLiteral("Sample lengths"));
    // The sample's lengths carry no unit of their own.
    const QString unit = QStringLiteral(
        "In inches: each line is a band in MHz, then R, the radiator length to that band's "
        "stub, S, the stub length, and Gap, the space between radiator and stub");
    sample->setAccessibleDescription(unit);
    sample->setToolTip(unit);
}

void NameWebLinkControls(QWidget* webLink) {
    Child(webLink, web::kLink)
        ->setAccessibleDescription(QStringLiteral("Enter opens it in your default browser"));
}

}  // namespace jpole::app
