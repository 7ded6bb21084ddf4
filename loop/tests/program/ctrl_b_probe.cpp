// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// Preloaded into the real antenna program by run_with_probe.sh: once the
// main dialog is the active window, presses Ctrl+B on it as a user would,
// checks that the "Across the Bands" window opened with the default design's
// table, prints the verdict and ends the program as closing it would. It
// goes through everything a window test links past: the program's own
// main(), band_loader.cpp, the installed factory and the module's link.
#include <QAbstractItemModel>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <iterator>

#include "testing/golden_bands.h"

namespace {

bool g_pressed = false;
QString g_box;  // the text of a message box Ctrl+B brought up

void Finish(bool ok, const QString& what) {
    std::printf("probe: %s: %s\n", ok ? "passed" : "FAILED", qPrintable(what));
    std::fflush(stdout);
    QCoreApplication::exit(0);  // leaves the main dialog's modal loop too
}

// The band (the row's header), then its cells, as the CSV writes them.
QString RowText(const QAbstractItemModel& table, int row) {
    QStringList cells{table.headerData(row, Qt::Vertical).toString()};
    for (int c = 0; c < table.columnCount(); ++c) cells << table.index(row, c).data().toString();
    return cells.join(',');
}

// What is on the screen, for a failure to say.
QString Shown() {
    QStringList windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            windows << QStringLiteral("%1x%2 \"%3\"")
                           .arg(w->width())
                           .arg(w->height())
                           .arg(w->windowTitle());
    return windows.join(QStringLiteral(", "));
}

void CheckBandsWindow() {
    if (!g_box.isEmpty()) return Finish(false, QStringLiteral("a message box: ") + g_box);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->windowTitle() != QLatin1String("Across the Bands")) continue;
        const auto* view = w->findChild<QTableView*>();
        if (!view || !view->model())
            return Finish(false, QStringLiteral("the window has no table"));
        const QAbstractItemModel* table = view->model();
        const int expected = static_cast<int>(std::size(testsupport::kGoldenDefaultBandRows));
        if (table->rowCount() != expected)
            return Finish(false, QStringLiteral("the table has %1 rows").arg(table->rowCount()));
        for (int r = 0; r < expected; ++r)
            if (RowText(*table, r) != QLatin1String(testsupport::kGoldenDefaultBandRows[r]))
                return Finish(false,
                              QStringLiteral("row %1 reads %2").arg(r).arg(RowText(*table, r)));
        return Finish(true,
                      QStringLiteral("\"Across the Bands\" shows the default design's %1 rows")
                          .arg(expected));
    }
    Finish(false, QStringLiteral("no \"Across the Bands\" window; shown: ") + Shown());
}

void PressCtrlB() {
    // Activation arrives through the event queue: wait for the main dialog.
    QWidget* dialog = QApplication::activeWindow();
    if (!dialog) {
        QTimer::singleShot(10, qApp, &PressCtrlB);
        return;
    }
    if (g_pressed) return;
    g_pressed = true;
    // A message box instead of the window runs its own modal loop inside
    // the key press: read it and close it from there.
    QTimer::singleShot(0, qApp, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            g_box = box->text();
            box->reject();
        }
    });
    QTest::keyClick(dialog, Qt::Key_B, Qt::ControlModifier);
    CheckBandsWindow();
}

void Start() { QTimer::singleShot(0, qApp, &PressCtrlB); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Start)
