#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The antenna-tools developers
# Every tracked file that can hold a comment starts with the SPDX line and
# the copyright line. Exempt: the licence text, pictures, JSON (no
# comments), the README, the fuzzers' seed inputs, which are data, and the
# Debian files whose formats have no comments (debian/copyright covers
# them).
set -euo pipefail
cd "$(dirname "$0")/.."
missing=0
while IFS= read -r f; do
  case $f in
    LICENSE | README.md | *.png | *.json | */fuzz/corpus/*) continue ;;
    debian/changelog | debian/copyright | debian/source/format) continue ;;
  esac
  # AppStream metadata must carry a permissive licence of its own.
  spdx=GPL-3.0-or-later
  [[ $f == *.metainfo.xml ]] && spdx=CC0-1.0
  if ! head -n 5 "$f" | grep -q "SPDX-License-Identifier: $spdx" ||
     ! head -n 5 "$f" | grep -q 'Copyright (C) 2026 The antenna-tools developers'; then
    echo "no SPDX or copyright line at the top: $f"
    missing=$((missing + 1))
  fi
done < <(git ls-files)
[[ $missing -eq 0 ]] || { echo "$missing file(s) without licence header"; exit 1; }
echo "licence headers: every tracked file checked"
