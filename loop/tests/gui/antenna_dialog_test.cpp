// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The main dialog driven through its widgets: start state, radio groups,
// unit switch, results, the warning, validation, keys and the layout.
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QStyle>

#include "dialog_number.h"
#include "gui_support.h"

using namespace gui;

namespace {

const QStringList kColumnA{"7.5", "2.9", "3.4", "185.2", "1.182", "0.060",
                           "2.616", "460.2", "151.2", "3.0", "0.299", "95.2"};
const QStringList kColumnB{"0.7", "3.0", "3.6", "194.1", "1.110", "0.059",
                           "2.579", "453.7", "144.3", "0.9", "0.294", "94.9"};

// "click:ID" clicks a button, "type:ID=TEXT" replaces an input's text.
void RunSteps(CAntennaDlg& d, const QStringList& steps) {
    for (const QString& step : steps) {
        const QString what = step.section(':', 0, 0);
        const QString rest = step.section(':', 1);
        if (what == "click") {
            Click(d, rest.toInt());
        } else {
            Type(d, rest.section('=', 0, 0).toInt(), rest.section('=', 1));
        }
    }
}

QString NotANumber(int id, bool metric) {
    for (const InputField& f : kInputFields)
        if (f.controlId == id) return QString::fromStdString(NotANumberMessage(f, metric));
    return {};
}

QString Validation(int id, bool metric) {
    for (const InputField& f : kInputFields)
        if (f.controlId == id) return QString::fromStdString(ValidationMessage(f, metric));
    return {};
}

}  // namespace

class AntennaDialogTest : public QObject {
    Q_OBJECT

private slots:
    void startState();
    void resultColumns_data();
    void resultColumns();
    void unitSwitchBothWaysAndGuard();
    void shapeAndMaterialRecalculate();
    void warningPair_data();
    void warningPair();
    void onlyFirstBadFieldReported();
    void hiddenFieldStillValidated();
    void inclusiveBounds_data();
    void inclusiveBounds();
    void tabOrder_data();
    void tabOrder();
    void enterCalculatesAnywhere();
    void escapeExitAndCloseBoxEnd();
    void mnemonics();
    void tooltipsAndAccessibleNames();
    void templateGeometry();
    void nothingClipped();
};

void AntennaDialogTest::startState() {
    MessageBoxRecorder boxes;
    auto d = OpenDialog();
    QCOMPARE(Edit(*d, IDC_CIRCUMFERENCE_FT)->text(), QString("10"));
    QCOMPARE(Edit(*d, IDC_DIAMETER_IN)->text(), QString("0.875"));
    QCOMPARE(Edit(*d, IDC_FREQUENCY)->text(), QString("28"));
    QCOMPARE(Edit(*d, IDC_POWER)->text(), QString("100"));
    QCOMPARE(Edit(*d, IDC_CIRCUMFERENCE_M)->text(), QString("3"));
    QCOMPARE(Edit(*d, IDC_DIAMETER_MM)->text(), QString("22.225"));
    QVERIFY(Edit(*d, IDC_CIRCUMFERENCE_FT)->isVisible());
    QVERIFY(Edit(*d, IDC_DIAMETER_IN)->isVisible());
    QVERIFY(!Edit(*d, IDC_CIRCUMFERENCE_M)->isVisible());
    QVERIFY(!Edit(*d, IDC_DIAMETER_MM)->isVisible());

    for (int id : {IDC_OCTAGON, IDC_STANDARD, IDC_COPPER}) QVERIFY(d->IsDlgButtonChecked(id));
    for (int id : {IDC_CIRCLE, IDC_SQUARE, IDC_METRIC, IDC_ALUMINUM})
        QVERIFY(!d->IsDlgButtonChecked(id));

    QCOMPARE(ShownResults(*d), Padded(kColumnA));
    QCOMPARE(d->GetDlgItemText(IDC_CIRC_UNIT), QString("feet"));
    QCOMPARE(d->GetDlgItemText(IDC_DIA_UNIT), QString("inches"));
    QCOMPARE(d->GetDlgItemText(IDC_AREA_UNIT), QString::fromUtf8("feet\u00b2"));
    QCOMPARE(d->GetDlgItemText(IDC_LOOP_DIAMETER_UNIT), QString("feet"));
    QCOMPARE(QApplication::focusWidget(), d->GetDlgItem(dlg::IDOK));
    QVERIFY(boxes.boxes.empty());
    QCOMPARE(d->windowTitle(), QString("Magnetic Loop Antenna Calculator v1.6"));
    QVERIFY(!d->windowIcon().isNull());
}

