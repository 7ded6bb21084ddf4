#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The antenna-tools developers
# Runs a program from the build tree with a probe library preloaded and
# passes when the program ended normally and the probe said "passed".
# Usage: run_with_probe.sh PROBE PROGRAM [ARGUMENT...]
set -uo pipefail
probe=$1 program=$2
shift 2
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
# A sanitizer build checks that its runtime comes first; the probe does not
# change what it checks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" LD_PRELOAD="$probe" "$program" "$@" >"$runtime/out" 2>&1
status=$?
cat "$runtime/out"
if [[ $status -ne 0 ]]; then
  echo "run_with_probe: $program ended with status $status"
  exit 1
fi
grep -q '^probe: passed: ' "$runtime/out" || { echo "run_with_probe: the probe did not pass"; exit 1; }
