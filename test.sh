#!/usr/bin/env bash
# Set up, build and run every test. NIBBET_SANITIZE=1 builds with ASan + UBSan instead.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
dir=build/debug; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${NIBBET_SANITIZE:-0}" = 1 ]; then dir=build/asan; flags=(-DCMAKE_BUILD_TYPE=Debug -DNIBBET_SANITIZE=ON); fi
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
