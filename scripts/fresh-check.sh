#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The antenna-tools developers
# What a newcomer gets: a throwaway Debian 12 made with mmdebstrap (only git
# and sudo added to apt's minimal system), a clone of this repository's
# HEAD, and the README's two commands, run.sh and test.sh, run exactly as
# written: once as root with the clone in /root on many cores, once as an
# ordinary user with sudo rights on 2 cores, each in a system of its own,
# with /tmp on tmpfs (or on disk) and the login shell's default PATH. Reports each
# command's time, and the packages and disk the commands added.
# Needs root and mmdebstrap (apt-get install mmdebstrap); not part of CI.
#
# Usage: scripts/fresh-check.sh [root|user]...   (default: both, one after
#        the other)
# Environment: FRESH_MANY_CPUS  CPUs of the many-core run (taskset list,
#                               default: all but at most 8 of them)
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
[[ ${#runs[@]} -gt 0 ]] || runs=(root user)
for r in "${runs[@]}"; do
  [[ $r == root || $r == user ]] || { echo "usage: $0 [root|user]..." >&2; exit 2; }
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

say "mmdebstrap bookworm (variant apt, with git and sudo) from $mirror"
start=$SECONDS
mmdebstrap --variant=apt --include=git,sudo,ca-certificates --quiet bookworm "$work/base.tar" "$mirror" </dev/null
say "base system: $((SECONDS - start)) s"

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
    "$(chroot "$sys" dpkg-query -W -f='${db:Status-Abbrev}\n' | grep -c '^ii')" \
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

status=0
check() { # root|user
  local who=$1 sys="$work/$1" cpuset home user clone login st t0 results=()
  mkdir -p "$sys"
  tar -C "$sys" -xf "$work/base.tar"
  cp /etc/resolv.conf "$sys/etc/resolv.conf"
  mount_in proc proc "$sys/proc"
  mount_in bind /sys "$sys/sys"
  mount_in bind /dev "$sys/dev"
  [[ ${FRESH_TMP:-tmpfs} == disk ]] || mount_in tmpfs tmpfs "$sys/tmp" mode=1777
  mount_in tmpfs tmpfs "$sys/dev/shm" mode=1777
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
  say "[$who] $(chroot "$sys" dpkg-query -W -f='${db:Status-Abbrev}\n' | grep -c '^ii') packages before, /usr $(du -sh "$sys/usr" | cut -f1); /tmp: $(findmnt -no FSTYPE -T "$sys/tmp"); CPUs $cpuset ($(taskset -c "$cpuset" nproc) for nproc)"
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

for r in "${runs[@]}"; do check "$r"; done
[[ $status -eq 0 ]] && say "all runs passed" || say "some runs FAILED"
exit $status
