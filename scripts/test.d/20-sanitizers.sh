#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The antenna-tools developers
# Sanitizer stage: builds everything again with AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer and runs the whole ctest
# suite (core tests, seed replays of the fuzz targets, window tests) in it,
# then runs the real antenna program once with its bands window opened.
# Every finding ends its test with an error; the only suppressions are leaks
# inside system libraries, listed with their reasons in scripts/sanitizers/.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="$root/build/asan"
supp="$root/scripts/sanitizers"
jobs=${ANTENNA_JOBS:-$(nproc)}
started=$SECONDS

# Run on its own, the stage needs what scripts/test.sh would have set.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  chmod 700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

# halt_on_error and abort_on_error: the first report ends the process with
# SIGABRT, which no test can mistake for a pass; the build already uses
# -fno-sanitize-recover=all, so UBSan does the same.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:strict_string_checks=1:print_summary=1"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1:print_summary=1"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug \
      -DANTENNA_SANITIZE=address,undefined -DANTENNA_BUILD_BENCHMARKS=OFF \
      -DANTENNA_WERROR="${ANTENNA_WERROR:-OFF}" >/dev/null
cmake --build "$build" -j"$jobs"
built=$SECONDS

status=0
junit="$build/sanitizer-tests.xml"
ctest --test-dir "$build" --output-on-failure -j"$jobs" --output-junit "$junit" || status=$?
# LeakSanitizer's own tracer now and then dies at a process's exit on a
# busy machine ("Tracer caught signal 11", a known fault of the tool, not
# a leak it found). A test that failed only that way is run once more;
# any other failure stands as it is.
if [[ $status -ne 0 ]]; then
  if python3 "$supp/lsan_tracer_only.py" "$junit"; then
    echo "20-sanitizers: the failed tests above failed only in LeakSanitizer's tracer; running them once more"
    status=0
    ctest --test-dir "$build" --output-on-failure --rerun-failed || status=$?
  fi
fi
# The real program once, with the bands module loaded, to its normal end,
# on X11 (Xvfb; the run sets QT_QPA_PLATFORM=xcb), not offscreen: the
# keyboard and window code a user meets is checked too. For that one run
# strict_string_checks is off: libxkbcommon-x11 hands strndup a keymap name
# that is not NUL-terminated, strndup stops at the length it is given, but
# ASan's strict check reads on to a NUL and aborts inside the system library.
"$supp/bands-window-run.sh" "$build/loop/app/antenna" || status=1
echo "20-sanitizers: build $((built - started)) s, tests $((SECONDS - built)) s"
exit $status
