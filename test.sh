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

# The engine core again under AddressSanitizer and UBSan: object and task lifetimes.
if [ $# -eq 0 ]; then
  ASAN_DIR=${ASAN_BUILD_DIR:-build-asan}
  cmake -S . -B "$ASAN_DIR" -DCMAKE_BUILD_TYPE=Debug -DBALLPOUR_SANITIZE=ON -DBALLPOUR_BENCH=OFF >/dev/null
  cmake --build "$ASAN_DIR" -j"$(nproc)" --target test_engine
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$ASAN_DIR/tests/test_engine" --gtest_brief=1

  # A short crash test: the game killed at random moments and at each system call of a save.
  BALLPOUR="$BUILD_DIR/ballpour" bash scripts/crash-test.sh --kills "${CRASH_KILLS:-60}" --jobs 3 --strace

  # A short libFuzzer run over the saved-entry and cloud payload decoders.
  bash scripts/fuzz.sh "${FUZZ_SECONDS:-10}"
fi
