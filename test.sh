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

# The engine core and the real program again under AddressSanitizer and UBSan: object and task
# lifetimes, and one journey through every screen (level, result, title, level list, pause, shop,
# skins, pass, missions, daily gems, ranking, terms) played by the sanitized program itself.
if [ $# -eq 0 ]; then
  ASAN_DIR=${ASAN_BUILD_DIR:-build-asan}
  SANITIZED_JOURNEYS=(
    "test_gamescene GameScript.ResultNextHomeTitleStandingAndTheLevelListFromThePause:GameScript.ACompletedLevelGoesOnToTheNextAndTheBackKeyPauses"
    "test_hud HudJourneyTest.PauseHomeAndTheExtraBottleThroughRealTaps"
    "test_skins SkinJourneyTest.*"
    "test_rewards RewardJourneyTest.*:PopupCoverJourneyTest.*"
    "test_gameservice RankJourneyTest.*"
    "test_terms TermsJourneyTest.AKorean*:TermsJourneyTest.AGerman*"
  )
  targets=(test_engine ballpour)
  for journey in "${SANITIZED_JOURNEYS[@]}"; do targets+=("${journey%% *}"); done
  cmake -S . -B "$ASAN_DIR" -DCMAKE_BUILD_TYPE=Debug -DBALLPOUR_SANITIZE=ON -DBALLPOUR_BENCH=OFF >/dev/null
  cmake --build "$ASAN_DIR" -j"$(nproc)" --target "${targets[@]}"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
  "$ASAN_DIR/tests/test_engine" --gtest_brief=1
  # The journeys' programs inherit the options: a report ends the program, which fails its journey.
  for journey in "${SANITIZED_JOURNEYS[@]}"; do
    "$ASAN_DIR/tests/${journey%% *}" --gtest_brief=1 --gtest_filter="${journey#* }"
  done
  unset ASAN_OPTIONS UBSAN_OPTIONS

  # A short crash test: the game killed at random moments and at each system call of a save.
  BALLPOUR="$BUILD_DIR/ballpour" bash scripts/crash-test.sh --kills "${CRASH_KILLS:-60}" --jobs 3 --strace

  # A short libFuzzer run over the stored-data decoders and the readers of the files the game opens.
  bash scripts/fuzz.sh "${FUZZ_SECONDS:-10}"
fi
