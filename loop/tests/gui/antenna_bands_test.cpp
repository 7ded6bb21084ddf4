// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The "Across the Bands" window driven through the main dialog: how it
// opens, that it follows completed passes only, its table, copy and save,
// its keyboard, and that the main dialog stays as it was.
#include <QAbstractAxis>
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLegend>
#include <QMenu>
#include <QScopeGuard>
#include <QTableWidget>
#include <QXYSeries>

#include "bands/band_window.h"
#include "gui_support.h"
#include "testing/golden_bands.h"
#include "testing/posix_faults.h"

using namespace gui;

namespace {

using testsupport::kGoldenDefaultBandRows;
using testsupport::kGoldenDefaultBandSummary;

// The golden rows hold no line ends. Each line gets CR LF here, the header and the last row
// included, because the tests compare the CSV byte for byte.
QByteArray DefaultCsv() {
    QByteArray csv = QByteArray(kBandCsvHeader) + "\r\n";
    for (const char* row : kGoldenDefaultBandRows) csv += QByteArray(row) + "\r\n";
    return csv;
}

// Null while no window is open, which the tests check before they use the result.
CBandWindow* Bands(CAntennaDlg& d) { return qobject_cast<CBandWindow*>(d.bandWindow()); }

// Joined with bare commas and no quoting, so the text equals a golden CSV row as long as no cell
// contains a comma itself.
QString RowText(CBandWindow* w, int row) {
    QStringList cells;
    for (int c = 0; c < w->table()->columnCount(); ++c) cells << w->table()->item(row, c)->text();
    return cells.join(',');
}

// Activation arrives through the event queue; a child window's
// isActiveWindow() already answers true while its parent is active.
bool BecomesActive(QWidget* w) {
    // qWaitFor runs the event loop until the condition holds and answers false after its default
    // timeout, so callers wrap it in QVERIFY.
    return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; });
}

int OpenBandWindows() {
    int n = 0;
    // A window that was closed but not yet destroyed is hidden and does not count. Each match adds
    // 1, as the condition is a bool.
    for (QWidget* w : QApplication::topLevelWidgets())
        n += qobject_cast<CBandWindow*>(w) && w->isVisible();
    return n;
}

QMenu* OpenContextMenu(CAntennaDlg& d) {
    // The point is given in dialog units and mapped to pixels, so it stays on the same spot of the
    // dialog whatever the font size.
    const QPoint background = d.MapDialogRect(QRect(175, 60, 1, 1)).topLeft();
    QContextMenuEvent event(QContextMenuEvent::Mouse, background, d.mapToGlobal(background));
    QApplication::sendEvent(&d, &event);
    // Null if no popup came up, or if the popup is not a menu.
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

void PressCtrlB(CAntennaDlg& d) {
    // The key goes to the focused widget, as from a real keyboard, and to the dialog when nothing
    // has the focus. After the bands window was active, a test has to activate the dialog again
    // first, or the key would land in the other window.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_B,
                    Qt::ControlModifier);
}

// Goes through the Save button: the stub answers the file prompt with the path while it is in
// scope, and the bytes are read back from disk.
QByteArray Report(CAntennaDlg& d, const QString& path) {
    SavePromptStub prompt(path);
    Click(d, IDC_SAVE);
    return ReadAll(path);
}

// The order Tab visits the main dialog's controls in, from Calculate.
QList<QWidget*> TabChain(CAntennaDlg& d) {
    QList<QWidget*> chain;
    QWidget* w = d.GetDlgItem(dlg::IDOK);
    // The focus chain is a ring, so the count ends the walk; with fewer than 12 stops the list
    // starts over, which is harmless when two dialogs are compared. The inner loop skips what Tab
    // skips and ends because the ring holds a visible Tab stop.
    for (int i = 0; i < 12 && w; ++i) {
        chain << w;
        w = w->nextInFocusChain();
        while (w && !(w->focusPolicy() & Qt::TabFocus && w->isVisible())) w = w->nextInFocusChain();
    }
    return chain;
}

}  // namespace

class AntennaBandsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, and init before each one. The factory is in
    // place before a dialog asks for its bands window.
    void initTestCase() {
        SetBandViewFactory(
            [](dlg::CDialog& owner) { return CreateBandWindow(DialogBandViewHost(owner)); });
    }
    void init() {
        // A new folder for each test. Assigning it destroys the previous one together with its
        // files, so no test finds what another one saved.
        m_tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_tmp->isValid());
    }
    void menuItemOpensTheWindow();
    void ctrlBOpensOneWindowAndRaisesIt();
    void showsTheDefaultDesign();
    void completedPassUpdatesFailedPassDoesNot();
    void unitsShapeAndMaterialFollow();
    void tooLargeRowsAreGreyedWithReason();
    void copyPutsTheCsvOnTheClipboard();
    void saveWritesTheCsv();
    void failedSaveLeavesTheOldFile();
    void keyboardTabEscapeAndClose();
    void screenReaderNamesEachCellWithItsColumn();
    void followsTheDesktopPalette();
    void mainDialogStaysAsItWas();

private:
    std::unique_ptr<QTemporaryDir> m_tmp;
};

void AntennaBandsTest::menuItemOpensTheWindow() {
    auto d = OpenDialog();
    QMenu* menu = OpenContextMenu(*d);
    QVERIFY(menu);
    const QList<QAction*> actions = menu->actions();
    // -1 stands for not found, and the check after the loop stops the test before it is used as an
    // index.
    qsizetype at = -1;
    for (qsizetype i = 0; i < actions.size(); ++i)
        if (actions[i]->text() == QLatin1String("Across the &Bands...")) at = i;
    QVERIFY(at >= 0);
    // The item is third from the end: itself, a separator, then About. In a menu of 15 entries it
    // sits at index 12, and 12 + 2 is the last index, 14.
    QCOMPARE(at + 2, actions.size() - 1);
    QVERIFY(actions[at + 1]->isSeparator());
    QCOMPARE(actions.last()->text(), QString("&About antenna..."));
    QCOMPARE(actions[at]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));

    QVERIFY(!d->bandWindow());
    // A real click at the item's place in the open menu, not a call of trigger(), so the menu's
    // own mouse handling takes part.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(actions[at]).center());
    CBandWindow* w = Bands(*d);
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // A widget with a parent can still be a window of its own; this tells the bands window from a
    // panel inside the dialog.
    QVERIFY(w->isWindow());
    QCOMPARE(w->windowTitle(), QString("Across the Bands"));
    QCOMPARE(w->windowModality(), Qt::NonModal);
    QCOMPARE(OpenBandWindows(), 1);
    // Modeless: the dialog still takes input.
    Type(*d, IDC_FREQUENCY, "14");
    QCOMPARE(Edit(*d, IDC_FREQUENCY)->text(), QString("14"));
}

void AntennaBandsTest::ctrlBOpensOneWindowAndRaisesIt() {
    auto d = OpenDialog();
    PressCtrlB(*d);
    // A QPointer turns null when its window is destroyed, so the comparisons below would notice a
    // window that was replaced instead of raised.
    QPointer<CBandWindow> w = Bands(*d);
    QVERIFY(w);
    QVERIFY(BecomesActive(w));
    d->activateWindow();
    // The wait matters: PressCtrlB sends the key to the focused widget, which is in the dialog
    // only once the dialog is active.
    QVERIFY(BecomesActive(d.get()));
    PressCtrlB(*d);
    QCOMPARE(Bands(*d), w.data());
    QVERIFY(BecomesActive(w));
    QCOMPARE(OpenBandWindows(), 1);
    // The menu item too raises the one window.
    d->activateWindow();
    QVERIFY(BecomesActive(d.get()));
    // Calls the handler directly instead of opening the menu; menuItemOpensTheWindow covers the
    // way from the menu to the window.
    d->OnBandsWindow();
    QCOMPARE(Bands(*d), w.data());
    QCOMPARE(OpenBandWindows(), 1);
}

