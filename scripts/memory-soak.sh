#!/usr/bin/env bash
# Resident memory of a long run: the built program headless at 720x1280 taps random points for
# FRAMES frames (default 100000), or with "autoplay N" plays N levels; prints the resident size
# (VmRSS) every SAMPLE seconds of real time and the peak (VmHWM) at the end, in MiB.
# Usage: scripts/memory-soak.sh [BUILD_DIR] [FRAMES | autoplay N] [SAMPLE]
set -euo pipefail
build="${1:-build}"
source "$(dirname "$0")/headless-program.sh"
headless_program memory-soak "$build"
args=()
if [[ "${2:-}" == autoplay ]]; then
  args=(--autoplay "${3:-150}" --screenshot-dir "$work/shots")
  sample="${4:-5}"
else
  frames="${2:-100000}"
  sample="${3:-10}"
  # A tap somewhere every few frames: one line of the script per tap.
  awk -v frames="$frames" 'BEGIN { srand(7); done = 0;
    while (done < frames) { n = 2 + int(rand() * 6); printf "tap %d %d\nframes %d\n", int(rand() * 720), int(rand() * 1280), n; done += n + 1 }
    print "quit" }' > "$work/taps.txt"
  args=(--script "$work/taps.txt")
fi
"$program" --headless --window 720x1280 --fixed-dt 0.0166667 --seed 7 --pref-dir "$work/prefs" "${args[@]}" \
  --log "$work/log.txt" > /dev/null 2>&1 &
pid=$!
start=$(date +%s)
peak=0
while kill -0 "$pid" 2> /dev/null; do
  if [[ -r /proc/$pid/status ]]; then
    rss=$(awk '/VmRSS/ {print int($2 / 1024)}' /proc/$pid/status 2> /dev/null || echo 0)
    peak=$(awk '/VmHWM/ {print int($2 / 1024)}' /proc/$pid/status 2> /dev/null || echo "$peak")
    echo "$(($(date +%s) - start)) s: resident ${rss:-0} MiB (peak ${peak:-0} MiB)"
  fi
  sleep "$sample"
done
wait "$pid" && status=0 || status=$?
echo "memory-soak: exit status $status, peak resident $peak MiB"
