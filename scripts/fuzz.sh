#!/usr/bin/env bash
# Fuzzes what reads outside input - the level reader, the configuration reader and the board
# notation - with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer (clang).
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]  fuzz each target for SECONDS (default 600), all at once
#   scripts/fuzz.sh --smoke                 the test command's run: every saved regression case,
#                                           then 10 seconds of each target
#
# Targets: level_reader, configuration_reader, board_notation. The seeds are the shipped files
# (assets/Levels, assets/game_configuration.json, the JSON test suite of tests/data) and
# fuzz/seeds/notation; what libFuzzer learns stays in build/fuzz/corpus/TARGET. An input that
# crashes, hangs or grows without bound is saved in fuzz/regressions/TARGET/: commit it, and
# every later run of the test command plays it again.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
dir=build/fuzz

smoke=0
seconds=600
if [ "${1:-}" = "--smoke" ]; then
  smoke=1
  seconds=10
  shift
elif [ -n "${1:-}" ] && [[ "$1" =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(level_reader configuration_reader board_notation)

cxx=$(command -v clang++-14 || command -v clang++ || true)
cc=$(command -v clang-14 || command -v clang || true)
if [ -z "$cxx" ]; then
  echo "fuzz: clang++ is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi
cmake -S . -B "$dir" -DM3_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_C_COMPILER="$cc" >/dev/null
cmake --build "$dir" -j "$(nproc)" --target "${targets[@]/#/fuzz_}" >/dev/null

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

seeds_of() {
  case "$1" in
    level_reader) echo "$root/assets/Levels $root/tests/data/json-test-suite" ;;
    configuration_reader) echo "$root/$dir/seeds/configuration $root/tests/data/json-test-suite" ;;
    board_notation) echo "$root/fuzz/seeds/notation" ;;
  esac
}
mkdir -p "$dir/seeds/configuration"
cp assets/game_configuration.json "$dir/seeds/configuration/"

status=0
pids=()
for t in "${targets[@]}"; do
  bin="$root/$dir/fuzz/fuzz_$t"
  regressions="$root/fuzz/regressions/$t"
  corpus="$root/$dir/corpus/$t"
  mkdir -p "$regressions" "$corpus"
  # Every case that once broke a target is played again first.
  mapfile -t cases < <(find "$regressions" -type f ! -name .keep)
  if [ ${#cases[@]} -gt 0 ]; then
    if ! "$bin" "${cases[@]}" >"$root/$dir/$t-regressions.log" 2>&1; then
      echo "fuzz $t: a saved regression case fails again (see $dir/$t-regressions.log)" >&2
      status=1
    fi
  fi
  # shellcheck disable=SC2046
  "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$regressions/" "$corpus" $(seeds_of "$t") >"$root/$dir/$t.log" 2>&1 &
  pids+=($!)
done
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if ! wait "${pids[$i]}"; then
    echo "fuzz $t: found an input that breaks it, saved in fuzz/regressions/$t/ (see $dir/$t.log)" >&2
    status=1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/$t.log" | grep -o '[0-9]*$' || echo "?")
  corpus_size=$(find "$dir/corpus/$t" -type f | wc -l)
  echo "fuzz $t: $runs inputs in ${seconds} s, corpus $corpus_size files"
done
exit $status