void AntennaBandsTest::showsTheDefaultDesign() {
    auto d = OpenDialog();
    PressCtrlB(*d);
    CBandWindow* w = Bands(*d);
    QVERIFY(w);
    QCOMPARE(w->designLabel()->text(), QString("10 ft octagon, 0.875 in copper, 100 W"));
    QCOMPARE(w->summaryLabel()->text(), QString(kGoldenDefaultBandSummary));
    QCOMPARE(w->table()->rowCount(), 10);
    QCOMPARE(w->table()->columnCount(), 14);
    for (int r = 0; r < 10; ++r) QCOMPARE(RowText(w, r), QString(kGoldenDefaultBandRows[r]));
    // The cells were compared one row at a time above. This compares the text that copy and save
    // use, with its header and line ends.
    QCOMPARE(QByteArray::fromStdString(w->csv()), DefaultCsv());
    // Every row in view, none cut off.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // visualItemRect is in viewport coordinates, so a row that is scrolled away or cut off at the
    // bottom gives a rectangle that the viewport does not contain. One cell for each row is enough
    // to test the height.
    const QRect view = w->table()->viewport()->rect();
    for (int r = 0; r < 10; ++r)
        QVERIFY2(view.contains(w->table()->visualItemRect(w->table()->item(r, 10))),
                 qPrintable(QString::number(r)));
    QVERIFY(w->chartView()->chart()->series().size() > 2);
}

void AntennaBandsTest::completedPassUpdatesFailedPassDoesNot() {
    MessageBoxRecorder boxes;
    auto d = OpenDialog();
    PressCtrlB(*d);
    CBandWindow* w = Bands(*d);
    QVERIFY(w);
    Type(*d, IDC_CIRCUMFERENCE_FT, "40");
    Type(*d, IDC_DIAMETER_IN, "1.5");
    Type(*d, IDC_POWER, "400");
    Click(*d, IDC_CIRCLE);
    QCOMPARE(w->designLabel()->text(), QString("40 ft circle, 1.5 in copper, 400 W"));
    // The loop is small enough up to 0.333 wavelength. The 40 m row has 0.312 and says "no" under
    // too large; the 30 m row has 0.434 and says "yes".
    QCOMPARE(RowText(w, 3),
             QString("40 m,7,7.3,34.5,30.0,4.9,9.8,95.3,-0.2,51.4,18.18,139.1,0.312,no"));
    QCOMPARE(RowText(w, 4),
             QString("30 m,10.1,10.15,5.6,5.4,3.5,6.9,98.6,-0.1,199.9,70.67,50.7,0.434,yes"));
    // The summary leaves out the bands that are too large. Its lower end, 30.0 pF, comes from the
    // 40 m row, although the 30 m row goes down to 5.4 pF.
    QCOMPARE(
        w->summaryLabel()->text(),
        QString("Tuning capacitor for the bands where this loop is small enough "
                "(160 m to 40 m): 30.0 to 819.1 pF, rated for at least 16.0 kV peak at 400 W."));
    // Kept to show that the refused inputs below leave the window exactly as this pass made it.
    const std::string csv = w->csv();
    const QString summary = w->summaryLabel()->text();

    // A refused input: no pass, no change, even though the model's shape
    // was set by the click.
    const auto before = boxes.boxes.size();
    Type(*d, IDC_FREQUENCY, "31");
    Click(*d, IDC_SQUARE);
    QCOMPARE(boxes.boxes.size(), before + 1);
    QCOMPARE(w->designLabel()->text(), QString("40 ft circle, 1.5 in copper, 400 W"));
    QCOMPARE(w->csv(), csv);
    QCOMPARE(w->summaryLabel()->text(), summary);
    Type(*d, IDC_POWER, "abc");
    Click(*d, dlg::IDOK);
    QCOMPARE(w->csv(), csv);

    // The next completed pass brings the square and the new power.
    Type(*d, IDC_FREQUENCY, "7");
    Type(*d, IDC_POWER, "200");
    Click(*d, dlg::IDOK);
    // The square was clicked while the frequency was refused. It shows up here together with the
    // 200 W, because the window takes its design from a completed pass and not from single clicks.
    QCOMPARE(w->designLabel()->text(), QString("40 ft square, 1.5 in copper, 200 W"));
    QVERIFY(w->csv() != csv);
    // The frequency is not part of the design: every band is shown.
    QCOMPARE(w->table()->rowCount(), 10);
}

