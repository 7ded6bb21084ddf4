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
    Box(designer, form1::Text1)->setAccessibleName(QStringLiteral("Title"));
    Box(designer, form1::Text3)->setAccessibleName(QStringLiteral("Input frequency in megahertz"));
    Child(designer, form1::Command2)
        ->setAccessibleDescription(QStringLiteral(
            "Opens the multiband J-pole window, with its sample lengths and the web page link"));
    Child(designer, form1::Picture1)
        ->setAccessibleName(QStringLiteral(
            "Drawing of a J-pole: radiator, stub, gap and feed point, marked as in the results"));
    const struct {
        const char* caption;
        const char* result;
        const char* unit;
    } rows[] = {{form1::Text4, form1::Text5, form1::Text6},
                {form1::Text7, form1::Text8, form1::Text9},
                {form1::Text10, form1::Text11, form1::Text12},
                {form1::Text13, form1::Text14, form1::Text15}};
    for (const auto& row : rows) {
        QLineEdit* caption = Box(designer, row.caption);
        QLineEdit* result = Box(designer, row.result);
        QLineEdit* unit = Box(designer, row.unit);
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
    Child(multiband, form2::Picture1)
        ->setAccessibleName(QStringLiteral(
            "Drawing of a multiband J-pole: one radiator with stubs for 440, 220 and 144 MHz, "
            "lengths R1 to R3 and S1 to S3 as in the sample text"));
    Child(multiband, form2::Text1)->setAccessibleName(QStringLiteral("Sample lengths"));
}

void NameWebLinkControls(QWidget* webLink) {
    Child(webLink, web::lblWebPage)
        ->setAccessibleDescription(QStringLiteral("Enter opens it in your default browser"));
}

}  // namespace jpole::app
