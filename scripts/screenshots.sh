#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The antenna-tools developers
# Draws the README's pictures again: starts each program under Xvfb, opens
# each of its windows the way a user would (clicks and keys through
# xdotool) and captures every window into docs/screenshots/.
#
#   scripts/screenshots.sh [BUILD_DIR]
#
# SCREENSHOT_DIR=DIR writes them there instead (the screenshot check).
#
# Installs xvfb, xdotool, imagemagick and x11-utils when missing. There
# is no window manager on the virtual screen, so the pictures show the
# windows' contents without the desktop's title bars.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${SCREENSHOT_DIR:-$root/docs/screenshots}

"$root/scripts/deps.sh" screen
for tool in Xvfb xdotool import xwininfo; do
  command -v "$tool" >/dev/null ||
    { echo "screenshots.sh: $tool missing: apt-get install xvfb xdotool imagemagick x11-utils" >&2; exit 2; }
done

build=${1:-}
if [[ -z "$build" ]]; then
  build="$root/build/screenshots"
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DANTENNA_BUILD_TESTS=OFF -DANTENNA_BUILD_BENCHMARKS=OFF >/dev/null
  cmake --build "$build" -j"$(nproc)" --target antenna j-pole >/dev/null
fi
antenna="$build/loop/app/antenna"
jpole="$build/jpole/app/j-pole"
for f in "$antenna" "$jpole"; do [[ -x "$f" ]] || { echo "screenshots.sh: $f not built" >&2; exit 2; }; done

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.05; done
[[ -s "$work/display" ]] || { echo "screenshots.sh: Xvfb did not start" >&2; exit 2; }
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$out"

# The id of the visible window titled exactly $1, waiting up to 10 s.
window() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -n1) || true
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "screenshots.sh: no window \"$1\" appeared" >&2
  return 1
}

# Captures window $1 into $out/$2.png once its first frames are drawn.
capture() {
  sleep 0.5
  import -window "$1" "$out/$2.png"
  echo "$out/$2.png: $(xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')"
}

# Clicks at a point given in twips of the form in window $1, scaled by the
# window's width in pixels against the form's width in twips ($2).
click_twips() {
  local id=$1 form_width=$2 x=$3 y=$4 width
  width=$(xwininfo -id "$id" | awk '/Width:/ {print $2}')
  xdotool mousemove --window "$id" $((x * width / form_width)) $((y * width / form_width)) click 1
}

# j-pole: the designer with a design for 146.52 MHz, then the multiband
# sample (GO) and the web link window (WEBSITE). Positions are the centres
# of the controls in the forms' layouts, in twips.
"$jpole" >"$work/j-pole.log" 2>&1 &
pids+=($!)
designer=$(window Form1)
click_twips "$designer" 9000 4627 1327       # frequency box
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "146.52"
click_twips "$designer" 9000 6547 1327       # INCHES
capture "$designer" j-pole-designer
click_twips "$designer" 9000 7087 5767       # GO
multiband=$(window MULTIBAND)
capture "$multiband" j-pole-multiband
click_twips "$multiband" 7860 5707 4687      # WEBSITE
capture "$(window "Web Page Link")" j-pole-web-link

# antenna: the main dialog with its default design, the help dialog (F1,
# as the Help button) and the about box from the window menu, which the
# dialog also opens on a right click.
"$antenna" >"$work/antenna.log" 2>&1 &
pids+=($!)
main=$(window "Magnetic Loop Antenna Calculator.*")
capture "$main" antenna-main
xdotool windowfocus --sync "$main" key F1
helpdlg=$(window "Magnetic Loop Antenna Help")
capture "$helpdlg" antenna-help
xdotool windowfocus --sync "$helpdlg" key Escape
sleep 0.3
xdotool mousemove --window "$main" 20 20 click 3
sleep 0.3
xdotool key Up Return                        # About is the menu's last item
capture "$(window "About antenna")" antenna-about
xdotool key Escape                           # closes the about box
sleep 0.3
# The bands window of the default design, opened with Ctrl+B.
xdotool windowfocus --sync "$main" key ctrl+b
capture "$(window "Across the Bands")" antenna-bands
