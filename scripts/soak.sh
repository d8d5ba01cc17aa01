#!/usr/bin/env bash
# The soak: random legal moves, boosters and special-candy combos on every shipped level, under
# AddressSanitizer and UndefinedBehaviorSanitizer, with the board's rules checked after every
# settled move (see fuzz/soak/Soak.cpp).
#
#   scripts/soak.sh [MOVES] [JOBS] [SEED]   default: a million moves over 4 processes, seed 1
#
# Prints the figures of each process and the totals: moves played, sanitizer reports, broken
# rules. The logs stay in build/sanitize/soak-N.log.
set -euo pipefail
cd "$(dirname "$0")/.."
moves=${1:-1000000}
jobs=${2:-4}
seed=${3:-1}
dir=build/sanitize
./scripts/setup.sh
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DM3_WERROR=ON -DM3_SANITIZE=ON -DM3_BENCHMARKS=OFF >/dev/null
cmake --build "$dir" -j "$(nproc)" --target m3_soak >/dev/null
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
pids=()
for ((j = 0; j < jobs; j++)); do
  # Seeds far apart, so the processes play different games.
  "$dir/fuzz/soak/m3_soak" --moves $((moves / jobs)) --seed $((seed + j * 1000003)) >"$dir/soak-$j.log" 2>&1 &
  pids+=($!)
done
status=0
total=0
broken=0
reports=0
for ((j = 0; j < jobs; j++)); do
  wait "${pids[$j]}" || status=1
  line=$(grep '^soak:' "$dir/soak-$j.log" || echo "soak: (no summary: the process stopped early)")
  echo "[$j] $line"
  played=$(echo "$line" | grep -o '^soak: [0-9]*' | grep -o '[0-9]*' || echo 0)
  rules=$(echo "$line" | grep -o '[0-9]* broken rules' | grep -o '^[0-9]*' || echo 0)
  sanitizer=$(grep -c 'ERROR: AddressSanitizer\|runtime error:' "$dir/soak-$j.log" || true)
  total=$((total + played))
  broken=$((broken + rules))
  reports=$((reports + sanitizer))
done
echo "soak total: $total moves, $reports sanitizer reports, $broken broken rules"
[ "$reports" -eq 0 ] && [ "$broken" -eq 0 ] || status=1
exit $status
