#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test; then builds
# and runs the tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
jobs=$(nproc)

./scripts/build.sh build -DM3_WERROR=ON -DM3_MOBILE_LIBRARY=ON
ctest --test-dir build --output-on-failure -j "$jobs"

./scripts/build.sh build/sanitize -DM3_WERROR=ON -DM3_SANITIZE=ON -DM3_BENCHMARKS=OFF -DM3_MOBILE_LIBRARY=ON -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

# A short bounded fuzz of the level reader, the configuration reader and the board notation
# (with every saved regression case first); scripts/fuzz.sh runs as long as you like.
./scripts/fuzz.sh --smoke