void AntennaDialogTest::resultColumns_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("B metric") << QStringList{"click:1003"} << kColumnB;
    QTest::newRow("C aluminum") << QStringList{"click:1008"}
                                << QStringList{"7.5", "2.8", "3.4", "171.8", "1.182", "0.157",
                                               "2.616", "460.2", "162.9", "3.0", "0.299", "88.3"};
    QTest::newRow("D circle") << QStringList{"click:1005"}
                              << QStringList{"8.0", "2.8", "3.4", "167.2", "1.316", "0.060",
                                             "2.616", "460.2", "167.4", "3.2", "0.299", "95.6"};
    QTest::newRow("E square aluminum")
        << QStringList{"click:1006", "click:1008", "type:1011=12", "type:1014=0.5",
                       "type:1010=14.2", "type:1012=50", "click:1"}
        << QStringList{"9.0", "2.7", "25.7", "451.5", "0.111", "0.234",
                       "3.497", "312.0", "31.4", "3.0", "0.182", "32.2"};
    QTest::newRow("F thick conductor")
        << QStringList{"type:1011=1", "type:1014=30", "type:1010=10", "type:1012=100", "click:1"}
        << QStringList{"0.1", "9.6", "-1135.6", "-65614.3", "0.000", "0.000",
                       "-0.223", "-14.0", "-0.2", "0.3", "0.011", "1.8"};
    QTest::newRow("metric circle") << QStringList{"click:1003", "click:1005"}
                                   << QStringList{"0.7", "2.8", "3.6", "175.3", "1.235", "0.059",
                                                  "2.579", "453.7", "159.7", "1.0", "0.294",
                                                  "95.4"};
}

void AntennaDialogTest::resultColumns() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    MessageBoxRecorder boxes;
    auto d = OpenDialog();
    RunSteps(*d, steps);
    QCOMPARE(ShownResults(*d), Padded(expected));
    QVERIFY(boxes.boxes.empty());
}

