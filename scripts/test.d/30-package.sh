#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The antenna-tools developers
# Package stage: builds the Debian package from the main build, checks its
# desktop entries and AppStream metadata with the freedesktop validators,
# installs it with apt-get and starts each installed program under the
# offscreen platform to see that it comes up and stays up.
# Needs ANTENNA_MAIN_BUILD (the configured and built main build directory).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${ANTENNA_MAIN_BUILD:?ANTENNA_MAIN_BUILD must name the main build directory}
programs=(antenna j-pole)
fail() { echo "30-package: FAILED: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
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

tree="$work/tree"
dpkg-deb -x "$deb" "$tree"
for p in "${programs[@]}"; do
  [[ -x "$tree/usr/bin/$p" ]] || fail "package lacks /usr/bin/$p"
done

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

# Starts a program under offscreen and checks it is still running after
# about two seconds: a start-up crash or an early exit fails the stage.
smoke() {
  local exe=$1 pid
  QT_QPA_PLATFORM=offscreen "$exe" >"$work/smoke.log" 2>&1 &
  pid=$!
  sleep 2
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid" && st=0 || st=$?
    cat "$work/smoke.log"
    fail "$exe ended within 2 s (status $st)"
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$exe: started and ran for 2 s"
}

echo "--- install"
if [[ $(id -u) -ne 0 ]]; then
  echo "30-package: not root, so the package is not installed; starting the programs from the unpacked package instead"
  for p in "${programs[@]}"; do smoke "$tree/usr/bin/$p"; done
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
# Leave the machine as it was found: remove what this stage put there.
if [[ $was_installed == no ]]; then
  apt-get remove -y -q "$name" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get remove $name"; }
  echo "removed $name again"
fi
echo "30-package: passed"
