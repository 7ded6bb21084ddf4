#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The antenna-tools developers
# Package stage: builds the Debian package from the main build, checks its
# documents, runs lintian on it, checks its desktop entries and AppStream
# metadata with the freedesktop validators, installs it with apt-get and
# starts each installed program under the offscreen platform and on a
# headless Wayland compositor to see that it comes up and stays up.
# Needs ANTENNA_MAIN_BUILD (the configured and built main build directory).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${ANTENNA_MAIN_BUILD:?ANTENNA_MAIN_BUILD must name the main build directory}
programs=(antenna j-pole)
fail() { echo "30-package: FAILED: $*" >&2; exit 1; }

work=$(mktemp -d)
weston_pid=
cleanup() {
  if [[ -n $weston_pid ]]; then kill "$weston_pid" 2>/dev/null || true; wait "$weston_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
# apt's unprivileged download user must be able to read the package.
chmod 755 "$work"

echo "--- cpack"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}
chmod 644 "$deb"
name=$(dpkg-deb -f "$deb" Package)
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -f "$deb" Depends | grep -qw fonts-liberation || fail "package does not depend on fonts-liberation"

dpkg-deb -f "$deb" Recommends | grep -qw qt6-wayland || fail "package does not recommend qt6-wayland"

tree="$work/tree"
dpkg-deb -x "$deb" "$tree"
for p in "${programs[@]}"; do
  [[ -x "$tree/usr/bin/$p" ]] || fail "package lacks /usr/bin/$p"
done

echo "--- documents"
doc=usr/share/doc/$name
# Listed once: grep -q ending a pipe early kills dpkg-deb with SIGPIPE,
# which pipefail would report as a missing file.
contents=$(dpkg-deb -c "$deb")
grep -E "/($doc/|usr/share/man/)" <<<"$contents" | sed 's/^.* \.\//\//'
for f in "$doc/copyright" "$doc/changelog.gz" usr/share/man/man1/antenna.1.gz usr/share/man/man1/j-pole.1.gz; do
  grep -q " \./$f\$" <<<"$contents" || fail "package lacks /$f"
done
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$tree/$doc/copyright" ||
  fail "copyright file is not in the machine-readable format"
[[ $(zcat "$tree/$doc/changelog.gz" | dpkg-parsechangelog -l - -S Version) == "$(dpkg-deb -f "$deb" Version)" ]] ||
  fail "changelog's latest version is not the package's"
for p in "${programs[@]}"; do
  out=$(zcat "$tree/usr/share/man/man1/$p.1.gz" | LC_ALL=C.UTF-8 groff -ww -z -man 2>&1) ||
    { echo "$out"; fail "groff on $p.1"; }
  [[ -z "$out" ]] || { echo "$out"; fail "groff warns on $p.1"; }
  echo "man $p: groff -ww clean"
done

