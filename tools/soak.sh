#!/usr/bin/env bash
# Before a release: long random play of every level under AddressSanitizer and
# UndefinedBehaviorSanitizer, with the hero's invariants checked at every frame (never below
# the level, never long without a grounded frame while alive and free to move).
#   tools/soak.sh [GAME_SECONDS_PER_LEVEL] [SEED]     (default 3600 s, seed 1)
# A failure names the level, the seed and the frame; the same arguments play it again.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-3600}
seed=${2:-1}
./setup.sh
dir=build/asan
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNIBBET_SANITIZE=ON >/dev/null
cmake --build "$dir" --target nibbet_tests
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
NIBBET_SOAK_SECONDS=$seconds NIBBET_SOAK_SEED=$seed "$dir/nibbet_tests" --gtest_filter='Levels/Soak.*'
