#!/usr/bin/env bash
# Checks that every tracked C++ file is as .clang-format writes it; --fix rewrites them instead.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [[ "${1:-}" == "--fix" ]]; then
  clang-format -i "${files[@]}"
  echo "format: rewrote ${#files[@]} files"
  exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}" 2> /tmp/vm-format.$$; then
  grep -E '^[^ ].*: (warning|error):' /tmp/vm-format.$$ | cut -d: -f1 | sort -u | sed 's/^/format: needs formatting: /'
  rm -f /tmp/vm-format.$$
  echo "format: run scripts/format.sh --fix"
  exit 1
fi
rm -f /tmp/vm-format.$$
echo "format: ${#files[@]} files clean"
