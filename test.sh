#!/usr/bin/env bash
# Sets everything up (packages, configure, build) and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)" "$@"
