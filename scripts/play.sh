#!/usr/bin/env bash
# Installs what is missing, builds the game (only the game: the tests and benchmarks are the
# test command's), and starts it. With nothing changed it neither compiles nor links.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# The build tool configures again by itself when a CMake file or the list of sources changed.
cmake --build build -j "$(nproc)" --target match3
exec ./build/match3 "$@"