void AntennaBandsTest::unitsShapeAndMaterialFollow() {
    auto d = OpenDialog();
    PressCtrlB(*d);
    CBandWindow* w = Bands(*d);
    QVERIFY(w);
    Click(*d, IDC_METRIC);
    // The switch carries the design over: 0.875 inches x 25.4 is 22.225 mm, and the 10 ft are
    // shown as 3 m.
    QCOMPARE(w->designLabel()->text(), QString("3 m octagon, 22.225 mm copper, 100 W"));
    Click(*d, IDC_SQUARE);
    Click(*d, IDC_ALUMINUM);
    QCOMPARE(w->designLabel()->text(), QString("3 m square, 22.225 mm aluminum, 100 W"));
    QCOMPARE(RowText(w, 0),
             QString("160 m,1.8,2,3022.4,2446.4,1.1,2.3,0.0,-34.0,5.0,1.75,383.3,0.021,no"));
    QCOMPARE(RowText(w, 9),
             QString("10 m,28,29.7,3.6,2.2,3.4,6.7,84.6,-0.7,125.3,44.28,230.3,0.312,no"));
    // All ten bands are small enough here, as the highest one is at 0.312 wavelength. The
    // capacitor range therefore runs from the 2.2 pF of the 10 m row to the 3022.4 pF of the 160 m
    // row.
    QCOMPARE(
        w->summaryLabel()->text(),
        QString("Tuning capacitor for the bands where this loop is small enough "
                "(160 m to 10 m): 2.2 to 3022.4 pF, rated for at least 8.2 kV peak at 100 W."));
    Click(*d, IDC_CIRCLE);
    Click(*d, IDC_COPPER);
    Click(*d, IDC_STANDARD);
    QCOMPARE(w->designLabel()->text(), QString("10 ft circle, 0.875 in copper, 100 W"));
    Click(*d, IDC_OCTAGON);
    // After the round trip through metric units and the other shapes, the default table has to
    // come back byte for byte, so no rounding may stay behind in the design.
    QCOMPARE(QByteArray::fromStdString(w->csv()), DefaultCsv());
}

void AntennaBandsTest::tooLargeRowsAreGreyedWithReason() {
    MessageBoxRecorder boxes;
    auto d = OpenDialog();
    Type(*d, IDC_CIRCUMFERENCE_FT, "40");
    // The pass comes before the window this time, so the window has to pick up the last completed
    // pass when it opens and not wait for the next one.
    Click(*d, dlg::IDOK);
    PressCtrlB(*d);
    CBandWindow* w = Bands(*d);
    QVERIFY(w);
    // The colour is taken from the window's own palette, so the check holds under any desktop
    // theme.
    const QColor greyed = w->palette().color(QPalette::Disabled, QPalette::Text);
    int tooLarge = 0;
    for (int r = 0; r < 10; ++r) {
        const bool large = w->table()->item(r, 13)->text() == QLatin1String("yes");
        tooLarge += large;
        for (int c = 0; c < 14; ++c) {
            QTableWidgetItem* item = w->table()->item(r, c);
            // The tooltip and the "yes" go together in both directions: each cell of a row that is
            // too large gives the reason, and the cells of the other rows have none.
            QCOMPARE(item->toolTip().isEmpty(), !large);
            if (large) {
                QCOMPARE(item->foreground().color(), greyed);
                QVERIFY(item->toolTip().startsWith("Too large: at "));
                QVERIFY(item->toolTip().contains("more than 0.333"));
            } else {
                // No brush at all, not a brush in the normal text colour: the cell then follows
                // the palette when that changes.
                QCOMPARE(item->foreground().style(), Qt::NoBrush);
            }
        }
    }
    QCOMPARE(tooLarge, 6);  // 30 m and up for 40 ft
    // The 30 m band runs from 10.1 to 10.15 MHz. The reason names the upper end, where the
    // wavelength is shortest and the loop largest in proportion.
    QVERIFY(w->table()->item(4, 0)->toolTip().contains("10.15 MHz"));
    // The chart marks the edge and the side beyond it.
    bool edge = false, marked = false;
    for (QAbstractSeries* s : w->chartView()->chart()->series()) {
        edge |= s->name() == QLatin1String("0.333 wavelength");
        if (auto* xy = qobject_cast<QXYSeries*>(s))
            marked |= xy->pointLabelsFormat() == QLatin1String("too large");
    }
    QVERIFY(edge);
    QVERIFY(marked);
}

