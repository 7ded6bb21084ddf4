// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The j-pole windows for screen-reader and low-vision users: the lengths
// told after INCHES and CM, the focus back on the frequency after a
// refusal, Escape on the windows opened from the designer, the link as a
// link, GO described, and every caption readable on a dark desktop palette,
// measured from the pixels drawn.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <map>
#include <memory>
#include <vector>

#include "accessibility/accessible_line_edit.h"
#include "accessibility/contrast.h"
#include "jpole_gui_support.h"

using testsupport::Child;
namespace form1 = jpole::app::form1;
namespace form2 = jpole::app::form2;
namespace web = jpole::app::web;

namespace {

// A dark desktop scheme: light text on near-black, the link colour left
// at the toolkit's blue.
QPalette DarkPalette() {
    QPalette p;
    const QColor window(0x2d, 0x2d, 0x2d), base(0x1e, 0x1e, 0x1e), text(0xf0, 0xf0, 0xf0);
    for (auto role : {QPalette::Window, QPalette::Button, QPalette::AlternateBase})
        p.setColor(role, window);
    p.setColor(QPalette::Base, base);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, text);
    p.setColor(QPalette::Link, QColor(0, 0, 255));
    return p;
}

a11y::Colour ToColour(QRgb c) { return {qRed(c), qGreen(c), qBlue(c)}; }

// The contrast of a control's text as drawn: its back colour is the colour
// most of its pixels have; its text the pixel that stands out most.
double DrawnContrast(QWidget* control) {
    const QImage image = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    QRgb back = 0;
    int most = -1;
    for (const auto& [colour, n] : counts)
        if (n > most) std::tie(back, most) = std::tie(colour, n);
    double best = 1.0;
    for (const auto& entry : counts)
        best = std::max(best, a11y::ContrastRatio(ToColour(entry.first), ToColour(back)));
    return best;
}

}  // namespace

class JpoleScreenReaderTest : public QObject, private jpole::guitest::ProgramFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void lengthsToldAfterEachUnit_data();
    void lengthsToldAfterEachUnit();
    void refusalReturnsTheFocusToTheFrequency_data();
    void refusalReturnsTheFocusToTheFrequency();
    void escapeClosesTheOpenedWindows_data();
    void escapeClosesTheOpenedWindows();
    void linkIsALinkWithAPressAction();
    void goIsDescribed();
    void captionsReadableOnADarkPalette();

private:
    void Press(QWidget* window, const char* button) {
        auto* b = Child<QPushButton>(window, button);
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
    }
};

void JpoleScreenReaderTest::init() { StartProgram(); }

void JpoleScreenReaderTest::cleanup() { StopProgram(); }

void JpoleScreenReaderTest::lengthsToldAfterEachUnit_data() {
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("told");
    QTest::newRow("INCHES") << "146.52" << form1::Command1
                            << "Radiator 57.125 inches long, stub 19.021 inches long, "
                               "gap 1.126 inches, feed point 2.355 inches up";
    QTest::newRow("CM") << "146" << form1::Command4
                        << "Radiator 145.615 centimetres long, stub 48.486 centimetres long, "
                           "gap 2.871 centimetres, feed point 6.002 centimetres up";
}

void JpoleScreenReaderTest::lengthsToldAfterEachUnit() {
    QFETCH(QString, frequency);
    QFETCH(QString, button);
    QFETCH(QString, told);
    const a11y::Announcer* announcer = program_->designer()->announcer();
    QVERIFY(announcer != nullptr);
    QCOMPARE(announcer->count(), 0);
    TypeFrequency(frequency);
    Press(designer(), qPrintable(button));
    QCOMPARE(announcer->count(), 1);
    QCOMPARE(announcer->message(), told);
    // Told without taking the focus from the button.
    QCOMPARE(QApplication::focusWidget(), Child<QWidget>(designer(), qPrintable(button)));
    QVERIFY(messages_.empty());
}

void JpoleScreenReaderTest::refusalReturnsTheFocusToTheFrequency_data() {
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QString>("fault");
    QTest::newRow("division by zero") << "0"
                                      << "division by zero";
    QTest::newRow("type mismatch") << "abc"
                                   << "type mismatch";
    QTest::newRow("overflow") << "1e-40"
                              << "overflow";
    // Pasted, as no key types it.
    QTest::newRow("invisible character inside")
        << QString::fromUtf8("14\u200B6.52") << "contains an invisible character";
}

