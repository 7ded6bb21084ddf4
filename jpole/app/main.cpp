// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// j-pole: the J-pole antenna designer.
#include <QApplication>
#include <csignal>

#include "app/program.h"
#include "cli/command_line.h"
#include "forms/forms.h"

int main(int argc, char* argv[]) {
    if (const auto status = antenna_tools::HandleCommandLine(
            argc, argv,
            {"j-pole",
             "J-Pole Designer: works out the dimensions of a J-pole antenna for a frequency."}))
        return *status;
    // A write past the user's file size limit fails with a reason instead of
    // ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("j-pole"));
    QApplication::setFont(jpole::forms::UiFont(8.25));
    jpole::app::Program program(jpole::app::DesktopHooks());
    program.ShowDesigner();
    return QApplication::exec();
}
