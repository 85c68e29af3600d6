#!/usr/bin/env bash
# Fuzzes every libFuzzer target (the readers of saves, content, databases, XML, bundles, scripts)
# with clang in build-fuzz, each for its share of FUZZ_SECONDS (default 60 in all), seeded from its
# committed corpus. Ends with one summary line; exits non-zero when a fuzzer finds a crash, a hang, a
# leak or a sanitizer report. Without clang it says so and succeeds.
#   FUZZ_SECONDS=600 scripts/fuzz.sh                 # ten minutes in all
#   scripts/fuzz.sh save_load_fuzz xml_document_fuzz # only these targets
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
TOTAL_SECONDS=${FUZZ_SECONDS:-60}
BUILD="$ROOT/build-fuzz"
JOBS=${JOBS:-$(nproc)}

if ! command -v clang++ >/dev/null 2>&1 || ! command -v clang >/dev/null 2>&1; then
  echo "fuzz: clang not found; skipping the fuzz run"
  exit 0
fi

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DVM_FUZZ=ON -DVM_TESTS=OFF -DVM_BENCH=OFF >/dev/null

# Each line of the list: target, binary, seed folder.
mapfile -t ENTRIES < "$BUILD/fuzz_targets.txt"
if [[ $# -gt 0 ]]; then
  wanted=" $* "
  selected=()
  for entry in "${ENTRIES[@]}"; do
    [[ "$wanted" == *" ${entry%% *} "* ]] && selected+=("$entry")
  done
  ENTRIES=("${selected[@]}")
fi
if [[ ${#ENTRIES[@]} -eq 0 ]]; then
  echo "fuzz: no such targets: $*"
  exit 1
fi
targets=()
for entry in "${ENTRIES[@]}"; do targets+=("${entry%% *}"); done
cmake --build "$BUILD" --parallel "$JOBS" --target "${targets[@]}"

SHARE=$(( TOTAL_SECONDS / ${#ENTRIES[@]} ))
(( SHARE < 1 )) && SHARE=1
WORK="$BUILD/fuzz_work"
failed=()
runs=0
for entry in "${ENTRIES[@]}"; do
  read -r name binary seeds <<< "$entry"
  # The committed seeds stay untouched: new inputs go to a scratch corpus per target.
  mkdir -p "$WORK/$name/corpus" "$WORK/$name/artifacts"
  log="$WORK/$name/fuzz.log"
  echo "fuzz: $name for ${SHARE}s (log: $log)"
  if ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$binary" "$WORK/$name/corpus" "$seeds" \
      -max_total_time="$SHARE" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -artifact_prefix="$WORK/$name/artifacts/" -print_final_stats=1 > "$log" 2>&1; then
    count=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    runs=$(( runs + ${count:-0} ))
    echo "fuzz: $name: ${count:-0} runs, no finding"
  else
    tail -n 60 "$log"
    echo "fuzz: $name found a failure; inputs are in $WORK/$name/artifacts/"
    failed+=("$name")
  fi
done

if [[ ${#failed[@]} -gt 0 ]]; then
  echo "fuzz: summary: ${#ENTRIES[@]} targets, ${SHARE}s each, ${#failed[@]} with findings: ${failed[*]}"
  exit 1
fi
echo "fuzz: summary: ${#ENTRIES[@]} targets, ${SHARE}s each, $runs runs, no finding"