void AntennaDialogTest::unitSwitchBothWaysAndGuard() {
    MessageBoxRecorder boxes;
    auto d = OpenDialog();

    Click(*d, IDC_METRIC);
    QCOMPARE(d->m_metricSelected, 1);
    QCOMPARE(d->m_standardSelected, 0);
    QVERIFY(d->loop().m_metricUnits);
    QVERIFY(!Edit(*d, IDC_CIRCUMFERENCE_FT)->isVisible());
    QVERIFY(!Edit(*d, IDC_DIAMETER_IN)->isVisible());
    QVERIFY(Edit(*d, IDC_CIRCUMFERENCE_M)->isVisible());
    QVERIFY(Edit(*d, IDC_DIAMETER_MM)->isVisible());
    QCOMPARE(d->GetDlgItemText(IDC_CIRC_UNIT), QString("meters"));
    QCOMPARE(d->GetDlgItemText(IDC_DIA_UNIT), QString("mm"));
    QCOMPARE(d->GetDlgItemText(IDC_AREA_UNIT), QString::fromUtf8("meters\u00b2"));
    QCOMPARE(d->GetDlgItemText(IDC_LOOP_DIAMETER_UNIT), QString("meters"));
    QCOMPARE(ShownResults(*d), Padded(kColumnB));
    QVERIFY(d->IsDlgButtonChecked(IDC_METRIC) && !d->IsDlgButtonChecked(IDC_STANDARD));

    // Metric again: nothing happens, not even a read of the changed box.
    Type(*d, IDC_CIRCUMFERENCE_M, "5");
    Click(*d, IDC_METRIC);
    QCOMPARE(d->m_circumferenceM, 3.0);
    QCOMPARE(ShownResults(*d), Padded(kColumnB));
    QCOMPARE(Edit(*d, IDC_CIRCUMFERENCE_M)->text(), QString("5"));

    Type(*d, IDC_CIRCUMFERENCE_M, "3");
    Click(*d, IDC_STANDARD);
    QCOMPARE(d->m_metricSelected, 0);
    QCOMPARE(d->m_standardSelected, 1);
    QVERIFY(!d->loop().m_metricUnits);
    QVERIFY(Edit(*d, IDC_CIRCUMFERENCE_FT)->isVisible());
    QVERIFY(!Edit(*d, IDC_CIRCUMFERENCE_M)->isVisible());
    QCOMPARE(Edit(*d, IDC_CIRCUMFERENCE_FT)->text(), QString("10"));
    QCOMPARE(d->GetDlgItemText(IDC_CIRC_UNIT), QString("feet"));
    QCOMPARE(d->GetDlgItemText(IDC_DIA_UNIT), QString("inches"));
    QCOMPARE(d->GetDlgItemText(IDC_AREA_UNIT), QString::fromUtf8("feet\u00b2"));
    QCOMPARE(d->GetDlgItemText(IDC_LOOP_DIAMETER_UNIT), QString("feet"));
    QCOMPARE(ShownResults(*d), Padded(kColumnA));

    Type(*d, IDC_FREQUENCY, "14");
    Click(*d, IDC_STANDARD);
    QCOMPARE(d->m_frequency, 28.0);
    QCOMPARE(ShownResults(*d), Padded(kColumnA));
    QVERIFY(boxes.boxes.empty());
}

void AntennaDialogTest::shapeAndMaterialRecalculate() {
    MessageBoxRecorder boxes;
    auto d = OpenDialog();
    // A click on the checked Octagon recalculates with the current inputs.
    Type(*d, IDC_FREQUENCY, "14");
    Click(*d, IDC_OCTAGON);
    QCOMPARE(d->m_frequency, 14.0);
    QVERIFY(ShownResults(*d) != Padded(kColumnA));
    Type(*d, IDC_FREQUENCY, "28");

    Click(*d, IDC_SQUARE);
    QCOMPARE(d->loop().m_shape, 3);
    QVERIFY(d->IsDlgButtonChecked(IDC_SQUARE) && !d->IsDlgButtonChecked(IDC_OCTAGON));
    QCOMPARE(d->GetDlgItemText(IDC_Q), QString("  263.9"));
    Click(*d, IDC_CIRCLE);
    QCOMPARE(d->loop().m_shape, 2);
    QVERIFY(d->IsDlgButtonChecked(IDC_CIRCLE) && !d->IsDlgButtonChecked(IDC_SQUARE));
    Click(*d, IDC_OCTAGON);
    QCOMPARE(d->loop().m_shape, 1);

    Click(*d, IDC_ALUMINUM);
    QVERIFY(!d->loop().m_copper);
    QVERIFY(d->IsDlgButtonChecked(IDC_ALUMINUM) && !d->IsDlgButtonChecked(IDC_COPPER));
    // The other groups keep their choice.
    QVERIFY(d->IsDlgButtonChecked(IDC_OCTAGON) && d->IsDlgButtonChecked(IDC_STANDARD));
    Click(*d, IDC_COPPER);
    QVERIFY(d->loop().m_copper);
    QCOMPARE(ShownResults(*d), Padded(kColumnA));
    QVERIFY(boxes.boxes.empty());
}

void AntennaDialogTest::warningPair_data() {
    QTest::addColumn<QString>("circumference");
    QTest::addColumn<bool>("warned");
    QTest::newRow("14.43 ft") << "14.43" << false;
    QTest::newRow("14.44 ft") << "14.44" << true;
    QTest::newRow("30 ft at 30 MHz") << "30" << true;
}

