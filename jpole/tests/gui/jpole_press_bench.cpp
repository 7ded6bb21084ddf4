// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// How long one press of INCHES or CM takes, through the widgets: reading the
// frequency box, the dimensions, and showing them or the refusal. The long
// rows are what a paste leaves in the box at most.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "app/program.h"
#include "forms/form_tables.h"

using jpole::app::PlatformHooks;
using jpole::app::Program;
namespace form1 = jpole::app::form1;

class JpolePressBench : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void press_data();
    void press();

private:
    std::unique_ptr<Program> m_program;
    int m_messages = 0;
};

void JpolePressBench::init() {
    m_messages = 0;
    PlatformHooks hooks{
        .showMessage = [this](QWidget*, const QString&, const QString&) { ++m_messages; },
        .openUrl = [](const QUrl&) { return true; },
        .quit = [] {},
    };
    m_program = std::make_unique<Program>(std::move(hooks));
    m_program->ShowDesigner();
    QVERIFY(QTest::qWaitForWindowExposed(m_program->designer()));
}

void JpolePressBench::cleanup() {
    m_program.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void JpolePressBench::press_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    struct Row {
        const char* name;
        QString text;
        bool refused;
    };
    const Row rows[] = {
        {"146.52", QStringLiteral("146.52"), false},
        {"letters, box full", QString(100000, 'x'), true},
        {"digits, box full", QString(100000, '9'), true},
        {"number, box full", QStringLiteral("146.").leftJustified(100000, '0'), false},
        {"number, 32000 blanks, a letter", "146" + QString(32000, ' ') + "x", true},
    };
    for (const Row& r : rows) {
        QTest::addRow("INCHES, %s", r.name) << form1::Command1 << r.text << r.refused;
        QTest::addRow("CM, %s", r.name) << form1::Command4 << r.text << r.refused;
    }
}

void JpolePressBench::press() {
    QFETCH(QString, button);
    QFETCH(QString, text);
    QFETCH(bool, refused);
    auto* box = m_program->designer()->findChild<QLineEdit*>(form1::Text3);
    auto* press = m_program->designer()->findChild<QPushButton*>(button);
    QVERIFY(box != nullptr && press != nullptr);
    // Pasted, as a user fills the box; the box keeps at most its maximum length.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), text.left(box->maxLength()));

    int presses = 0;
    QBENCHMARK {
        QTest::mouseClick(press, Qt::LeftButton);
        ++presses;
    }
    // A press changes nothing in the frequency box, so every round saw the same text.
    QCOMPARE(box->text(), text.left(box->maxLength()));
    QCOMPARE(m_messages, refused ? presses : 0);
    if (!refused) QVERIFY(m_program->designer()->dimensions().freq >= 146.0f);
}

QTEST_MAIN(JpolePressBench)
#include "jpole_press_bench.moc"