void AntennaBandsTest::copyPutsTheCsvOnTheClipboard() {
    auto d = OpenDialog();
    PressCtrlB(*d);
    CBandWindow* w = Bands(*d);
    QVERIFY(w);
    QVERIFY(BecomesActive(w));
    // Emptied before each copy, so that text left from an earlier one cannot make the check pass.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(w->copyButton(), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), DefaultCsv());

    // Ctrl+C with a cell selected copies the whole table, not the cell.
    QGuiApplication::clipboard()->clear();
    w->table()->setFocus();
    w->table()->setCurrentCell(2, 3);
    QTest::keyClick(w->table(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), DefaultCsv());
}

void AntennaBandsTest::saveWritesTheCsv() {
    MessageBoxRecorder boxes;
    auto d = OpenDialog();
    PressCtrlB(*d);
    CBandWindow* w = Bands(*d);
    QVERIFY(w);
    QVERIFY(BecomesActive(w));
    const QString path = m_tmp->filePath("bands.csv");
    {
        // The stub lives in its own block, so each save below meets a new stub and the count of
        // requests starts again from zero.
        SavePromptStub prompt(path);
        QTest::mouseClick(w->saveButton(), Qt::LeftButton);
        QCOMPARE(int(prompt.requests.size()), 1);
        const dlg::SaveFileRequest& r = prompt.requests[0];
        QCOMPARE(r.defaultSuffix, QString("csv"));
        QCOMPARE(r.nameFilters, QStringList{"CSV File (*.csv)"});
        QCOMPARE(r.selectedFilter, 0);
        QVERIFY(r.confirmOverwrite);
    }
    QCOMPARE(ReadAll(path), DefaultCsv());

    // Ctrl+S saves the table of the latest pass over the old file.
    Click(*d, IDC_ALUMINUM);
    // The click on Aluminum went to the main dialog. The bands window has to be active again
    // before a shortcut is sent to its table.
    w->activateWindow();
    QVERIFY(BecomesActive(w));
    {
        SavePromptStub prompt(path);
        QTest::keyClick(w->table(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(int(prompt.requests.size()), 1);
    }
    const QByteArray second = ReadAll(path);
    QCOMPARE(second, QByteArray::fromStdString(w->csv()));
    // Aluminum gives other numbers than copper, so a file that still matched the default table
    // would mean the second save had not replaced it.
    QVERIFY(second != DefaultCsv());
    // Cancelling the prompt writes nothing.
    {
        SavePromptStub prompt(QString{});
        QTest::mouseClick(w->saveButton(), Qt::LeftButton);
    }
    QCOMPARE(ReadAll(path), second);
    QVERIFY(boxes.boxes.empty());
}

void AntennaBandsTest::failedSaveLeavesTheOldFile() {
    MessageBoxRecorder boxes;
    auto d = OpenDialog();
    PressCtrlB(*d);
    CBandWindow* w = Bands(*d);
    QVERIFY(w);
    const QByteArray old(3000, 'x');
    const QString path = m_tmp->filePath("full.csv");
    // The old file is written before the size limit is set, as its 3000 bytes would themselves be
    // over the limit of 100.
    QVERIFY(WriteFile(path, old));
    SavePromptStub prompt(path);
    // A file size limit fails the write as a full disk does, even for root.
    {
        // The limit applies within this block. The CSV, with a header and ten rows, is longer than
        // 100 bytes, so the write fails partway.
        testsupport::FileSizeLimit limit(100);
        QVERIFY(limit.ok());
        QTest::mouseClick(w->saveButton(), Qt::LeftButton);
    }
    // The old content has to survive whole, so a save may not empty or overwrite the file before
    // the new data is fully written.
    QCOMPARE(ReadAll(path), old);
    QCOMPARE(int(boxes.boxes.size()), 1);
    QVERIFY(boxes.boxes[0].text.contains(path));
    // The system's own text for a write beyond the size limit (EFBIG), which shows that the cause
    // is passed on to the user with the path.
    QVERIFY(boxes.boxes[0].text.contains("File too large"));
    QCOMPARE(boxes.boxes[0].type, dlg::MessageIcon::Warning);

    // A folder that does not exist: named in the message too.
    const QString missing = m_tmp->filePath("no/such/folder/bands.csv");
    // The same stub stays installed; changing its answer is enough to send the next save
    // elsewhere.
    prompt.answer = missing;
    QTest::mouseClick(w->saveButton(), Qt::LeftButton);
    QCOMPARE(int(boxes.boxes.size()), 2);
    QVERIFY(boxes.boxes[1].text.contains(missing));
    QVERIFY(!QFile::exists(missing));
}

void AntennaBandsTest::keyboardTabEscapeAndClose() {
    auto d = OpenDialog();
    PressCtrlB(*d);
    QPointer<CBandWindow> w = Bands(*d);
    QVERIFY(w);
    QVERIFY(BecomesActive(w));
    w->table()->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), w->table());
    // Copy, Save, Close and back to the table: a ring of four stops. A QTableWidget by default
    // keeps Tab for moving from cell to cell, so the first step fails if the table does not let
    // the key go.
    const QList<QWidget*> expected{w->copyButton(), w->saveButton(), w->closeButton(), w->table()};
    for (QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // Escape closes it; the next request makes a new one.
    QTest::keyClick(w->table(), Qt::Key_Escape);
    // The pointer turns null when the window is destroyed, which can happen a little after the key
    // press. Merely hiding the window would not pass.
    QTRY_VERIFY(!w);
    QVERIFY(!d->bandWindow());
    QVERIFY(d->isVisible());
    d->activateWindow();
    QVERIFY(BecomesActive(d.get()));
    PressCtrlB(*d);
    w = Bands(*d);
    QVERIFY(w);
    QTest::mouseClick(w->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(!w);
    QCOMPARE(OpenBandWindows(), 0);
    QVERIFY(d->isVisible());
}

void AntennaBandsTest::screenReaderNamesEachCellWithItsColumn() {
    auto d = OpenDialog();
    PressCtrlB(*d);
    CBandWindow* w = Bands(*d);
    QVERIFY(w);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(w->table());
    QVERIFY(table);
    QAccessibleTableInterface* cells = table->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->columnCount(), 14);
    QCOMPARE(cells->rowCount(), 10);
    QAccessibleInterface* cell = cells->cellAt(0, 3);
    QVERIFY(cell);
    // The name begins with the row's band, then gives the column and the value, so a cell makes
    // sense when heard alone. In column 0 the band is the value itself, so "60 m" is not said
    // twice.
    QCOMPARE(cell->text(QAccessible::Name), QString("160 m, Capacitor at low pF: 2980.0"));
    QCOMPARE(cells->cellAt(9, 13)->text(QAccessible::Name), QString("10 m, Too large: no"));
    QCOMPARE(cells->cellAt(2, 0)->text(QAccessible::Name), QString("Band: 60 m"));
    for (int c = 0; c < 14; ++c) {
        // The header carries the full title in its accessible role, apart from the text it
        // displays, so the heading on screen may be worded or broken differently.
        QCOMPARE(w->table()->horizontalHeaderItem(c)->data(Qt::AccessibleTextRole).toString(),
                 QString(kBandColumnTitles[c]));
        QVERIFY(cells->cellAt(1, c)->text(QAccessible::Name).contains(kBandColumnTitles[c]));
    }
}

namespace {

QPalette DarkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    p.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    p.setColor(QPalette::AlternateBase, QColor(0x38, 0x38, 0x38));
    p.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    p.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Mid, QColor(0x50, 0x50, 0x50));
    p.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    // The disabled text differs from the normal text, 0x80 against 0xee, so a row that was not
    // greyed cannot pass for one that was.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    return p;
}

