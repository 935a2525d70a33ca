#!/usr/bin/env bash
# Before a release: builds the fuzz targets (clang, libFuzzer, ASan + UBSan) and runs each
# for SECONDS (default 60) from the game's own files as seeds. Not part of the tests.
#   tools/fuzz_release.sh [SECONDS] [TARGET...]
# A finding stops its target and leaves crash-* / timeout-* files in build/fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_save_files fuzz_scene_loader fuzz_tmx fuzz_replay)

dir=build/fuzz
CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNIBBET_FUZZ=ON >/dev/null
cmake --build "$dir" --target "${targets[@]}"

# Seeds: what the game ships and plays.
seeds=$dir/seeds
rm -rf "$seeds"
mkdir -p "$seeds"/{fuzz_save_files,fuzz_scene_loader,fuzz_tmx,fuzz_replay} "$dir/findings"
cp assets/scenes/*.json assets/prefabs/*.json "$seeds/fuzz_scene_loader/"
for map in assets/levels/*.tmx; do
    # Tilesets by absolute path, since the fuzzed map is read from a scratch folder.
    sed "s|source=\"\([^/\"][^\"]*\.tsx\)\"|source=\"$PWD/assets/levels/\1\"|" "$map" \
        >"$seeds/fuzz_tmx/$(basename "$map")"
done
cp tests/replays/*.txt fuzz/replays/*.txt "$seeds/fuzz_replay/"
printf '\0\1\0\0\0\377\377\377\377\1\0\0\0\0\0\0\0' >"$seeds/fuzz_save_files/header"

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy TMPDIR=${TMPDIR:-/dev/shm}
status=0
for t in "${targets[@]}"; do
    corpus=$dir/corpus/$t
    mkdir -p "$corpus"
    echo "== $t: $seconds s"
    log=$dir/findings/$t.log
    dict=()
    [ -f "fuzz/$t.dict" ] && dict=(-dict="fuzz/$t.dict")
    # The game's own log lines stay out (close_fd_mask); libFuzzer and sanitizer reports stay.
    # The entropic schedule's bookkeeping of every feature after every input took most of
    # the time of these targets (tens of thousands of features): off, they run 2-5 times
    # the inputs. Leaks are left to the windowed sanitizer run: maps and assets stay cached
    # by path, which libFuzzer's own leak check would take for a leak and run again.
    if ! "$dir/$t" "$corpus" "$seeds/$t" -max_total_time="$seconds" -max_len=65536 -entropic=0 \
        -detect_leaks=0 \
        -rss_limit_mb=4096 -timeout=60 -close_fd_mask=3 -print_final_stats=1 \
        -artifact_prefix="$dir/findings/$t-" "${dict[@]}" >"$log" 2>&1; then
        echo "!! $t found a fault: $log"
        status=1
    fi
    grep -E "stat::number_of_executed_units|ERROR|SUMMARY|runtime error" "$log" || true
done
exit $status
