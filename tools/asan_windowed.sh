#!/usr/bin/env bash
# A windowed run of the game under AddressSanitizer with leak detection on, in a virtual X
# display: it passes when the game leaks nothing (tools/lsan_windowed.supp names the system
# libraries whose own leaks are not the game's).
#   tools/asan_windowed.sh [FRAMES] [GAME OPTIONS...]     (default 600 frames)
# Mesa's GL driver is loaded at start and stays: unloaded at exit, its allocations would be
# reported from an unknown place that no suppression can name.
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-600}
shift || true
dir=build/asan
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNIBBET_SANITIZE=ON >/dev/null
cmake --build "$dir" --target nibbet
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
preload=$(gcc -print-file-name=libasan.so)
for driver in /usr/lib/*/dri/swrast_dri.so; do [ -e "$driver" ] && preload="$preload $driver"; done
export ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan_windowed.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
xvfb-run -a -s "-screen 0 1280x720x24" env LD_PRELOAD="$preload" \
    "$dir/nibbet" --frames "$frames" --data-dir "$data" "$@"
echo "windowed run under ASan: no leaks"