echo "--- lintian"
# lintian warns when it runs as root: give it an unprivileged user and a
# copy it can read.
lint=(lintian --fail-on error,warning --display-info)
lintdir="$work/lintian"
mkdir -p "$lintdir/home" "$lintdir/tmp"
cp "$deb" "$lintdir/"
if [[ $(id -u) -eq 0 ]]; then
  chown -R nobody:nogroup "$lintdir"
  lint=(setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$lintdir/home" TMPDIR="$lintdir/tmp" "${lint[@]}")
fi
"${lint[@]}" "$lintdir/$(basename "$deb")" >"$work/lintian.log" 2>&1 && lint_status=0 || lint_status=$?
cat "$work/lintian.log"
[[ $lint_status -eq 0 ]] || fail "lintian (status $lint_status)"
echo "lintian $(basename "$deb"): no error or warning"

echo "--- desktop entries and metadata"
# Each program's id names its desktop entry and its metadata; the desktop
# entry's Exec names a program of the package and its Icon one that the
# package installs or a name of the icon theme.
desktops=("$tree"/usr/share/applications/*.desktop)
metainfos=("$tree"/usr/share/metainfo/*.metainfo.xml)
[[ ${#desktops[@]} -eq ${#programs[@]} ]] || fail "expected ${#programs[@]} desktop entries, found ${#desktops[@]}"
[[ ${#metainfos[@]} -eq ${#programs[@]} ]] || fail "expected ${#programs[@]} metainfo files, found ${#metainfos[@]}"
for d in "${desktops[@]}"; do
  out=$(desktop-file-validate "$d" 2>&1) || { echo "$out"; fail "desktop-file-validate $(basename "$d")"; }
  # Hints and warnings leave its exit status at 0: any word from it fails.
  [[ -z "$out" ]] || { echo "$out"; fail "desktop-file-validate reported on $(basename "$d")"; }
  echo "desktop-file-validate $(basename "$d"): clean"
  id=$(basename "$d" .desktop)
  m="$tree/usr/share/metainfo/$id.metainfo.xml"
  [[ -f "$m" ]] || fail "no metainfo file for $id"
  grep -q "<id>$id</id>" "$m" || fail "$id.metainfo.xml does not carry the id $id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$m" || fail "$id.metainfo.xml does not launch $id.desktop"
  exe=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$d")
  [[ -x "$tree/usr/bin/$exe" ]] || fail "$id.desktop starts $exe, which the package lacks"
  grep -q '^Categories=.*HamRadio;' "$d" || fail "$id.desktop is not in HamRadio"
  icon=$(sed -n 's/^Icon=//p' "$d")
  if [[ "$icon" == "$id" ]]; then
    for s in 16x16 32x32 48x48; do
      [[ -f "$tree/usr/share/icons/hicolor/$s/apps/$id.png" ]] || fail "$id lacks its $s icon"
    done
    [[ -f "$tree/usr/share/icons/hicolor/scalable/apps/$id.svg" ]] || fail "$id lacks its scalable icon"
  fi
done
for m in "${metainfos[@]}"; do
  appstreamcli validate --no-net --strict --pedantic "$m" ||
    fail "appstreamcli validate $(basename "$m")"
done
appstreamcli validate-tree --no-net --strict --pedantic "$tree" || fail "appstreamcli validate-tree"

# Fails the stage unless process pid is still running two seconds on; then
# ends it. log is its output, shown on failure; when says since what.
runs_two_seconds() {
  local exe=$1 pid=$2 log=$3 when=$4 st
  sleep 2
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid" && st=0 || st=$?
    cat "$log"
    fail "$exe ended within 2 s $when (status $st)"
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

# Starts a program under offscreen and checks it is still running after
# about two seconds: a start-up crash or an early exit fails the stage.
smoke() {
  local exe=$1
  QT_QPA_PLATFORM=offscreen "$exe" >"$work/smoke.log" 2>&1 &
  runs_two_seconds "$exe" $! "$work/smoke.log" "of its start"
  echo "$exe: started and ran for 2 s"
}

# Starts a program on the headless Wayland compositor and waits until the
# compositor's scene graph shows a top-level window of that process: the
# window is mapped only when weston has put its view into the shell's layer.
# Then the program must still be running 2 s later.
weston_runtime="$work/wayland"
weston_socket=antenna-tools-test
start_weston() {
  mkdir -p "$weston_runtime"
  chmod 700 "$weston_runtime"
  # --debug allows weston-debug to read the scene graph of this private
  # compositor.
  XDG_RUNTIME_DIR="$weston_runtime" weston --backend=headless-backend.so --socket="$weston_socket" \
    --idle-time=0 --debug >"$work/weston.log" 2>&1 &
  weston_pid=$!
  for _ in $(seq 100); do
    [[ -S "$weston_runtime/$weston_socket" ]] && return 0
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
  done
  cat "$work/weston.log"
  fail "weston did not come up"
}
stop_weston() {
  kill "$weston_pid" 2>/dev/null || true
  wait "$weston_pid" 2>/dev/null || true
  weston_pid=
}
on_wayland() {
  local exe=$1 pid st mapped=""
  XDG_RUNTIME_DIR="$weston_runtime" WAYLAND_DISPLAY="$weston_socket" QT_QPA_PLATFORM=wayland \
    "$exe" >"$work/wayland.log" 2>&1 &
  pid=$!
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    mapped=$(XDG_RUNTIME_DIR="$weston_runtime" WAYLAND_DISPLAY="$weston_socket" weston-debug scene-graph 2>/dev/null |
             grep -m1 "role xdg_toplevel, PID $pid," || true)
    [[ -n $mapped ]] && break
    sleep 0.1
  done
  if [[ -z $mapped ]]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" && st=0 || st=$?
    cat "$work/wayland.log"
    fail "$exe mapped no window on Wayland (status $st)"
  fi
  runs_two_seconds "$exe" "$pid" "$work/wayland.log" "of mapping its window on Wayland"
  echo "$exe on Wayland: mapped$(sed 's/^.*PID [0-9]*,//; s/, 0x[0-9a-f]*)://' <<<"$mapped"), running 2 s later"
}

echo "--- install"
if [[ $(id -u) -ne 0 ]]; then
  echo "30-package: not root, so the package is not installed; starting the programs from the unpacked package instead"
  for p in "${programs[@]}"; do smoke "$tree/usr/bin/$p"; done
  start_weston
  for p in "${programs[@]}"; do on_wayland "$tree/usr/bin/$p"; done
  stop_weston
  echo "30-package: passed (install skipped)"
  exit 0
fi

was_installed=no
dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed" && was_installed=yes
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -q --reinstall "$deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get install $deb"; }
echo "apt-get install $(basename "$deb"): installed $(dpkg-query -W -f='${Package} ${Version}' "$name")"
for p in "${programs[@]}"; do
  exe=$(command -v "$p") || fail "$p is not on PATH after the install"
  [[ "$exe" == /usr/bin/$p ]] || fail "$p resolves to $exe, not the installed /usr/bin/$p"
  smoke "$exe"
done
echo "--- Wayland (weston, headless)"
start_weston
for p in "${programs[@]}"; do on_wayland "/usr/bin/$p"; done
stop_weston
# Leave the machine as it was found: remove what this stage put there.
if [[ $was_installed == no ]]; then
  apt-get remove -y -q "$name" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get remove $name"; }
  echo "removed $name again"
fi
echo "30-package: passed"
