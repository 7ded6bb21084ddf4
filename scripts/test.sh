#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The antenna-tools developers
# Builds everything and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" test

# Formatting first: it takes a second and names the file.
bash "$root/scripts/check-format.sh"

jobs=${ANTENNA_JOBS:-$(nproc)}
werror=OFF
[[ "${CI:-}" == true ]] && werror=ON
export ANTENNA_WERROR=$werror ANTENNA_JOBS=$jobs

export QT_QPA_PLATFORM=offscreen
XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

build="$root/build/test"
export ANTENNA_MAIN_BUILD=$build
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DANTENNA_WERROR=$werror
cmake --build "$build" -j"$jobs"

# Further stages (sanitizer build, package check, ...) may use the main build.
for stage in "$root"/scripts/test.d/*.sh; do
  [[ -e "$stage" ]] || continue
  echo "=== $(basename "$stage")"
  bash "$stage"
done

# Test names are what a failure is known by: words, never a case's raw bytes
# (GoogleTest prints a parameter it cannot print as "N-byte object <...>").
names=$(ctest --test-dir "$build" -N)
if grep -n 'byte object' <<<"$names"; then
  echo "test names above carry raw bytes: give the case a PrintTo and a name" >&2
  exit 1
fi

# The main suite last, so that ctest's summary closes the run.
ctest --test-dir "$build" --output-on-failure -j"$jobs"