void AntennaDialogTest::warningPair() {
    QFETCH(QString, circumference);
    QFETCH(bool, warned);
    MessageBoxRecorder boxes;
    auto d = OpenDialog();
    Type(*d, IDC_CIRCUMFERENCE_FT, circumference);
    Type(*d, IDC_FREQUENCY, circumference == "30" ? "30" : "21.6");
    Click(*d, dlg::IDOK);
    const QString wavelength = circumference == "30" ? "  0.962" : "  0.333";
    QCOMPARE(d->GetDlgItemText(IDC_WAVELENGTH), wavelength);
    QCOMPARE(int(boxes.boxes.size()), warned ? 1 : 0);
    if (warned) {
        const RecordedBox& box = boxes.boxes.front();
        QCOMPARE(box.caption, QString("WARNING"));
        QCOMPARE(box.text, QString::fromUtf8(kTooLargeWarningText));
        QCOMPARE(box.type, dlg::MB_ICONEXCLAMATION);
        // The box comes after the new results are shown.
        QCOMPARE(box.wavelengthShown, wavelength);
    }
}

void AntennaDialogTest::onlyFirstBadFieldReported() {
    MessageBoxRecorder boxes;
    auto d = OpenDialog();
    Type(*d, IDC_POWER, "50");              // valid, before the bad one
    Type(*d, IDC_DIAMETER_IN, "nan");       // first bad field
    Type(*d, IDC_CIRCUMFERENCE_FT, "0");    // bad too, later in exchange order
    Click(*d, dlg::IDOK);
    QCOMPARE(int(boxes.boxes.size()), 1);
    QCOMPARE(boxes.boxes[0].text, NotANumber(IDC_DIAMETER_IN, false));
    QVERIFY(boxes.boxes[0].text.contains("Conductor Diameter"));
    QCOMPARE(boxes.boxes[0].type, dlg::MB_ICONEXCLAMATION);
    QCOMPARE(QApplication::focusWidget(), d->GetDlgItem(IDC_DIAMETER_IN));
    QCOMPARE(ShownResults(*d), Padded(kColumnA));
    QCOMPARE(d->m_power, 50.0);               // stored before the stop
    QCOMPARE(d->m_circumferenceFt, 10.0);     // not reached
    QCOMPARE(d->loop().m_powerW, 100.0);      // the model is untouched

    Type(*d, IDC_DIAMETER_IN, "0.875");
    Click(*d, dlg::IDOK);
    QCOMPARE(int(boxes.boxes.size()), 2);
    QCOMPARE(boxes.boxes[1].text, Validation(IDC_CIRCUMFERENCE_FT, false));
    QCOMPARE(QApplication::focusWidget(), d->GetDlgItem(IDC_CIRCUMFERENCE_FT));

    for (const char* text : {"", "inf", "abc", "1,5", "0x10"}) {
        Type(*d, IDC_CIRCUMFERENCE_FT, text);
        Click(*d, dlg::IDOK);
        QCOMPARE(boxes.boxes.back().text, NotANumber(IDC_CIRCUMFERENCE_FT, false));
    }
    const auto before = boxes.boxes.size();
    Type(*d, IDC_CIRCUMFERENCE_FT, " 9 ");
    Click(*d, dlg::IDOK);
    QCOMPARE(boxes.boxes.size(), before);
    QCOMPARE(Edit(*d, IDC_CIRCUMFERENCE_FT)->text(), QString("9"));  // written back
}

void AntennaDialogTest::hiddenFieldStillValidated() {
    MessageBoxRecorder boxes;
    auto d = OpenDialog();
    Click(*d, IDC_METRIC);
    Type(*d, IDC_CIRCUMFERENCE_M, "200");
    const QStringList metricResults = ShownResults(*d);
    Click(*d, IDC_STANDARD);
    // The switch happened, its pass was refused, the results stayed.
    QCOMPARE(d->GetDlgItemText(IDC_CIRC_UNIT), QString("feet"));
    QCOMPARE(ShownResults(*d), metricResults);
    QCOMPARE(int(boxes.boxes.size()), 1);
    QCOMPARE(boxes.boxes[0].text, Validation(IDC_CIRCUMFERENCE_M, false));
    QVERIFY(boxes.boxes[0].text.contains("Loop Circumference"));
    QVERIFY(boxes.boxes[0].text.contains("Metric"));
    Click(*d, IDC_OCTAGON);
    QCOMPARE(int(boxes.boxes.size()), 2);
    Click(*d, IDC_METRIC);
    Type(*d, IDC_CIRCUMFERENCE_M, "3");
    Click(*d, dlg::IDOK);
    QCOMPARE(int(boxes.boxes.size()), 3);  // the Metric switch's refusal, then none
    QCOMPARE(ShownResults(*d), Padded(kColumnB));
}

