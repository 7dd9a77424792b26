#!/usr/bin/env bash
# Times the first frame on screen after launch: runs the built program headless RUNS times (default
# 5) for one frame and prints each "first frame shown" figure and their median, in milliseconds.
# Usage: scripts/first-frame.sh [BUILD_DIR] [RUNS] [WxH]
set -euo pipefail
build="${1:-build}"
runs="${2:-5}"
window="${3:-450x800}"
program="$build/ballpour"
[[ -x "$program" ]] || { echo "first-frame: no program at $program (build it first)" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
figures=()
for ((i = 1; i <= runs; i++)); do
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
    "$program" --headless --window "$window" --frames 2 --pref-dir "$work/prefs$i" --log "$work/log$i.txt" > /dev/null 2>&1 || true
  ms="$(sed -n 's/.*first frame shown \([0-9]*\) ms after launch.*/\1/p' "$work/log$i.txt" | head -n 1)"
  [[ -n "$ms" ]] || { echo "first-frame: run $i printed no first-frame figure" >&2; exit 1; }
  figures+=("$ms")
  echo "run $i: $ms ms"
done
median="$(printf '%s\n' "${figures[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')"
echo "first frame on screen: median $median ms over $runs runs (goal: under 300 ms)"
