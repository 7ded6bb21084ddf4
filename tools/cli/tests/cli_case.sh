#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The antenna-tools developers
# Runs one row of cli_cases.tsv with no display of any kind and compares the
# exit status, standard output and standard error with the row.
# Usage: cli_case.sh TABLE CASE VERSION ANTENNA J-POLE
set -uo pipefail
table=$1 case=$2 version=$3
declare -A exe=([antenna]=$4 [j-pole]=$5)

row=$(awk -F'\t' -v c="$case" '$1 == c' "$table")
[[ -n "$row" ]] || { echo "no case $case in $table"; exit 1; }
IFS=$'\t' read -r _ program args envs status want_out want_err <<<"$row"

runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
# Table texts use printf escapes; @VERSION@ and @RUNTIME@ stand for the
# project version and the private runtime folder of this run.
expand() {
  local t
  t=$(printf '%b_' "$1")
  t=${t%_}
  t=${t//@VERSION@/$version}
  printf '%s' "${t//@RUNTIME@/$runtime}"
}

words=()
[[ $args == - ]] || read -r -a words <<<"$args"
extra=()
[[ $envs == - ]] || read -r -a extra <<<"$(expand "$envs")"
# 124: the program is expected to be still running when timeout ends it.
limit=60
[[ $status == 124 ]] && limit=2
env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
    XDG_RUNTIME_DIR="$runtime" "${extra[@]}" \
    timeout "$limit" "${exe[$program]}" "${words[@]}" >"$runtime/out" 2>"$runtime/err"
got=$?

ok=true
[[ $got == "$status" ]] || { echo "exit status $got, expected $status"; ok=false; }
for stream in out err; do
  want=want_$stream
  [[ ${!want} == '*' ]] && continue
  expected=""
  [[ ${!want} == - ]] || expected=$(expand "${!want}"; printf _)
  expected=${expected%_}
  actual=$(cat "$runtime/$stream"; printf _)
  actual=${actual%_}
  if [[ "$actual" != "$expected" ]]; then
    echo "std$stream differs:"
    diff <(printf '%s' "$expected") <(printf '%s' "$actual")
    ok=false
  fi
done
$ok && echo "$case: $program ${words[*]}: status $got, output as expected"
$ok
