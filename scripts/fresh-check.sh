#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The antenna-tools developers
# What a newcomer gets: a throwaway Debian 12 made with mmdebstrap (only git
# and sudo added to apt's minimal system), a clone of this repository's
# HEAD, and the README's two commands, run.sh and test.sh, run exactly as
# written: once as root with the clone in /root on many cores, once as an
# ordinary user with sudo rights on 2 cores, each in a system of its own,
# with /tmp on tmpfs (or on disk) and the login shell's default PATH.
# Reports each command's time, and the packages and disk they added.
# Needs root and mmdebstrap (apt-get install mmdebstrap); not part of CI.
#
# Usage: scripts/fresh-check.sh [root|user|package]...   (default: all
#        three, one after the other)
# package: the packager's view, a source package built from the tarball of
# scripts/release.sh as a user in a buildd system (see check_package).
# Environment: FRESH_MANY_CPUS  CPUs of the many-core run (taskset list,
#                               default: the first 8, or all if fewer)
#              FRESH_TWO_CPUS   CPUs of the 2-core run (default: the first two)
#              FRESH_MIRROR     mmdebstrap's mirror argument (default: this
#                               machine's apt sources for Debian)
#              FRESH_WORK       folder for the systems (default: /var/tmp)
#              FRESH_LOGS       folder for the commands' logs (default: in
#                               FRESH_WORK, removed with it)
#              FRESH_TMP=disk   /tmp on the system's disk instead of tmpfs
#              FRESH_KEEP=1     keep the systems afterwards
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=("$@")
[[ ${#runs[@]} -gt 0 ]] || runs=(root user package)
for r in "${runs[@]}"; do
  [[ $r == root || $r == user || $r == package ]] || { echo "usage: $0 [root|user|package]..." >&2; exit 2; }
done
if [[ $(id -u) -ne 0 ]]; then
  echo "fresh-check: needs root (mmdebstrap, chroot, mounts); nothing done" >&2
  exit 2
fi
if ! command -v mmdebstrap >/dev/null; then
  echo "fresh-check: needs mmdebstrap: apt-get install mmdebstrap" >&2
  exit 2
fi

cpus=$(nproc)
many=${FRESH_MANY_CPUS:-0-$(((cpus < 8 ? cpus : 8) - 1))}
two=${FRESH_TWO_CPUS:-0,1}
mirror=${FRESH_MIRROR:-}
if [[ -z $mirror ]]; then
  for f in /etc/apt/sources.list.d/debian.sources /etc/apt/sources.list; do
    [[ -f $f ]] && { mirror=$f; break; }
  done
fi
[[ -n $mirror ]] || mirror=http://deb.debian.org/debian

work=$(mktemp -d "${FRESH_WORK:-/var/tmp}/fresh-check.XXXXXX")
logs=${FRESH_LOGS:-$work}
mkdir -p "$logs"
mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
  if [[ ${FRESH_KEEP:-} == 1 ]]; then echo "fresh-check: kept $work"; else rm -rf --one-file-system "$work"; fi
}
trap cleanup EXIT
say() { echo "fresh-check: $*"; }

# The repository as committed: a newcomer clones it.
head=$(git -C "$root" rev-parse HEAD)
say "commit $(git -C "$root" log -1 --format='%h %s' HEAD)"
[[ -z $(git -C "$root" status --porcelain) ]] || say "note: the working tree has uncommitted changes; they are not checked"

# The base systems, each made once: apt's minimal one with git and sudo for
# the newcomer, buildd's (essential and build-essential) for the packager.
base() { # variant: prints the tarball's path
  local variant=$1 tar="$work/base-$1.tar" include=git,sudo,ca-certificates t0=$SECONDS
  [[ $variant == buildd ]] && include=
  if [[ ! -f $tar ]]; then
    say "mmdebstrap bookworm (variant $variant${include:+, with $include}) from $mirror" >&2
    mmdebstrap --variant="$variant" ${include:+--include="$include"} --quiet bookworm "$tar" "$mirror" </dev/null
    say "base system: $((SECONDS - t0)) s" >&2
  fi
  echo "$tar"
}

mount_in() { # type-or-bind source target [options]
  local kind=$1 src=$2 dst=$3 opts=${4:-}
  mkdir -p "$dst"
  if [[ $kind == bind ]]; then mount --rbind "$src" "$dst"; mount --make-rslave "$dst"
  else mount -t "$kind" ${opts:+-o "$opts"} "$src" "$dst"; fi
  mounted+=("$dst")
}

# Counts what the commands added: packages, the size of /usr and of the
# downloaded archives.
footprint() {
  local sys=$1
  printf '%s packages, /usr %s, downloaded .debs %s' \
    "$(packages "$sys")" \
    "$(du -sh "$sys/usr" | cut -f1)" \
    "$(du -sh "$sys/var/cache/apt/archives" | cut -f1)"
}

# The first process below pid (at any depth) whose name is name.
descendant() {
  local child
  for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do
    if [[ $(ps -o comm= -p "$child" 2>/dev/null) == "$2" ]]; then echo "$child"; return; fi
    descendant "$child" "$2"
  done
}

# A system of its own in folder sys from the base of variant.
new_system() { # sys variant
  local sys=$1 tar
  tar=$(base "$2")
  mkdir -p "$sys"
  tar -C "$sys" -xf "$tar"
  cp /etc/resolv.conf "$sys/etc/resolv.conf"
  mount_in proc proc "$sys/proc"
  mount_in bind /sys "$sys/sys"
  mount_in bind /dev "$sys/dev"
  [[ ${FRESH_TMP:-tmpfs} == disk ]] || mount_in tmpfs tmpfs "$sys/tmp" mode=1777
  mount_in tmpfs tmpfs "$sys/dev/shm" mode=1777
}
packages() { chroot "$1" dpkg-query -W -f='${db:Status-Abbrev}\n' | grep -c '^ii'; }

status=0
check() { # root|user
  local who=$1 sys="$work/$1" cpuset home user clone login st t0 results=()
  new_system "$sys" apt
  if [[ $who == root ]]; then
    cpuset=$many user=root home=/root
    # From inside the clone in /root, which nobody (lintian's user) cannot enter.
    login="cd /root/antenna-tools"
    run_cmd="scripts/run.sh antenna"
    test_cmd="scripts/test.sh"
  else
    cpuset=$two user=newcomer home=/home/newcomer
    chroot "$sys" useradd --create-home --shell /bin/bash --groups sudo "$user"
    # A sudo user with a password would be asked for it once; there is no
    # one here to type it.
    echo "$user ALL=(ALL:ALL) NOPASSWD: ALL" >"$sys/etc/sudoers.d/newcomer"
    chmod 440 "$sys/etc/sudoers.d/newcomer"
    # From the home folder, not the clone.
    login="cd"
    run_cmd="antenna-tools/scripts/run.sh antenna"
    test_cmd="antenna-tools/scripts/test.sh"
  fi
  clone="$sys$home/antenna-tools"
  git clone --quiet --no-hardlinks "$root" "$clone"
  git -C "$clone" checkout --quiet "$head"
  chroot "$sys" chown -R "$user:" "$home/antenna-tools"
  say "[$who] $(packages "$sys") packages before, /usr $(du -sh "$sys/usr" | cut -f1); /tmp: $(findmnt -no FSTYPE -T "$sys/tmp"); CPUs $cpuset ($(taskset -c "$cpuset" nproc) for nproc)"
  # A login shell: the PATH and the environment Debian gives that user.
  in_system() {
    taskset -c "$cpuset" chroot "$sys" /usr/bin/env -i TERM=dumb su -l "$user" -c "$login && $1" </dev/null
  }
  say "[$who] PATH: $(in_system 'echo $PATH')"
  # run.sh ends by starting the program; with no display here it starts
  # offscreen. Built and started counts once the program has run 5 s.
  t0=$SECONDS
  in_system "QT_QPA_PLATFORM=offscreen $run_cmd" >"$logs/$who-run.log" 2>&1 &
  local pid=$! prog="" t_run
  while kill -0 "$pid" 2>/dev/null; do
    prog=$(descendant "$pid" antenna)
    [[ -n $prog ]] && break
    sleep 0.5
  done
  t_run=$((SECONDS - t0))
  if [[ -n $prog ]] && sleep 5 && kill -0 "$prog" 2>/dev/null; then
    results+=("run.sh: passed, the program started after $t_run s and was running 5 s later")
    kill "$prog"
    wait "$pid" || true
  else
    wait "$pid" && st=0 || st=$?
    results+=("run.sh: FAILED (status $st) after $t_run s"); status=1
    tail -n 30 "$logs/$who-run.log"
  fi
  say "[$who] after run.sh: $(footprint "$sys")"
  t0=$SECONDS
  in_system "$test_cmd" >"$logs/$who-test.log" 2>&1 && st=0 || st=$?
  local t_test=$((SECONDS - t0))
  grep -E '^=== |^[0-9a-z-]+: (passed|FAILED)|tests passed|tests failed|\*\*\*Failed|\(Failed\)|^[0-9]+-[a-z-]+: build' "$logs/$who-test.log" | tail -n 40 | sed "s/^/  [$who] /"
  if [[ $st -eq 0 ]]; then
    results+=("test.sh: passed, $((t_test / 60)) min $((t_test % 60)) s")
  else
    results+=("test.sh: FAILED (status $st) after $((t_test / 60)) min $((t_test % 60)) s"); status=1
    tail -n 40 "$logs/$who-test.log"
  fi
  say "[$who] after test.sh: $(footprint "$sys")"
  local r
  for r in "${results[@]}"; do say "[$who] $r"; done
}

# The packager's run: the upstream tarball that scripts/release.sh makes
# from a tag (a throwaway one in a scratch clone), unpacked with debian/ of
# the tag in a pristine buildd system with only the Build-Depends added, and
# built there by an ordinary user; then lintian on the .changes, uscan, the
# autopkgtest, and deps.sh for a user whom sudo would refuse.
check_package() {
  local sys="$work/package" upstream="$work/upstream" version t0 st=0 cpuset=$many
  new_system "$sys" buildd
  git clone --quiet --no-hardlinks "$root" "$upstream"
  git -C "$upstream" checkout --quiet "$head"
  version=$(sed -n 's/^## \([0-9][0-9.]*\) .*/\1/p' "$upstream/NEWS.md" | head -n 1)
  [[ -n $(git -C "$upstream" tag --points-at HEAD "v$version") ]] ||
    git -C "$upstream" tag -a "v$version" -m "antenna-tools $version (throwaway tag)"
  mkdir -p "$work/release"
  RELEASE_OUT="$work/release" bash "$upstream/scripts/release.sh" "$version" | sed -n 1,2p | sed 's/^/  [package] /'
  chroot "$sys" useradd --create-home --shell /bin/bash packager
  chroot "$sys" useradd --create-home --shell /bin/bash plain
  local home="$sys/home/packager" src="antenna-tools-$version"
  cp "$work/release/antenna-tools_$version.orig.tar.xz" "$home/"
  git -C "$upstream" archive --format=tar "v$version" debian >"$home/debian.tar"
  git clone --quiet --no-hardlinks "$upstream" "$home/upstream.git"
  git clone --quiet --no-hardlinks "$upstream" "$sys/home/plain/antenna-tools"
  chroot "$sys" chown -R packager: /home/packager
  chroot "$sys" chown -R plain: /home/plain
  as() { # user command
    if [[ $1 == root ]]; then
      taskset -c "$cpuset" chroot "$sys" /usr/bin/env -i TERM=dumb HOME=/root DEBIAN_FRONTEND=noninteractive \
        PATH=/usr/sbin:/usr/bin:/sbin:/bin sh -c "$2" </dev/null
    else
      taskset -c "$cpuset" chroot "$sys" /usr/bin/env -i TERM=dumb su -l "$1" -c "$2" </dev/null
    fi
  }
  as packager "tar -xf antenna-tools_$version.orig.tar.xz && tar -xf debian.tar -C $src"
  say "[package] $(packages "$sys") packages in the buildd system; /tmp: $(findmnt -no FSTYPE -T "$sys/tmp"); CPUs $cpuset"
  t0=$SECONDS
  as root "apt-get update -qq && apt-get build-dep -y -qq /home/packager/$src" >"$logs/package-build-dep.log" 2>&1 ||
    { tail -n 20 "$logs/package-build-dep.log"; say "[package] apt-get build-dep FAILED"; status=1; return; }
  say "[package] apt-get build-dep: $((SECONDS - t0)) s, $(packages "$sys") packages now"
  t0=$SECONDS
  as packager "cd $src && dpkg-buildpackage -us -uc" >"$logs/package-dpkg-buildpackage.log" 2>&1 || st=$?
  grep -E "^dpkg-source: info: building|tests passed|tests failed|\(Failed\)$" "$logs/package-dpkg-buildpackage.log" | sed 's/^/  [package] /'
  if [[ $st -ne 0 ]]; then
    tail -n 15 "$logs/package-dpkg-buildpackage.log"
    say "[package] dpkg-buildpackage -us -uc as packager: FAILED (status $st) after $((SECONDS - t0)) s"
    status=1
    return
  fi
  say "[package] dpkg-buildpackage -us -uc as packager: passed, $((SECONDS - t0)) s"
  (cd "$home" && ls antenna-tools_* | sed 's/^/  [package] /')
  as root "apt-get install -y -qq --no-install-recommends lintian devscripts git ca-certificates autopkgtest" \
    >"$logs/package-tools.log" 2>&1 || { tail -n 20 "$logs/package-tools.log"; status=1; return; }
  local changes="antenna-tools_${version}-1_$(chroot "$sys" dpkg --print-architecture).changes"
  say "[package] lintian $(chroot "$sys" dpkg-query -W -f='${Version}' lintian) --pedantic --fail-on error,warning $changes:"
  as packager "lintian --pedantic --fail-on error,warning --display-info $changes" && st=0 || st=$?
  if [[ $st -eq 0 ]]; then say "[package] lintian: clean"; else say "[package] lintian: FAILED (status $st)"; status=1; fi
  say "[package] uscan --report with debian/watch as it is:"
  as packager "cd $src && uscan --report 2>&1" | sed 's/^/  [package] /' || true
  say "[package] uscan --report with the watch's address replaced by the scratch clone:"
  as packager "cd $src && sed 's|https://[^ ]*[.]git|file:///home/packager/upstream.git|' debian/watch >../watch &&
    uscan --report --watchfile ../watch --package antenna-tools --upstream-version 0 2>&1" | sed 's/^/  [package] /' || true
  t0=$SECONDS
  as root "cd /home/packager && autopkgtest ${changes%.changes}.deb $src/ -- null" >"$logs/package-autopkgtest.log" 2>&1 && st=0 || st=$?
  grep -E "^[a-z-]+ +(PASS|FAIL|SKIP)|: [0-9]+ failed$|^FAILED" "$logs/package-autopkgtest.log" | sort -u | sed 's/^/  [package] /'
  if [[ $st -eq 0 ]]; then say "[package] autopkgtest (null runner, in this system): passed, $((SECONDS - t0)) s"
  else say "[package] autopkgtest: FAILED (status $st)"; status=1; fi
  say "[package] deps.sh as a user, sudo not installed:"
  as plain "antenna-tools/scripts/deps.sh test; echo \"deps.sh: status \$?\"" 2>&1 | sed 's/^/  [package] /'
  as root "apt-get install -y -qq sudo" >/dev/null 2>&1
  say "[package] deps.sh as a user, sudo installed, the user not in the sudo group:"
  as plain "antenna-tools/scripts/deps.sh test; echo \"deps.sh: status \$?\"" 2>&1 | sed 's/^/  [package] /'
}

for r in "${runs[@]}"; do
  if [[ $r == package ]]; then check_package; else check "$r"; fi
done
[[ $status -eq 0 ]] && say "all runs passed" || say "some runs FAILED"
exit $status
