#!/bin/sh
# first_window.sh PROGRAM [RUNS]: the time from starting the program with a new home folder
# to its first window on screen, on an idle disk and while another program keeps the disk
# busy with synced writes. Needs a display (xvfb-run -a sh first_window.sh ...) and xdotool.
# The home folders and the load file are made beside the working folder, on the disk.
set -eu
program=$1
runs=${2:-5}
work=$(mktemp -d "$PWD/first-window.XXXXXX")
trap 'rm -rf "$work" 2>/dev/null || true' EXIT

now() { date +%s.%N; }

# Sets s to the seconds one start took; not run in a subshell, whose output the program's
# helpers would hold open.
start_once() {
  home=$(mktemp -d "$work/home.XXXXXX")
  mkdir -m 700 "$home/run"  # its own runtime folder: no earlier instance to hand over to
  t0=$(now)
  HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_RUNTIME_DIR=$home/run \
    "$program" /n &
  pid=$!
  # Polled here: xdotool's own --sync waits half a second between looks.
  until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do sleep 0.01; done
  t1=$(now)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$home" 2>/dev/null || true  # the shell helpers it started may still write there
  s=$(awk "BEGIN { print $t1 - $t0 }")
}

for disk in ${DISKS:-idle busy}; do
  load=
  if [ "$disk" = busy ]; then
    rm -f "$work/stop"
    (while [ ! -e "$work/stop" ]; do dd if=/dev/zero of="$work/load.bin" bs=4M count=16 oflag=sync status=none; done) &
    load=$!
    sleep 0.5
  fi
  total=0
  for i in $(seq "$runs"); do
    start_once
    total=$(awk "BEGIN { print $total + $s }")
  done
  if [ -n "$load" ]; then
    touch "$work/stop"
    wait "$load" 2>/dev/null || true
  fi
  printf '%s disk: first window after %.3f s on average of %d starts\n' "$disk" "$(awk "BEGIN { print $total / $runs }")" "$runs"
done
