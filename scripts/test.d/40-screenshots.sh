#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The antenna-tools developers
# Screenshot stage: draws the manual's pictures again with
# scripts/screenshots.sh from the main build and fails when one of them
# no longer matches the committed picture pixel for pixel, so that the
# manual never shows a window as it no longer is. The pictures depend on
# the fonts (fonts-liberation, fonts-dejavu-core from scripts/deps.sh) and
# on Xvfb's rendering; on Debian 12 with those packages they come out the
# same on every run.
# Needs ANTENNA_MAIN_BUILD (the configured and built main build directory).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${ANTENNA_MAIN_BUILD:?ANTENNA_MAIN_BUILD must name the main build directory}
fail() { echo "40-screenshots: FAILED: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
SCREENSHOT_DIR="$work/shots" bash "$root/scripts/screenshots.sh" "$build" >"$work/log" 2>&1 ||
  { cat "$work/log"; fail "scripts/screenshots.sh"; }

stale=()
committed=$(cd "$root/docs/screenshots" && ls -- *.png)
drawn=$(cd "$work/shots" && ls -- *.png)
[[ "$committed" == "$drawn" ]] ||
  fail "docs/screenshots holds $(tr '\n' ' ' <<<"$committed")but scripts/screenshots.sh draws $(tr '\n' ' ' <<<"$drawn")"
for f in $committed; do
  # compare prints the number of differing pixels; geometry differences
  # make it fail outright.
  differ=$(compare -metric AE "$root/docs/screenshots/$f" "$work/shots/$f" null: 2>&1) || true
  echo "$f: $differ pixels differ"
  [[ $differ == 0 ]] || stale+=("$f")
done
[[ ${#stale[@]} -eq 0 ]] ||
  fail "stale pictures: ${stale[*]}; run scripts/screenshots.sh and commit docs/screenshots"
echo "40-screenshots: passed"
