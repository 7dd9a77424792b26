#!/usr/bin/env bash
# Builds the libFuzzer targets of the stored-data decoders and file readers with clang and runs each
# for a while.
# Usage: scripts/fuzz.sh [seconds per target, default 20]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
build=build-fuzz
CXX=clang++ CC=clang cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBALLPOUR_FUZZ=ON -DBALLPOUR_TESTS=OFF -DBALLPOUR_BENCH=OFF >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target fuzz_save_entry fuzz_payload fuzz_prefs_load fuzz_service_store fuzz_import >/dev/null
for target in save_entry payload prefs_load service_store import; do
  work="$build/corpus/$target"
  mkdir -p "$work"
  echo "fuzz: $target for ${seconds}s"
  # The checked-in corpus seeds the run; new inputs go to the build folder only.
  log="$build/fuzz_$target.log"
  if ! "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -timeout=5 \
      -print_final_stats=1 "$work" "fuzz/corpus/$target" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "fuzz: $target FAILED (log: $log)" >&2
    exit 1
  fi
  grep -E 'stat::number_of_executed_units' "$log" || true
done
