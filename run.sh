#!/usr/bin/env bash
# Sets everything up (packages, configure, build Release) and starts the game in a window.
# Without a display it says so and runs the game offscreen, writing screenshots.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
BUILD_DIR=${BUILD_DIR:-build-release}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DBALLPOUR_TESTS=OFF -DBALLPOUR_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target ballpour
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  OUT=${OUT_DIR:-screenshots}
  mkdir -p "$OUT"
  echo "run: no display found; playing offscreen and writing screenshots to $OUT/"
  exec "$BUILD_DIR/ballpour" --headless --autoplay 3 --screenshot-dir "$OUT" "$@"
fi
exec "$BUILD_DIR/ballpour" "$@"
