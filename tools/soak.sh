#!/usr/bin/env bash
# Before a release: long random play of every level under AddressSanitizer and
# UndefinedBehaviorSanitizer, with the hero's invariants checked at every frame (never below
# the level, never long without a grounded frame while alive and free to move).
#   tools/soak.sh [GAME_SECONDS_PER_LEVEL] [SEED] [LEVELS_AT_ONCE]   (default 3600 s, seed 1, 1)
# Each level plays in a process of its own at the lowest priority; its log and figures
# (frames, restarts, frames free to move, memory three minutes in and at the end) are in
# build/asan/soak/. A failure names the level, the seed and the frame; the same arguments play
# it again.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-3600}
seed=${2:-1}
jobs=${3:-1}
./setup.sh
dir=build/asan
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNIBBET_SANITIZE=ON >/dev/null
cmake --build "$dir" --target nibbet_tests
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy NIBBET_SOAK_SECONDS=$seconds NIBBET_SOAK_SEED=$seed
out=$dir/soak
rm -rf "$out"
mkdir -p "$out"
levels=$("$dir/nibbet_tests" --gtest_list_tests --gtest_filter='Levels/Soak.*' | sed -n 's/^  TheHeroIsNeverStuck\/\([A-Za-z]*\).*/\1/p')
soak_level() {
    nice -n 19 "$dir/nibbet_tests" --gtest_filter="Levels/Soak.*/$1" \
        --gtest_output="xml:$out/$1.xml" >"$out/$1.log" 2>&1 && echo "ok   $1" || echo "FAIL $1: $out/$1.log"
}
export -f soak_level
export dir out
# xargs exits non-zero when any level failed (the grep below makes that the script's status).
printf '%s\n' $levels | xargs -P "$jobs" -I{} bash -c 'soak_level {}' | tee "$out/summary.txt"
for x in "$out"/*.xml; do
    echo "$(basename "$x" .xml): $(grep -o 'property name="[A-Za-z]*" value="[^"]*"' "$x" |
        sed 's/property name="\([^"]*\)" value="\([^"]*\)"/\1 \2/' | paste -sd, -)"
done | tee -a "$out/summary.txt"
! grep -q '^FAIL' "$out/summary.txt"