// The chart's background, plot area, band names and axis titles in the
// palette's colours; a greyed row in its disabled text colour.
void CheckColoursOf(CBandWindow* w, const QPalette& p) {
    // A failed QCOMPARE returns from this helper and marks the test as failed, but the calling
    // test goes on. The design must be too large on 10 m, because row 9 is taken as the greyed
    // row.
    QChart* chart = w->chartView()->chart();
    QCOMPARE(chart->backgroundBrush().color(), p.color(QPalette::Window));
    QCOMPARE(chart->plotAreaBackgroundBrush().color(), p.color(QPalette::Base));
    QCOMPARE(chart->legend()->labelColor(), p.color(QPalette::WindowText));
    QCOMPARE(chart->axes(Qt::Horizontal).value(0)->labelsColor(), p.color(QPalette::WindowText));
    int names = 0;
    for (QAbstractSeries* s : chart->series()) {
        auto* xy = qobject_cast<QXYSeries*>(s);
        // Lines and marks without visible labels are skipped; the names on the chart are the
        // labels of the remaining series.
        if (!xy || !xy->pointLabelsVisible()) continue;
        ++names;
        QCOMPARE(xy->pointLabelsColor(), p.color(QPalette::WindowText));
    }
    QCOMPARE(names, 11);  // ten bands and "too large"
    QCOMPARE(w->table()->item(9, 0)->foreground().color(),
             p.color(QPalette::Disabled, QPalette::Text));
}

}  // namespace

