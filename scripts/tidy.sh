#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy) over every project source in a build's compilation
# database, default build/; fails on any finding and lists them.
#   scripts/tidy.sh [BUILD_DIR] [FILE_REGEX]
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${1:-$ROOT/build}
FILES=${2:-"$ROOT/(app|bench|common|creatures|engine|gameflow|geometry|houses|items|player|procmesh|script|terrain|tools|world)/"}
JOBS=${JOBS:-$(nproc)}

if ! command -v run-clang-tidy >/dev/null 2>&1; then
  echo "tidy: run-clang-tidy not found (package clang-tidy)" >&2
  exit 1
fi
if [[ ! -f "$BUILD/compile_commands.json" ]]; then
  echo "tidy: no compile_commands.json in $BUILD; configure the build first" >&2
  exit 1
fi

log="$BUILD/tidy.log"
run-clang-tidy -p "$BUILD" -j "$JOBS" -quiet -extra-arg=-Wno-unknown-warning-option "$FILES" > "$log" 2>&1 || true
# Findings only, without colours, each once (a header's finding repeats in every unit that includes it).
findings=$(sed -e 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^/.*: (warning|error): ' | sed "s|^$ROOT/||" | sort -u || true)
if [[ -n "$findings" ]]; then
  echo "$findings"
  echo "tidy: $(echo "$findings" | wc -l) findings (full log: $log)"
  exit 1
fi
echo "tidy: no findings"
