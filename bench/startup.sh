#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The antenna-tools developers
# Start-up time and peak memory of antenna and j-pole against the bare Qt
# Widgets floor window, under Xvfb.
#
#   bench/startup.sh [BUILD_DIR]
#     RUNS=N     timed rounds (default 31)
#     CORES=L    the two cores to run on (taskset list; default auto: the two idlest; none: not pinned)
#
# Each run starts the program through bench/mapwait, which times from just
# before the fork until the X server reports the first top-level window
# mapped, and until the first drawing into it (the first XDamage report on
# that window: the first frame a user sees), then ends the program. The
# program runs under /usr/bin/time -v for its peak resident set size. The
# programs take turns within each round, so a slow spell of the machine
# hits all of them alike; two untimed rounds first warm the caches.
#
# Limits checked: each program's time to the map and peak memory within
# 1.15 times those of the floor that shows text (floor+text): a window that
# draws no text pays nothing for fontconfig and the font database, which
# every window with a caption pays. The comparison is paired: each round
# gives the program's ratio to floor+text of that same round, and the
# verdict rests on the median of those ratios with a bootstrap 95 %
# interval (bench/ratio_interval.py). A program misses a limit only when
# the whole interval is above it; an interval that spans the line is
# reported as undecided, not as a failure, since more rounds are what it
# needs. The medians of the times, the ratios of the medians to the bare
# floor and those of the first frame (not a limit) are printed too. Exit
# status 1 when a program misses a limit, 2 when something could not be
# run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${RUNS:-31}
limit=1.15
[[ "$runs" =~ ^[0-9]+$ && "$runs" -ge 1 ]] || { echo "RUNS must be a positive number" >&2; exit 2; }

"$root/scripts/deps.sh" screen
for tool in Xvfb /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "startup.sh: $tool missing (scripts/deps.sh test installs it)" >&2; exit 2; }
done

# shellcheck source=scripts/lib/session.sh
source "$root/scripts/lib/session.sh"
# shellcheck source=bench/bench_lib.sh
source "$root/bench/bench_lib.sh"
if [[ -z "${BENCH_PINNED:-}" ]]; then
  build=$(bench_build "${1:-}" qt_floor qt_floor_text mapwait antenna j-pole)
  bench_pin "$build"
fi
build=$(cd "${1:?}" && pwd)
python=/usr/bin/python3
[[ -x $python ]] || { echo "startup.sh: $python missing" >&2; exit 2; }

names=(floor floor+text antenna j-pole)
declare -A bin=(
  [floor]="$build/bench/qt_floor"
  [floor+text]="$build/bench/qt_floor_text"
  [antenna]="$build/loop/app/antenna"
  [j-pole]="$build/jpole/app/j-pole"
)
for n in "${names[@]}" mapwait; do
  f=${bin[$n]:-$build/bench/mapwait}
  [[ -x "$f" ]] || { echo "startup.sh: $f not built" >&2; exit 2; }
done
mapwait="$build/bench/mapwait"

session_begin

