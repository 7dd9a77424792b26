#!/usr/bin/env bash
# Builds (Release) and runs every benchmark in bench/. Extra arguments go to each benchmark program.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
BUILD_DIR=${BUILD_DIR:-build-bench}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DBALLPOUR_TESTS=OFF >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
for program in "$BUILD_DIR"/bench/bench_*; do
  echo "== $(basename "$program")"
  "$program" "$@"
done
