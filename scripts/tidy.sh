#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy) over every project source in a build's compilation
# database, default build/, one source per core; fails on any finding and lists them. A source whose
# last check on this machine was clean is skipped while it and every header it reads are unchanged
# (cache in VM_TIDY_CACHE, default ~/.cache/vellamoor-tidy; VM_TIDY_CACHE=off checks everything).
#   scripts/tidy.sh [BUILD_DIR] [FILE_REGEX]
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${1:-$ROOT/build}
FILES=${2:-"$ROOT/(app|bench|common|creatures|engine|gameflow|geometry|houses|items|meshtools|player|procmesh|script|terrain|tools|world)/"}
JOBS=${JOBS:-$(nproc)}

if ! command -v clang-tidy >/dev/null 2>&1; then
  echo "tidy: clang-tidy not found (package clang-tidy)" >&2
  exit 1
fi
if [[ ! -f "$BUILD/compile_commands.json" ]]; then
  echo "tidy: no compile_commands.json in $BUILD; configure the build first" >&2
  exit 1
fi

log="$BUILD/tidy.log"
cache=${VM_TIDY_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vellamoor-tidy}
if [[ "$cache" == off ]]; then
  cache=$(mktemp -d)
  trap 'rm -rf "$cache"' EXIT
fi
# Findings only, each once (a header's finding repeats in every unit that includes it).
rc=0
findings=$(python3 "$ROOT/scripts/tidy-run.py" "$BUILD" "$ROOT" "$FILES" "$JOBS" "$log" "$cache") || rc=$?
if [[ $rc -gt 1 || ( $rc -eq 1 && -z "$findings" ) ]]; then
  echo "tidy: the run itself failed (exit $rc; log: $log)" >&2
  exit 1
fi
if [[ -n "$findings" ]]; then
  echo "$findings"
  echo "tidy: $(echo "$findings" | wc -l) findings (full log: $log)"
  exit 1
fi
echo "tidy: no findings"
