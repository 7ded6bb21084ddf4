#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The antenna-tools developers
# Accessibility stage: starts each program of the main build on a virtual X
# screen (Xvfb) with a private session bus and accessibility bus, and reads
# its windows over AT-SPI as a screen reader does
# (scripts/accessibility/atspi_check.py). Every process it starts is ended
# again, the buses' own helpers included.
# Needs ANTENNA_MAIN_BUILD (the configured and built main build directory).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${ANTENNA_MAIN_BUILD:?ANTENNA_MAIN_BUILD must name the main build directory}
checker="$root/scripts/accessibility/atspi_check.py"
# shellcheck source=scripts/lib/session.sh
source "$root/scripts/lib/session.sh"
fail() { echo "25-accessibility: FAILED: $*" >&2; exit 1; }
for tool in Xvfb dbus-daemon dbus-send "$session_atspi_launcher" /usr/bin/python3; do
  command -v "$tool" >/dev/null || fail "$tool missing: scripts/deps.sh test installs it"
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi missing"

session_begin

session_screen 1280x1024 || fail "Xvfb did not start"
session_bus || fail "the session bus did not start"
export LC_ALL=C.UTF-8
session_atspi

status=0
for program in antenna j-pole; do
  case $program in
    antenna) exe="$build/loop/app/antenna" ;;
    j-pole) exe="$build/jpole/app/j-pole" ;;
  esac
  [[ -x "$exe" ]] || fail "$exe is not built"
  echo "--- $program"
  # A program that could not reach the screen checked nothing: what the
  # screen looked like is printed, and the program is checked once more.
  for attempt in 1 2; do
    session_start "$work/$program.log" "$exe"
    result=0
    timeout 120 /usr/bin/python3 "$checker" "$program" || result=1
    kill -0 "$session_last" 2>/dev/null || { cat "$work/$program.log"; echo "$program ended during the check" >&2; result=1; }
    session_stop_last
    if [[ $result -eq 0 || $attempt -eq 2 ]] || ! session_display_report "$work/$program.log"; then
      break
    fi
    echo "--- $program, once more"
  done
  [[ $result -eq 0 ]] || status=1
done
[[ $status -eq 0 ]] && echo "25-accessibility: passed" || echo "25-accessibility: FAILED" >&2
exit $status
