#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The antenna-tools developers
# How long a calculation pass takes as the user sees it, with the "Across
# the Bands" window closed and open, under Xvfb.
#
#   bench/bands_pass.sh [BUILD_DIR]      (ROUNDS=N timed passes each, default 41)
#
# The main dialog's shape buttons take the focus (a click on Octagon); each
# round then presses Down or Up in turn, which moves to Circle or back to
# Octagon and so runs a pass that changes the design. bench/passwait times
# from the key press to the last XDamage report on the main dialog and, when
# it is open, the bands window: the whole of the pass, the redraw of both
# windows included. First with the bands window closed, then open beside
# the dialog. No window manager, so no window is moved or decorated between
# the two. The time of one frame at 60 Hz is 16.7 ms.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${ROUNDS:-41}
[[ "$rounds" =~ ^[0-9]+$ && "$rounds" -ge 1 ]] || { echo "ROUNDS must be a positive number" >&2; exit 2; }

"$root/scripts/deps.sh" screen
# shellcheck source=scripts/lib/session.sh
source "$root/scripts/lib/session.sh"
build=$(session_build "${1:-}" bench passwait antenna)
antenna=${ANTENNA:-$build/loop/app/antenna}  # ANTENNA: another build's program to time
passwait="$build/bench/passwait"
for f in "$antenna" "$passwait"; do [[ -x "$f" ]] || { echo "bands_pass.sh: $f not built" >&2; exit 2; }; done

session_begin

session_screen 1920x1080 || { echo "bands_pass.sh: Xvfb did not start" >&2; exit 2; }
export LC_ALL=C.UTF-8
# A session bus of its own, as a desktop has: without one Qt's accessibility
# bridge keeps asking for it.
if command -v dbus-daemon >/dev/null; then
  session_bus || { echo "bands_pass.sh: the session bus did not start" >&2; exit 2; }
fi

session_start "$work/antenna.log" "$antenna"
main=$(session_window "^Magnetic Loop Antenna Calculator")
sleep 0.5
# The Octagon button, in the dialog's own pixels at scale 1.
xdotool mousemove --window "$main" 361 132 click 1
sleep 0.3

machine="$(nproc) cores, $(awk -F': ' '/model name/ {print $2; exit}' /proc/cpuinfo), load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "A pass from the key press to the last drawing, Xvfb 1920x1080x24, no window manager, $rounds passes each"
echo "Machine: $machine"
"$passwait" -n "$rounds" -k Down -k Up "$main" >"$work/closed.txt"
echo "closed: $(tail -n1 "$work/closed.txt")"

xdotool key --window "$main" ctrl+b
bands=$(session_window "^Across the Bands$")
sleep 0.5
xdotool windowfocus --sync "$main"
xdotool mousemove --window "$main" 361 132 click 1
sleep 0.3
"$passwait" -n "$rounds" -k Down -k Up "$main" "$bands" >"$work/open.txt"
# Every pass must have drawn into both windows, or the bands window did not follow.
if awk 'NF == 3 && $3 != 2 { bad = 1 } END { exit !bad }' "$work/open.txt"; then
  echo "bands_pass.sh: a pass did not redraw both windows:" >&2
  cat "$work/open.txt" >&2
  exit 1
fi
echo "open:   $(tail -n1 "$work/open.txt")"
echo "Machine afterwards: load $(cut -d' ' -f1-3 /proc/loadavg)"