void JpoleScreenReaderTest::refusalReturnsTheFocusToTheFrequency() {
    QFETCH(QString, frequency);
    QFETCH(QString, fault);
    const a11y::Announcer* announcer = program_->designer()->announcer();
    if (frequency.toLatin1() == frequency.toUtf8()) {
        TypeFrequency(frequency);
    } else {
        TypeFrequency(QString());
        Box(form1::Text3)->insert(frequency);
    }
    Press(designer(), form1::Command1);
    QCOMPARE(messages_.size(), std::size_t{1});
    QVERIFY2(messages_[0].contains(fault), qPrintable(messages_[0]));
    QCOMPARE(QApplication::focusWidget(), Box(form1::Text3));
    QCOMPARE(Box(form1::Text3)->selectedText(), frequency);
    // The message is all that is said.
    QCOMPARE(announcer->count(), 0);
}

void JpoleScreenReaderTest::escapeClosesTheOpenedWindows_data() {
    QTest::addColumn<bool>("webLink");
    QTest::addColumn<bool>("designerClosed");
    QTest::newRow("MULTIBAND") << false << false;
    QTest::newRow("MULTIBAND, designer closed") << false << true;
    QTest::newRow("link window") << true << false;
}

void JpoleScreenReaderTest::escapeClosesTheOpenedWindows() {
    QFETCH(bool, webLink);
    QFETCH(bool, designerClosed);
    Press(designer(), form1::Command2);
    QWidget* multiband = program_->multiband();
    QVERIFY(multiband != nullptr && multiband->isVisible());
    if (designerClosed) {
        designer()->close();  // hides it, as another window is open
        QVERIFY(!designer()->isVisible());
    }
    QWidget* target = multiband;
    if (webLink) {
        Press(multiband, form2::Command3);
        target = program_->webLink();
        QVERIFY(target != nullptr && target->isVisible());
    }
    QPointer<QWidget> closing(target);
    target->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(target));
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr && focus->window() == target ? focus : target, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(closing.isNull() || !closing->isVisible(), 5000);
    QCOMPARE(quits_, 0);
    QVERIFY(designer()->isVisible());
    if (webLink) QVERIFY(multiband->isVisible());
}

void JpoleScreenReaderTest::linkIsALinkWithAPressAction() {
    Press(designer(), form1::Command2);
    Press(program_->multiband(), form2::Command3);
    QWidget* window = program_->webLink();
    QAccessibleInterface* link =
        QAccessible::queryAccessibleInterface(Child<QLabel>(window, web::lblWebPage));
    QVERIFY(link != nullptr);
    QCOMPARE(link->role(), QAccessible::Link);
    QVERIFY(link->state().focusable);
    QCOMPARE(link->text(QAccessible::Name), QString::fromUtf8(jpole::app::kWebPageAddress));
    QAccessibleActionInterface* actions = link->actionInterface();
    QVERIFY(actions != nullptr);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(opened_.size(), std::size_t{1});
    QCOMPARE(opened_[0].toString(), QString::fromUtf8(jpole::app::kWebPageAddress) + "/");
    // The other labels stay plain text, with no action.
    for (const char* name : {web::Label1, web::Label2}) {
        QAccessibleInterface* label =
            QAccessible::queryAccessibleInterface(Child<QLabel>(window, name));
        QCOMPARE(label->role(), QAccessible::StaticText);
        QVERIFY(!label->actionInterface() || label->actionInterface()->actionNames().isEmpty());
    }
}

void JpoleScreenReaderTest::goIsDescribed() {
    QAccessibleInterface* go =
        QAccessible::queryAccessibleInterface(Child<QPushButton>(designer(), form1::Command2));
    QVERIFY(go->text(QAccessible::Description).contains("multiband"));
}

void JpoleScreenReaderTest::captionsReadableOnADarkPalette() {
    program_.reset();
    const QPalette saved = QApplication::palette();
    QApplication::setPalette(DarkPalette());
    init();
    TypeFrequency("146");
    Press(designer(), form1::Command1);
    Press(designer(), form1::Command2);
    Press(program_->multiband(), form2::Command3);
    const struct {
        QWidget* window;
        std::vector<const char*> controls;
    } windows[] = {
        {designer(),
         {form1::Text1, form1::Text2, form1::Text3, form1::Text4, form1::Text5, form1::Text6,
          form1::Text7, form1::Text9, form1::Text10, form1::Text12, form1::Text13, form1::Text15,
          form1::Command1}},
        {program_->multiband(), {form2::Text1, form2::Text2, form2::Command3}},
        {program_->webLink(), {web::Label1, web::Label2, web::lblWebPage}},
    };
    for (const auto& w : windows) {
        for (const char* name : w.controls) {
            const double contrast = DrawnContrast(Child<QWidget>(w.window, name));
            QVERIFY2(contrast >= a11y::kTextContrast,
                     qPrintable(QStringLiteral("%1: %2:1").arg(name).arg(contrast, 0, 'f', 2)));
        }
    }
    QApplication::setPalette(saved);
}

QTEST_MAIN(JpoleScreenReaderTest)
#include "jpole_screen_reader_test.moc"