void AntennaDialogTest::inclusiveBounds_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    const struct {
        int id;
        const char* text;
        bool accepted;
    } rows[] = {
        {IDC_FREQUENCY, "1", true},          {IDC_FREQUENCY, "30", true},
        {IDC_FREQUENCY, "30.000001", false}, {IDC_FREQUENCY, "0.999999", false},
        {IDC_POWER, "1", true},              {IDC_POWER, "1500", true},
        {IDC_POWER, "1500.001", false},      {IDC_POWER, "0", false},
        {IDC_DIAMETER_IN, "0.05", true},     {IDC_DIAMETER_IN, "30", true},
        {IDC_DIAMETER_IN, "0.0499", false},  {IDC_DIAMETER_IN, "-1", false},
        {IDC_CIRCUMFERENCE_FT, "1", true},   {IDC_CIRCUMFERENCE_FT, "312", true},
        {IDC_CIRCUMFERENCE_FT, "312.01", false},
        {IDC_CIRCUMFERENCE_M, "1", true},    {IDC_CIRCUMFERENCE_M, "95", true},
        {IDC_CIRCUMFERENCE_M, "95.01", false}, {IDC_CIRCUMFERENCE_M, "0.99", false},
        {IDC_DIAMETER_MM, "1", true},        {IDC_DIAMETER_MM, "9500", true},
        {IDC_DIAMETER_MM, "9500.5", false},  {IDC_DIAMETER_MM, "1e4", false},
    };
    for (const auto& r : rows)
        QTest::addRow("%d=%s", r.id, r.text) << r.id << QString(r.text) << r.accepted;
}

void AntennaDialogTest::inclusiveBounds() {
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    MessageBoxRecorder boxes;
    auto d = OpenDialog();
    const bool metric = id == IDC_CIRCUMFERENCE_M || id == IDC_DIAMETER_MM;
    if (metric) Click(*d, IDC_METRIC);
    Type(*d, id, text);
    const QStringList before = ShownResults(*d);
    Click(*d, dlg::IDOK);
    QCOMPARE(boxes.count("antenna"), accepted ? 0 : 1);
    if (!accepted) {
        QCOMPARE(boxes.boxes.back().text, Validation(id, metric));
        QCOMPARE(ShownResults(*d), before);
    } else {
        QCOMPARE(Edit(*d, id)->text(), text);
    }
}

void AntennaDialogTest::tabOrder_data() {
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("Standard") << false
                              << QList<int>{1, 1016, 1017, 2, 1011, 1014, 1010, 1012, 1};
    QTest::newRow("Metric") << true << QList<int>{1, 1016, 1017, 2, 1010, 1012, 1032, 1033, 1};
}

