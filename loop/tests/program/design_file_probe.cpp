// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// Preloaded into the real antenna program started as "antenna
// golden-e.loop" by run_with_probe.sh: once the main dialog is active with
// the file's name in its title, reads the dialog's boxes and results and
// checks them against the golden design the file holds, prints the
// verdict and ends the program as closing it would.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <cstdio>

#include "testing/golden_designs.h"

namespace {

QElapsedTimer g_waited;

void Finish(bool ok, const QString& what) {
    std::printf("probe: %s: %s\n", ok ? "passed" : "FAILED", qPrintable(what));
    std::fflush(stdout);
    QCoreApplication::exit(0);  // leaves the main dialog's modal loop too
}

void Check() {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        const QString text = box->text();
        box->reject();
        return Finish(false, QStringLiteral("a message box: ") + text);
    }
    QWidget* dialog = QApplication::activeWindow();
    const QString title = QStringLiteral("golden-e.loop - Magnetic Loop Antenna Calculator v1.6");
    if (!dialog || dialog->windowTitle().remove(QStringLiteral("[*]")) != title) {
        if (g_waited.elapsed() > 10000)  // a hang guard, not a measure
            return Finish(false, QStringLiteral("no window titled \"%1\"; active: \"%2\"")
                                     .arg(title, dialog ? dialog->windowTitle() : QString()));
        QTimer::singleShot(10, qApp, &Check);
        return;
    }
    if (dialog->isWindowModified()) return Finish(false, QStringLiteral("marked as changed"));
    QStringList boxes;
    for (const QLineEdit* e : dialog->findChildren<QLineEdit*>())
        if (e->isVisible()) boxes << e->text();
    for (const char* typed : {"12", "0.5", "14.2", "50"})
        if (!boxes.contains(QLatin1String(typed)))
            return Finish(false, QStringLiteral("no box reads %1 (%2)")
                                     .arg(QLatin1String(typed), boxes.join(QLatin1Char(' '))));
    QStringList shown;
    for (const QLabel* l : dialog->findChildren<QLabel*>()) shown << l->text();
    const auto& golden = testsupport::Golden("E");
    for (const char* result : golden.results) {
        const QString padded = QStringLiteral("%1").arg(QLatin1String(result), 7);
        if (!shown.contains(padded))
            return Finish(false, QStringLiteral("no result reads \"%1\"").arg(padded));
    }
    Finish(true,
           QStringLiteral("\"%1\" shows the file's design and its twelve results").arg(title));
}

void Start() {
    g_waited.start();
    QTimer::singleShot(0, qApp, &Check);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Start)