void AntennaBandsTest::followsTheDesktopPalette() {
    MessageBoxRecorder boxes;
    const QPalette light = QApplication::palette();
    const QPalette dark = DarkPalette();
    // A dark desktop from the start; the next tests get the light one back.
    QApplication::setPalette(dark);
    // Runs on each way out of the test, also when a QVERIFY returns early. It holds a reference to
    // the light palette, which is declared earlier and so outlives it.
    const auto restore = qScopeGuard([&light] { QApplication::setPalette(light); });
    auto d = OpenDialog();
    // At 40 ft the bands from 30 m to 10 m are too large, which gives CheckColoursOf its greyed
    // row.
    Type(*d, IDC_CIRCUMFERENCE_FT, "40");
    Click(*d, dlg::IDOK);
    PressCtrlB(*d);
    CBandWindow* w = Bands(*d);
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    CheckColoursOf(w, dark);
    // A new palette while the window is open, as when the desktop
    // switches back to light, reaches the chart and the greyed rows.
    QApplication::setPalette(light);
    w->setPalette(light);
    // Still the same window: the colours have to change in place, without closing it and opening
    // another.
    QCOMPARE(Bands(*d), w);
    CheckColoursOf(w, light);
    QCOMPARE(w->designLabel()->text(), QString("40 ft octagon, 0.875 in copper, 100 W"));
}

void AntennaBandsTest::mainDialogStaysAsItWas() {
    MessageBoxRecorder boxes;
    // The baseline is a dialog that never opens the bands window. Its size, Tab order, report and
    // results are what the second dialog is held against.
    auto plain = OpenDialog();
    const QSize size = plain->size();
    const QList<QWidget*> chain = TabChain(*plain);
    const QByteArray report = Report(*plain, m_tmp->filePath("plain.txt"));
    QCOMPARE(report.size(), 559);

    auto d = OpenDialog();
    PressCtrlB(*d);
    QVERIFY(Bands(*d));
    // Square and back to octagon: two passes run with the bands window open, and the design ends
    // where it began, so the report and the results have to match the baseline.
    Click(*d, IDC_SQUARE);
    Click(*d, IDC_OCTAGON);
    QCOMPARE(d->size(), size);
    QCOMPARE(d->dialogTemplate().controls.size(), std::size_t(65));
    // Same controls in the same Tab order, by their place in the template.
    const QList<QWidget*> after = TabChain(*d);
    QCOMPARE(after.size(), chain.size());
    for (qsizetype i = 0; i < chain.size(); ++i) {
        // The two dialogs have different widget objects, so pointers cannot be compared directly.
        // Each stop is turned into its index among the 65 controls, and the indexes have to agree.
        std::size_t a = 0, b = 0;
        for (std::size_t k = 0; k < 65; ++k) {
            if (plain->controlAt(k) == chain[i]) a = k;
            if (d->controlAt(k) == after[i]) b = k;
        }
        QCOMPARE(b, a);
    }
    QCOMPARE(Report(*d, m_tmp->filePath("with-bands.txt")), report);
    QCOMPARE(ShownResults(*d), ShownResults(*plain));
    QVERIFY(boxes.boxes.empty());
}

ANTENNA_GUI_TEST_MAIN(AntennaBandsTest)
#include "antenna_bands_test.moc"