void AntennaDialogTest::tabOrder() {
    QFETCH(bool, metric);
    QFETCH(QList<int>, order);
    MessageBoxRecorder boxes;
    auto d = OpenDialog();
    if (metric) {
        Click(*d, IDC_METRIC);
        d->GetDlgItem(dlg::IDOK)->setFocus();
    }
    QList<int> seen;
    for (int i = 0; i < order.size(); ++i) {
        QWidget* focus = QApplication::focusWidget();
        int found = 0;
        for (int id : {1, 2, 1010, 1011, 1012, 1014, 1016, 1017, 1032, 1033, 1002, 1003, 1004,
                       1005, 1006, 1007, 1008})
            if (d->GetDlgItem(id) == focus) found = id;
        seen << found;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(seen, order);
}

void AntennaDialogTest::enterCalculatesAnywhere() {
    MessageBoxRecorder boxes;
    SavePromptStub prompt;
    auto d = OpenDialog();
    Type(*d, IDC_FREQUENCY, "14");
    QTest::keyClick(Edit(*d, IDC_FREQUENCY), Qt::Key_Return);
    QCOMPARE(d->m_frequency, 14.0);
    QVERIFY(d->isVisible());

    Type(*d, IDC_FREQUENCY, "28");
    d->GetDlgItem(IDC_SAVE)->setFocus();
    QTest::keyClick(d->GetDlgItem(IDC_SAVE), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(ShownResults(*d), Padded(kColumnA));
    QVERIFY(prompt.requests.empty());

    Type(*d, IDC_FREQUENCY, "14");
    QTest::mouseClick(d->GetDlgItem(IDC_CIRCLE), Qt::LeftButton);
    Click(*d, IDC_OCTAGON);
    QTest::keyClick(d->GetDlgItem(IDC_OCTAGON), Qt::Key_Return);
    QCOMPARE(d->m_frequency, 14.0);
    QVERIFY(d->isVisible());
    QCOMPARE(d->result(), 0);
    QVERIFY(boxes.boxes.empty());
}

void AntennaDialogTest::escapeExitAndCloseBoxEnd() {
    MessageBoxRecorder boxes;
    {
        auto d = OpenDialog();
        QTest::keyClick(Edit(*d, IDC_POWER), Qt::Key_Escape);
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), dlg::IDCANCEL);
    }
    {
        auto d = OpenDialog();
        Click(*d, dlg::IDCANCEL);
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), dlg::IDCANCEL);
    }
    {
        auto d = OpenDialog();
        QVERIFY(d->close());
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), dlg::IDCANCEL);
    }
    QVERIFY(boxes.boxes.empty());
}

