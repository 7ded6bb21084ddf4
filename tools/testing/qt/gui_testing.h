// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// What the window tests of both programs share: finding a control by name,
// the texts of a window's boxes, and the comma locale made available for a
// run.
#pragma once

#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <clocale>
#include <memory>
#include <string>

#include "testing/comma_locale.h"

namespace testsupport {

// The control of that name in window; a missing one ends the run, since
// every later step would only report the same fault again.
template <typename T>
T* Child(QWidget* window, const char* name) {
    T* child = window->findChild<T*>(QString::fromLatin1(name));
    if (child == nullptr) qFatal("no control %s in %s", name, qPrintable(window->objectName()));
    return child;
}

// Every text box of window as "name=text", in the order of its children.
inline QStringList BoxTexts(const QWidget* window) {
    QStringList texts;
    for (const QLineEdit* box : window->findChildren<QLineEdit*>())
        texts << box->objectName() + "=" + box->text();
    return texts;
}

// Whether the C library can switch to kCommaLocale. Where the system lacks
// it, it is built with localedef for this run and LOCPATH points there.
// The process's locale is left as it was.
inline bool ProvideCommaLocale() {
    static std::unique_ptr<QTemporaryDir> built;
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, kCommaLocale)) {
        built = std::make_unique<QTemporaryDir>();
        QProcess::execute("localedef",
                          {"-i", "de_DE", "-f", "UTF-8", built->filePath(kCommaLocale)});
        qputenv("LOCPATH", QFile::encodeName(built->path()));
    }
    const bool available = std::setlocale(LC_NUMERIC, kCommaLocale) != nullptr;
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!available)
        qWarning("no %s C locale (localedef failed): the comma rows set only the Qt locale",
                 kCommaLocale);
    return available;
}

}  // namespace testsupport
