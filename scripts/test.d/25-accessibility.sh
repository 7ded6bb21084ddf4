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
launcher=/usr/libexec/at-spi-bus-launcher
fail() { echo "25-accessibility: FAILED: $*" >&2; exit 1; }
for tool in Xvfb dbus-daemon dbus-send "$launcher" /usr/bin/python3; do
  command -v "$tool" >/dev/null || fail "$tool missing: scripts/deps.sh test installs it"
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi missing"

work=$(mktemp -d)
started=()

# A process and everything below it, children first.
tree() {
  local child
  for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do tree "$child"; done
  echo "$1"
}
# Running, not only waiting to be reaped.
alive() { ps -o stat= -p "$1" 2>/dev/null | grep -qv '^Z'; }
stop() {
  # One at a time, children first, so that each parent is still there to
  # reap its child.
  local pid
  for pid in $(for p in "$@"; do tree "$p"; done); do
    kill "$pid" 2>/dev/null || continue
    for _ in $(seq 50); do alive "$pid" || break; sleep 0.05; done
    kill -9 "$pid" 2>/dev/null || true
  done
  for pid in "$@"; do wait "$pid" 2>/dev/null || true; done
}
# The accessibility registry is started by its bus and detaches from it:
# its bus names its process.
registry_pid() {
  local a11y
  a11y=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
           org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ') || return 0
  [[ -n "$a11y" ]] || return 0
  dbus-send --bus="$a11y" --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetConnectionUnixProcessID string:org.a11y.atspi.Registry 2>/dev/null |
    awk '{print $NF}'
}
cleanup() {
  local registry
  registry=$(registry_pid || true)
  [[ -n "$registry" ]] && stop "$registry"
  # The last started first: programs, then the buses, then the screen.
  local i
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do stop "${started[i]}"; done
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
started+=($!)
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.05; done
[[ -s "$work/display" ]] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"

dbus-daemon --session --nofork --print-address=3 3>"$work/bus" 2>"$work/dbus.log" &
started+=($!)
for _ in $(seq 100); do [[ -s "$work/bus" ]] && break; sleep 0.05; done
[[ -s "$work/bus" ]] || fail "the session bus did not start"
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0

"$launcher" --launch-immediately >"$work/atspi.log" 2>&1 &
started+=($!)

status=0
for program in antenna j-pole; do
  case $program in
    antenna) exe="$build/loop/app/antenna" ;;
    j-pole) exe="$build/jpole/app/j-pole" ;;
  esac
  [[ -x "$exe" ]] || fail "$exe is not built"
  echo "--- $program"
  "$exe" >"$work/$program.log" 2>&1 &
  pid=$!
  started+=($pid)
  timeout 120 /usr/bin/python3 "$checker" "$program" || status=1
  kill -0 "$pid" 2>/dev/null || { cat "$work/$program.log"; echo "$program ended during the check" >&2; status=1; }
  stop "$pid"
  unset 'started[${#started[@]}-1]'
done
[[ $status -eq 0 ]] && echo "25-accessibility: passed" || echo "25-accessibility: FAILED" >&2
exit $status
