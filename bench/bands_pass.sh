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
build=${1:-}
if [[ -z "$build" ]]; then
  build="$root/build/bench"
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DANTENNA_BUILD_TESTS=OFF -DANTENNA_BUILD_BENCHMARKS=OFF >/dev/null
  cmake --build "$build" -j"$(nproc)" --target passwait antenna >/dev/null
fi
build=$(cd "$build" && pwd)
antenna=${ANTENNA:-$build/loop/app/antenna}  # ANTENNA: another build's program to time
passwait="$build/bench/passwait"
for f in "$antenna" "$passwait"; do [[ -x "$f" ]] || { echo "bands_pass.sh: $f not built" >&2; exit 2; }; done

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.05; done
[[ -s "$work/display" ]] || { echo "bands_pass.sh: Xvfb did not start" >&2; exit 2; }
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
# A session bus of its own, as a desktop has: without one Qt's accessibility
# bridge keeps asking for it.
if command -v dbus-daemon >/dev/null; then
  dbus-daemon --session --fork --print-address=4 --print-pid=5 4>"$work/bus" 5>"$work/bus.pid"
  pids+=("$(cat "$work/bus.pid")")
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
  export DBUS_SESSION_BUS_ADDRESS
fi

window() {  # the id of the visible window titled $1 (a pattern), waiting up to 10 s
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n1) || true
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "bands_pass.sh: no window \"$1\" appeared" >&2
  return 1
}

"$antenna" >"$work/antenna.log" 2>&1 &
pids+=($!)
main=$(window "^Magnetic Loop Antenna Calculator")
sleep 0.5
# The Octagon button, in the dialog's own pixels at scale 1.
xdotool mousemove --window "$main" 361 132 click 1
sleep 0.3

machine="$(nproc) cores, $(awk -F': ' '/model name/ {print $2; exit}' /proc/cpuinfo), load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "A pass from the key press to the last drawing, Xvfb 1920x1080x24, no window manager, $rounds passes each"
echo "Machine: $machine"
echo "closed: $("$passwait" -n "$rounds" -k Down -k Up "$main" | tail -n1)"

xdotool key --window "$main" ctrl+b
bands=$(window "^Across the Bands$")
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
