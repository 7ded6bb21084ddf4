// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// What the window tests of both programs share: finding a control by name,
// the texts of a window's boxes, reading a modal box from inside its loop,
// and the comma locale made available for a run.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <clocale>
#include <functional>
#include <memory>
#include <string>
#include <utility>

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

// Runs fn on the next modal window that opens, from inside its own modal
// loop. Watching ends when fn has run, after a few seconds, or when the
// returned watcher goes, so that no test can hang on a box or outlive it.
class ModalWatcher {
public:
    ModalWatcher(std::function<void(QWidget*)> fn, QWidget* notThis)
        : m_fn(std::move(fn)), m_notThis(notThis) {
        m_started.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(5);
    }

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != m_notThis && modal->isVisible()) {
            m_timer.stop();
            QPointer<QWidget> guard(modal);
            m_fn(modal);
            // A failed check inside fn must not leave the box hanging.
            if (auto* box = qobject_cast<QDialog*>(guard.data()); box && box->isVisible())
                box->reject();
        } else if (m_started.elapsed() > 5000) {
            m_timer.stop();
        }
    }

    std::function<void(QWidget*)> m_fn;
    QPointer<QWidget> m_notThis;
    QTimer m_timer;
    QElapsedTimer m_started;
};

[[nodiscard]] inline std::unique_ptr<ModalWatcher> OnNextModal(std::function<void(QWidget*)> fn,
                                                               QWidget* notThis = nullptr) {
    return std::make_unique<ModalWatcher>(std::move(fn), notThis);
}

}  // namespace testsupport
