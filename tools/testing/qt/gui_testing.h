// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// What the window tests of both programs share: finding a control by name,
// the texts of a window's boxes, the comma locale made available for a run,
// and the log of how long the timed clicks took.
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <clocale>
#include <memory>
#include <string>

#include "comma_locale.h"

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

// How long the timed clicks of a data-driven test took, for its log: the
// slowest of all, with its row, and the slowest of the typical rows.
class ClickTimes {
public:
    // Runs click and returns how long it took, in nanoseconds.
    template <typename Click>
    qint64 Time(Click&& click, bool typical) {
        QElapsedTimer timer;
        timer.start();
        click();
        const qint64 ns = timer.nsecsElapsed();
        ++count_;
        if (ns > slowestNs_) {
            slowestNs_ = ns;
            slowestRow_ = QString::fromUtf8(QTest::currentDataTag());
        }
        if (typical) slowestTypicalNs_ = std::max(slowestTypicalNs_, ns);
        return ns;
    }
    // what names the clicks, as in "presses".
    void Log(const char* what) const {
        qInfo("%s timed: %d; slowest %.2f ms (%s); slowest typed input %.2f ms", what, count_,
              slowestNs_ / 1e6, qPrintable(slowestRow_), slowestTypicalNs_ / 1e6);
    }

private:
    int count_ = 0;
    qint64 slowestNs_ = 0;
    QString slowestRow_;
    qint64 slowestTypicalNs_ = 0;
};

}  // namespace testsupport
