#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The antenna-tools developers
"""Exit 0 when every failed test in a ctest JUnit file failed only because
LeakSanitizer's tracer died (its "Tracer caught signal" fatal error), so
that the run may try those tests once more; exit 1 otherwise."""
import sys
import xml.etree.ElementTree as ET

TRACER = "Tracer caught signal"
FATAL = "LeakSanitizer has encountered a fatal error"
# Any report of the sanitizers' own findings keeps the failure.
FINDINGS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer: detected",
            "runtime error:", "SUMMARY:")


def main(path: str) -> int:
    failed = 0
    for case in ET.parse(path).getroot().iter("testcase"):
        if case.get("status") not in ("fail", "failed") and case.find("failure") is None:
            continue
        failed += 1
        out = "".join(e.text or "" for e in case.iter("system-out"))
        if TRACER not in out or FATAL not in out or any(f in out for f in FINDINGS):
            print(f"lsan_tracer_only: {case.get('name')} failed otherwise", file=sys.stderr)
            return 1
        print(f"lsan_tracer_only: {case.get('name')}: LeakSanitizer's tracer died", file=sys.stderr)
    return 0 if failed else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
