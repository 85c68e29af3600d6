#!/usr/bin/env bash
# Installs what is missing, checks the folder arrows and the formatting, builds, and runs every test
# twice: a normal build, then one under AddressSanitizer and UndefinedBehaviorSanitizer; then
# clang-tidy over the normal build and the fuzz targets. Extra arguments go to ctest (e.g.
# -R Inventory) and skip the tidy and fuzz runs.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
vm_setup

status=0
total=$SECONDS
vm_stage "folder layers" "$ROOT/scripts/check-layers.sh" || status=1
vm_stage "formatting" "$ROOT/scripts/format.sh" || status=1

tests_normal() {
  vm_build "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
    ctest --test-dir "$ROOT/build" --output-on-failure -j "$JOBS" "$@"
}
vm_stage "tests (RelWithDebInfo)" tests_normal "$@" || status=1

tests_sanitized() {
  vm_build "$ROOT/build-asan" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DVM_SANITIZE=ON -DVM_BENCH=OFF &&
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ctest --test-dir "$ROOT/build-asan" --output-on-failure -j "$JOBS" "$@"
}
vm_stage "tests (AddressSanitizer + UndefinedBehaviorSanitizer)" tests_sanitized "$@" || status=1

if [[ $# -eq 0 ]]; then
  vm_stage "clang-tidy" "$ROOT/scripts/tidy.sh" "$ROOT/build" || status=1
fi

if [[ $# -eq 0 && -x "$ROOT/scripts/fuzz.sh" ]]; then
  vm_stage "fuzzing the readers of outside data" "$ROOT/scripts/fuzz.sh" || status=1
fi
echo "-- test: $(( SECONDS - total )) s in all"

if [[ $status -ne 0 ]]; then
  echo "test: FAILED"
else
  echo "test: all passed"
fi
exit $status
