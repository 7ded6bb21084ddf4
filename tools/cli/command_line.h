// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// What both programs do with their command line before any window exists:
// --help and --version, refusal of anything else, and a clear message where
// no display can be opened.
#pragma once

#include <optional>
#include <string>

namespace antenna_tools {

struct ProgramIdentity {
    const char* name;     // the command, e.g. "antenna"
    const char* summary;  // one sentence for --help
    // A program that opens a file named on its command line: the name
    // --help shows for it ("FILE.loop") and what it is; null for none.
    const char* fileArgument = nullptr;
    const char* fileHelp = nullptr;
};

// Returns the exit status when the program must end before creating its
// application object (0 after --help or --version, 1 when their output
// cannot be written, 2 for an argument it does not take, 1 when no display
// can be opened); nothing when it may go on. An argument echoed in a message
// is cut after 60 characters.
// Qt's own options (-platform, -style, ...) are accepted and left in argv for
// QApplication to consume.
// With program.fileArgument set, one more argument is taken: the file's
// path, given back in `file` as the command line spelled it (local 8-bit).
std::optional<int> HandleCommandLine(int argc, char** argv, const ProgramIdentity& program,
                                     std::string* file = nullptr);

}  // namespace antenna_tools
