#!/usr/bin/env bash
# Times the first frame on screen after launch: runs the built program headless RUNS times (default
# 5) for one frame and prints, for each run, the time from the program's exec to the first frame
# shown (dynamic loading included) and the program's own figure from its session start, then their
# medians, in milliseconds. The first run starts with an empty preference folder; the later runs
# reuse it, as a player's later starts do (the rasters of the first frame are kept there). With
# FRESH=1 every run starts with an empty folder.
# Usage: [FRESH=1] scripts/first-frame.sh [BUILD_DIR] [RUNS] [WxH]
set -euo pipefail
build="${1:-build}"
runs="${2:-5}"
window="${3:-450x800}"
source "$(dirname "$0")/headless-program.sh"
headless_program first-frame "$build"
execs=()
sessions=()
for ((i = 1; i <= runs; i++)); do
  prefs="$work/prefs"
  [[ "${FRESH:-0}" == 1 ]] && prefs="$work/prefs$i"
  # The moment just before exec, taken by the shell that then becomes the program.
  ( printf '%s\n' "$EPOCHREALTIME" > "$work/exec$i"
    exec "$program" --headless --window "$window" --frames 2 --pref-dir "$prefs" --log "$work/log$i.txt" ) > /dev/null 2>&1 || true
  line="$(grep -m 1 'first frame shown' "$work/log$i.txt" || true)"
  session="$(sed -n 's/.*first frame shown \([0-9]*\) ms after launch.*/\1/p' <<< "$line")"
  shown="$(sed -n 's/.*wall clock \([0-9]*\) us.*/\1/p' <<< "$line")"
  [[ -n "$session" && -n "$shown" ]] || { echo "first-frame: run $i printed no first-frame figure" >&2; exit 1; }
  started="$(tr -d '.,' < "$work/exec$i")"
  ms="$(awk -v a="$started" -v b="$shown" 'BEGIN { printf "%.1f", (b - a) / 1000 }')"
  execs+=("$ms")
  sessions+=("$session")
  echo "run $i: $ms ms from exec ($session ms from session start)"
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "first frame on screen: median $(median "${execs[@]}") ms from exec, $(median "${sessions[@]}") ms from session start, over $runs runs (goal: 15 ms from exec)"