# A display of our own, on whatever number is free.
session_screen 1280x1024 || { echo "startup.sh: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 2; }
# A session bus of its own, as a desktop has: without one every start waits
# on Qt's accessibility bridge asking dbus-launch for one.
if command -v dbus-daemon >/dev/null; then
  session_bus || { echo "startup.sh: the session bus did not start" >&2; exit 2; }
fi

# One start: appends "map_ms frame_ms kb" to $work/<name>.txt when timed.
run_once() {
  local name=$1 timed=$2 ms kb
  if ! ms=$("$mapwait" -l 250 -- /usr/bin/time -v -o "$work/time.txt" "${bin[$name]}" 2>"$work/err.txt"); then
    echo "startup.sh: $name did not map and draw a window:" >&2
    cat "$work/err.txt" >&2
    exit 2
  fi
  kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
  [[ $timed == 1 ]] && echo "$ms $kb" >>"$work/$name.txt"
  return 0
}

for _ in 1 2; do for n in "${names[@]}"; do run_once "$n" 0; done; done
for ((r = 0; r < runs; r++)); do
  # Rotate the order each round so no program always follows the same one.
  for ((k = 0; k < ${#names[@]}; k++)); do
    run_once "${names[$(((k + r) % ${#names[@]}))]}" 1
  done
done

# Median and quartiles by linear interpolation between order statistics.
stats() {  # column file -> "median q1 q3 min max"
  sort -g -k"$1","$1" "$2" | awk -v c="$1" '
    { v[NR] = $c }
    function q(p,   h, lo) { h = (NR - 1) * p + 1; lo = int(h); return v[lo] + (h - lo) * (v[lo + (lo < NR)] - v[lo]) }
    END { printf "%.6g %.6g %.6g %.6g %.6g\n", q(0.5), q(0.25), q(0.75), v[1], v[NR] }'
}

cpu=$(awk -F': ' '/model name/ {print $2; exit}' /proc/cpuinfo)
qt=$(dpkg-query -W -f='${Version}' libqt6widgets6 2>/dev/null || echo unknown)
echo "Start-up to first window mapped and to its first frame, Xvfb 1280x1024x24, no window manager, $runs runs each"
echo "Machine: $(nproc --all) cores, $cpu; Qt $qt; $(bench_where); load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Build: $build ($(awk -F= '/^CMAKE_BUILD_TYPE:/ {print $2}' "$build/CMakeCache.txt" 2>/dev/null || echo unknown))"
printf '%-11s %9s %7s %7s %9s %7s %7s  %10s %10s  %6s %6s %6s  %6s %6s %6s\n' \
  program "map ms" "q1" "q3" "frame ms" "q1" "q3" "peak KB" "max KB" \
  "map x" "frm x" "mem x" "map xt" "frm xt" "mem xt"
declare -A tmed fmed kmed trow kmax
for n in "${names[@]}"; do
  read -r tmed[$n] tq1 tq3 _ _ < <(stats 1 "$work/$n.txt")
  read -r fmed[$n] fq1 fq3 _ _ < <(stats 2 "$work/$n.txt")
  read -r kmed[$n] _ _ _ kmax[$n] < <(stats 3 "$work/$n.txt")
  trow[$n]="$tq1 $tq3 $fq1 $fq3"
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
for n in "${names[@]}"; do
  read -r tq1 tq3 fq1 fq3 <<<"${trow[$n]}"
  printf '%-11s %9.1f %7.1f %7.1f %9.1f %7.1f %7.1f  %10.0f %10.0f  %6s %6s %6s  %6s %6s %6s\n' \
    "$n" "${tmed[$n]}" "$tq1" "$tq3" "${fmed[$n]}" "$fq1" "$fq3" "${kmed[$n]}" "${kmax[$n]}" \
    "$(ratio "${tmed[$n]}" "${tmed[floor]}")" "$(ratio "${fmed[$n]}" "${fmed[floor]}")" \
    "$(ratio "${kmed[$n]}" "${kmed[floor]}")" \
    "$(ratio "${tmed[$n]}" "${tmed[floor+text]}")" "$(ratio "${fmed[$n]}" "${fmed[floor+text]}")" \
    "$(ratio "${kmed[$n]}" "${kmed[floor+text]}")"
done
echo "map: to the MapNotify of the first top-level window; frame: to the first XDamage report on it"
echo "peak KB: median over the runs of the peak resident set size (/usr/bin/time -v)"
echo "x: ratio to the bare floor; xt: ratio to floor+text, the floor the limits apply to"

echo
echo "Paired: the median of the per-round ratios to floor+text, with its bootstrap 95 % interval"
status=0
for n in antenna j-pole; do
  for what in time mem; do
    if [[ $what == time ]]; then col=1; else col=3; fi
    read -r med low high verdict < <("$python" "$root/bench/ratio_interval.py" "$col" \
      "$work/$n.txt" "$work/floor+text.txt" "$limit")
    case $verdict in
      within) said="within ${limit}x floor+text" ;;
      OVER) said="OVER ${limit}x floor+text (the whole interval above the line)"; status=1 ;;
      *) said="undecided: the interval spans ${limit}x (more rounds would tell); not a failure" ;;
    esac
    printf '%-7s %-4s %5sx, 95 %% interval [%s, %s]: %s\n' "$n" "$what" "$med" "$low" "$high" "$said"
  done
  read -r med low high < <("$python" "$root/bench/ratio_interval.py" 2 "$work/$n.txt" "$work/floor+text.txt")
  printf '%-7s %-4s %5sx, 95 %% interval [%s, %s] (first frame, not a limit)\n' "$n" frame "$med" "$low" "$high"
done
exit $status
