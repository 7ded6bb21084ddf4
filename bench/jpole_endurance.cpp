// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// jpole_endurance [CYCLES]: opens and closes j-pole's sample window (GO) and
// link window (WEBSITE) CYCLES times (default 10000), as a user would, and
// prints the resident set size after 100, 1000, 5000 and 10000 cycles, and
// at the end after emptying Qt's pixmap cache and trimming the heap. Runs on
// any platform; QT_QPA_PLATFORM=offscreen when there is no display.
#include <malloc.h>

#include <QApplication>
#include <QPixmapCache>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/program.h"
#include "forms/forms.h"

namespace {

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// Delivers what the last step posted: showing and painting, closing and the
// deferred deletion of a closed window.
void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

void Click(QWidget* window, const char* name) {
    auto* button = window->findChild<QPushButton*>(QString::fromLatin1(name));
    if (button == nullptr) {
        std::fprintf(stderr, "no button %s in %s\n", name, qPrintable(window->objectName()));
        std::exit(2);
    }
    button->click();
}

// The offscreen platform says at every raise() that it cannot; that is not news here.
void Quiet(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (text.startsWith(QLatin1String("This plugin does not support"))) return;
    std::fprintf(stderr, "%s\n", qPrintable(text));
    if (type == QtFatalMsg) std::abort();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const long cycles = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10000;
    qInstallMessageHandler(Quiet);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("j-pole"));
    QApplication::setFont(jpole::forms::UiFont(8.25));
    jpole::app::Program program(jpole::app::PlatformHooks{
        .showMessage =
            [](QWidget*, const QString&, const QString& text) {
                std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
            },
        .openUrl = [](const QUrl&) { return true; },
        .quit = [] {},
    });
    program.ShowDesigner();
    Settle();
    std::printf("cycles  RSS kB\n%6d  %ld\n", 0, ResidentKiB());
    for (long cycle = 1; cycle <= cycles; ++cycle) {
        Click(program.designer(), "Command2");  // GO
        Settle();
        Click(program.multiband(), "Command3");  // WEBSITE
        Settle();
        program.webLink()->close();
        Settle();
        program.multiband()->close();
        Settle();
        if (program.multiband() != nullptr || program.webLink() != nullptr) {
            std::fprintf(stderr, "a closed window was not deleted\n");
            return 2;
        }
        if (cycle == 100 || cycle == 1000 || cycle == 5000 || cycle % 10000 == 0) {
            std::printf("%6ld  %ld\n", cycle, ResidentKiB());
            std::fflush(stdout);
        }
    }
    QPixmapCache::clear();
    malloc_trim(0);
    std::printf("pixmap cache emptied, heap trimmed: %ld\n", ResidentKiB());
    return 0;
}