void AntennaDialogTest::mnemonics() {
    MessageBoxRecorder boxes;
    SavePromptStub prompt;  // answers "cancelled"
    auto d = OpenDialog();
    Type(*d, IDC_FREQUENCY, "14");
    // A mnemonic presses its button visibly, so the click comes a moment later.
    QTest::keyClick(Edit(*d, IDC_FREQUENCY), Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(d->m_frequency, 14.0);

    QTest::keyClick(d.get(), Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(int(prompt.requests.size()), 1);

    bool helpSeen = false;
    auto watch = OnNextModal([&](QWidget* w) {
        helpSeen = w->windowTitle() == "Magnetic Loop Antenna Help";
        QTest::keyClick(w, Qt::Key_Escape);
    });
    QTest::keyClick(d.get(), Qt::Key_H, Qt::AltModifier);
    QTRY_VERIFY(helpSeen);
    QVERIFY(QTest::qWaitForWindowActive(d.get()));

    // Without Alt while a button has the focus, as in the original dialogs.
    d->GetDlgItem(IDC_HELP_BUTTON)->setFocus();
    QTest::keyClick(d->GetDlgItem(IDC_HELP_BUTTON), Qt::Key_S);
    QCOMPARE(int(prompt.requests.size()), 2);

    QTest::keyClick(d.get(), Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(!d->isVisible());
    QCOMPARE(d->result(), dlg::IDCANCEL);
}

void AntennaDialogTest::tooltipsAndAccessibleNames() {
    auto d = OpenDialog();
    const struct {
        int id;
        const char* tip;
        const char* name;
    } inputs[] = {
        {IDC_FREQUENCY, "1 to 30 MHz", "Operating Frequency, MHz"},
        {IDC_POWER, "1 to 1500 watts", "Operating Power, watts"},
        {IDC_DIAMETER_IN, "0.05 to 30 inches", "Conductor Diameter, inches"},
        {IDC_CIRCUMFERENCE_FT, "1 to 312 feet", "Loop Circumference, feet"},
        {IDC_CIRCUMFERENCE_M, "1 to 95 meters", "Loop Circumference, meters"},
        {IDC_DIAMETER_MM, "1 to 9500 mm", "Conductor Diameter, mm"},
    };
    for (const auto& in : inputs) {
        QCOMPARE(d->GetDlgItem(in.id)->toolTip(), QString(in.tip));
        QCOMPARE(d->GetDlgItem(in.id)->accessibleName(), QString(in.name));
    }
    QCOMPARE(d->GetDlgItem(IDC_BANDWIDTH)->accessibleName(), QString("Bandwidth, 151.2 kHz"));
    QCOMPARE(d->GetDlgItem(IDC_INDUCTANCE)->accessibleName(),
             QString::fromUtf8("Inductance, 2.616 \u00b5H"));
    QCOMPARE(d->GetDlgItem(IDC_LOOP_AREA)->accessibleName(),
             QString::fromUtf8("Loop Area, 7.5 feet\u00b2"));
    for (int id : ResultIds()) QVERIFY(!d->GetDlgItem(id)->accessibleName().isEmpty());
    MessageBoxRecorder boxes;
    Click(*d, IDC_METRIC);
    QCOMPARE(d->GetDlgItem(IDC_LOOP_AREA)->accessibleName(),
             QString::fromUtf8("Loop Area, 0.7 meters\u00b2"));
    QCOMPARE(d->GetDlgItem(IDC_LOOP_DIAMETER)->accessibleName(), QString("Loop Diameter, 0.9 meters"));
}

void AntennaDialogTest::templateGeometry() {
    auto d = OpenDialog();
    const char* const kinds[] = {"QPushButton", "QLineEdit", "QRadioButton", "QGroupBox", "QLabel"};
    const struct {
        int kind;  // index into kinds
        int id;
        int x, y, w, h;
    } rows[] = {
        {0, 1, 182, 165, 56, 20},     {0, 1016, 182, 191, 56, 20}, {0, 1017, 182, 218, 56, 20},
        {0, 2, 182, 245, 56, 20},     {1, 1011, 103, 20, 30, 12},  {1, 1014, 103, 35, 30, 12},
        {1, 1010, 103, 50, 30, 12},   {1, 1012, 103, 65, 30, 12},  {2, 1002, 187, 19, 46, 10},
        {2, 1003, 187, 33, 34, 10},   {2, 1004, 187, 65, 44, 10},  {2, 1005, 187, 81, 33, 10},
        {2, 1006, 187, 96, 44, 10},   {2, 1007, 187, 128, 45, 10}, {2, 1008, 187, 143, 45, 10},
        {3, 1001, 182, 7, 56, 41},    {3, -1, 182, 52, 56, 60},    {3, -1, 182, 116, 56, 41},
        {3, -1, 11, 7, 160, 258},     {4, 1013, 20, 52, 77, 8},    {4, -1, 20, 22, 74, 8},
        {4, -1, 20, 67, 71, 8},       {4, -1, 20, 37, 76, 8},      {4, 1015, 91, 233, 39, 8},
        {4, -1, 138, 53, 16, 8},      {4, 1030, 138, 23, 28, 8},   {4, 1031, 138, 38, 26, 8},
        {4, -1, 138, 67, 27, 8},      {4, 1018, 91, 143, 39, 8},   {4, 1019, 91, 188, 39, 8},
        {4, 1024, 91, 248, 39, 8},    {4, 1025, 80, 158, 49, 8},   {4, 1026, 91, 173, 39, 8},
        {4, 1027, 91, 83, 39, 8},     {4, 1021, 91, 113, 39, 8},   {4, 1022, 91, 98, 39, 8},
        {4, 1023, 91, 218, 39, 8},    {4, 1028, 91, 203, 39, 8},   {4, 1029, 100, 128, 29, 8},
        {1, 1032, 103, 20, 30, 12},   {1, 1033, 103, 35, 30, 12},  {4, -1, 20, 83, 35, 8},
        {4, -1, 138, 83, 14, 8},      {4, -1, 20, 98, 54, 8},      {4, -1, 138, 98, 10, 8},
        {4, -1, 20, 113, 60, 8},      {4, -1, 138, 113, 10, 8},    {4, -1, 20, 128, 75, 8},
        {4, -1, 20, 143, 33, 8},      {4, -1, 137, 143, 8, 8},     {4, -1, 20, 158, 37, 8},
        {4, -1, 137, 158, 10, 8},     {4, -1, 20, 173, 67, 8},     {4, -1, 137, 173, 19, 8},
        {4, -1, 20, 188, 35, 8},      {4, 1043, 137, 188, 29, 8},  {4, -1, 20, 203, 49, 8},
        {4, -1, 20, 218, 46, 8},      {4, -1, 20, 233, 71, 8},     {4, -1, 20, 248, 56, 8},
        {4, -1, 137, 248, 19, 8},     {4, -1, 137, 233, 19, 8},    {4, 1044, 137, 203, 29, 8},
        {4, -1, 138, 128, 25, 8},     {4, -1, 137, 218, 17, 8},
    };
    QCOMPARE(d->dialogTemplate().controls.size(), std::size(rows));

    // The conversion itself, from the font's own metrics.
    const QFont font = d->font();
    QCOMPARE(QFontInfo(font).family(), QString("Liberation Sans"));
    const double avg =
        QFontMetricsF(font).horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") /
        52.0;
    const int height = QFontMetrics(font).height();
    const auto px = [&](int x) { return qRound(x * avg / 4.0); };
    const auto py = [&](int y) { return qRound(y * height / 8.0); };
    const QPoint origin = d->clientOrigin();
    QCOMPARE(d->size(), QSize(px(249) + 2 * origin.x(), py(274) + 2 * origin.y()));

    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto& r = rows[i];
        QWidget* w = d->controlAt(i);
        const QByteArray where = QByteArray::number(int(i + 1)) + " id " + QByteArray::number(r.id);
        QVERIFY2(w->inherits(kinds[r.kind]), where);
        if (r.id != -1) QVERIFY2(d->GetDlgItem(r.id) == w, where);
        const QRect expected(origin.x() + px(r.x), origin.y() + py(r.y), px(r.x + r.w) - px(r.x),
                             py(r.y + r.h) - py(r.y));
        QCOMPARE(w->geometry(), expected);
    }
}

void AntennaDialogTest::nothingClipped() {
    auto d = OpenDialog();
    MessageBoxRecorder boxes;
    for (bool metric : {false, true}) {
        if (metric) Click(*d, IDC_METRIC);
        for (std::size_t i = 0; i < d->dialogTemplate().controls.size(); ++i) {
            QWidget* w = d->controlAt(i);
            if (w->isHidden()) continue;
            const QFontMetrics fm(w->font());
            QString text;
            QSize need;
            if (auto* label = qobject_cast<QLabel*>(w)) {
                text = label->text();
                need = QSize(fm.horizontalAdvance(text), fm.height());
            } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
                text = radio->text();
                QStyle* st = w->style();
                const int indicatorW = st->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w);
                const int indicatorH = st->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, w);
                const int spacing = st->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, w);
                need = QSize(indicatorW + spacing + fm.horizontalAdvance(text),
                             std::max(indicatorH, fm.height()));
            } else if (auto* button = qobject_cast<QPushButton*>(w)) {
                text = button->text();
                const int margin = w->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w);
                need = QSize(fm.horizontalAdvance(QString(text).remove('&')) + 2 * margin,
                             fm.height() + margin);
            } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
                text = box->title();
                need = QSize(fm.horizontalAdvance(text) + 8, fm.height());
            } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
                text = edit->text();
                const int frame = w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
                need = QSize(fm.horizontalAdvance(text) + 2 * frame, fm.height() + 2 * frame);
            }
            QVERIFY2(need.width() <= w->width() && need.height() <= w->height(),
                     qPrintable(QStringLiteral("%1: needs %2x%3, has %4x%5")
                                    .arg(text)
                                    .arg(need.width())
                                    .arg(need.height())
                                    .arg(w->width())
                                    .arg(w->height())));
        }
    }
}

ANTENNA_GUI_TEST_MAIN(AntennaDialogTest)
#include "antenna_dialog_test.moc"
