#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The antenna-tools developers
# One run of the real antenna program on a virtual screen: it starts, the
# bands window is opened with Ctrl+B (the module is loaded), and Escape ends
# the program normally, so that LeakSanitizer checks everything it left.
#
#   scripts/sanitizers/bands-window-run.sh ANTENNA_EXECUTABLE
#
# The exit status is the program's (non-zero on any sanitizer report), or 1
# when a step could not be taken.
set -euo pipefail
exe=$1
# shellcheck source=scripts/lib/session.sh
source "$(dirname "$0")/../lib/session.sh"
session_begin
fail() {
  echo "bands-window-run: $*" >&2
  [[ -f "$work/antenna.log" ]] && cat "$work/antenna.log" >&2
  # The program, if it still runs, ends with the run.
  [[ -n "${pid:-}" ]] && kill "$pid" 2>/dev/null || true
  exit 1
}
for tool in Xvfb xdotool; do command -v "$tool" >/dev/null || fail "$tool is not installed"; done

session_screen 1366x768 || fail "Xvfb did not start"
# libxkbcommon-x11 hands strndup a keymap name that is not NUL-terminated;
# strndup stops at the given length, but ASan's strict string check reads on
# to a NUL and reports the system library: off for this one run.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:strict_string_checks=0"

start() {
  "$exe" >"$work/antenna.log" 2>&1 &
  pid=$!
}
start
# Waits until a window of that title is mapped; ends when the program did.
window() {
  for _ in $(seq 600); do
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its window \"$1\" appeared"
    local id
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) || true
    [[ -n "$id" ]] && { echo "$id"; return; }
    sleep 0.1
  done
  fail "no window \"$1\" within a minute"
}
# A program that could not reach the screen checked nothing: what the
# screen looked like is printed, and the program is started once more.
main=$(window '^Magnetic Loop Antenna Calculator') || {
  wait "$pid" 2>/dev/null || true
  session_display_report "$work/antenna.log" || exit 1
  echo "bands-window-run: starting the program once more" >&2
  start
  main=$(window '^Magnetic Loop Antenna Calculator')
}
xdotool windowfocus --sync "$main" key ctrl+b
window '^Across the Bands$' >/dev/null
xdotool windowfocus --sync "$main" key Escape
for _ in $(seq 600); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && { kill "$pid"; fail "the program did not end on Escape"; }
status=0
wait "$pid" || status=$?
if [[ $status -ne 0 ]]; then
  cat "$work/antenna.log" >&2
  echo "bands-window-run: the program ended with status $status" >&2
else
  echo "bands-window-run: opened the bands window and ended cleanly"
fi
exit $status
