#!/usr/bin/env bash
# Fuzzes the script compiler for a bounded time (FUZZ_SECONDS, default 60) with libFuzzer, seeded
# from script/fuzz_corpus. Builds in build-fuzz with clang; exits non-zero when the fuzzer finds a
# crash, a hang or a sanitizer report. Without clang it says so and succeeds.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
SECONDS_TO_RUN=${FUZZ_SECONDS:-60}
BUILD="$ROOT/build-fuzz"

if ! command -v clang++ >/dev/null 2>&1 || ! command -v clang >/dev/null 2>&1; then
  echo "fuzz: clang not found; skipping the script compiler fuzz run"
  exit 0
fi

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DVM_FUZZ=ON -DVM_TESTS=OFF -DVM_BENCH=OFF >/dev/null
cmake --build "$BUILD" --target script_parser_fuzz

# The committed seeds stay untouched: new inputs go to a scratch corpus.
WORK="$BUILD/fuzz_work"
mkdir -p "$WORK/corpus" "$WORK/artifacts"
echo "fuzz: script_parser_fuzz for ${SECONDS_TO_RUN}s (log: $WORK/fuzz.log)"
# libFuzzer reports every new coverage point; keep that in the log and show the summary.
if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$BUILD/script/script_parser_fuzz" "$WORK/corpus" "$ROOT/script/fuzz_corpus" \
    -max_total_time="$SECONDS_TO_RUN" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$WORK/artifacts/" -print_final_stats=1 > "$WORK/fuzz.log" 2>&1; then
  tail -n 60 "$WORK/fuzz.log"
  echo "fuzz: the fuzzer found a failure; inputs are in $WORK/artifacts/"
  exit 1
fi
tail -n 12 "$WORK/fuzz.log"
echo "fuzz: no crash found"
