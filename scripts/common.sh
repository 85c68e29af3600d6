# Shared by run.sh and test.sh: set-up and an up-to-date build in $1 with extra CMake flags.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
JOBS=${JOBS:-$(nproc)}

vm_setup() {
  "$ROOT/scripts/setup.sh" "$@"
}

# vm_build DIR [cmake args...]
vm_build() {
  local dir=$1; shift
  cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" --parallel "$JOBS"
}
