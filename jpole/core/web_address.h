// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The rules a web page address must meet to be built into j-pole and opened
// by it. Plain C++ without Qt: the build runs the same rules, compiled into a
// small host program, when it is configured.
#pragma once

#include <string>
#include <string_view>

namespace jpole::app {

// Why `address` cannot serve as the web page address, as a phrase to follow
// "is invalid: "; empty when it can. The address must be an absolute http or
// https address without a trailing "/", with a valid host name, a port from 1
// to 65535 if it has one, only valid percent-encoding, and nothing that a C
// string or an XML file would need escaped.
std::string WebAddressFault(std::string_view address);

}  // namespace jpole::app
