#!/usr/bin/env bash
# Set up, build (Release) and start the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target nibbet
exec build/release/nibbet "$@"
