// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The j-pole program as its window tests drive it: started afresh for each
// test with US English numbers and hooks that record its messages, the
// addresses it opens and its quit requests; the designer and its boxes.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QUrl>
#include <memory>
#include <vector>

#include "app/program.h"
#include "forms/form_tables.h"
#include "testing/qt/gui_testing.h"

namespace jpole::guitest {

// The texts of the named boxes of window, in order.
template <std::size_t N>
QStringList Texts(QWidget* window, const char* const (&names)[N]) {
    QStringList out;
    for (const char* name : names) out << testsupport::Child<QLineEdit>(window, name)->text();
    return out;
}

class ProgramFixture {
protected:
    // For the test's init() and cleanup().
    void StartProgram() {
        m_messages.clear();
        m_opened.clear();
        m_quits = 0;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_program = std::make_unique<app::Program>(app::PlatformHooks{
            .showMessage = [this](QWidget*, const QString&,
                                  const QString& text) { m_messages.push_back(text); },
            .openUrl =
                [this](const QUrl& url) {
                    m_opened.push_back(url);
                    return true;
                },
            .quit = [this] { ++m_quits; },
        });
        m_program->ShowDesigner();
        QVERIFY(QTest::qWaitForWindowExposed(designer()));
    }
    void StopProgram() {
        m_program.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QLocale::setDefault(QLocale::c());
    }

    QWidget* designer() const { return m_program->designer(); }
    QLineEdit* Box(const char* name) const {
        return testsupport::Child<QLineEdit>(designer(), name);
    }
    // Replaces the frequency as a user does: focus, select all, type.
    void TypeFrequency(const QString& text) {
        QLineEdit* box = Box(app::form1::Text3);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }

    std::unique_ptr<app::Program> m_program;
    std::vector<QString> m_messages;  // the texts of the message boxes
    std::vector<QUrl> m_opened;
    int m_quits = 0;
};

}  // namespace jpole::guitest
