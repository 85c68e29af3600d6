# Shared by run.sh and test.sh: set-up and an up-to-date build in $1 with extra CMake flags.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
JOBS=${JOBS:-$(nproc)}
export JOBS

# With ccache on the machine, every build goes through it, its cache kept in ccache's own folder so
# the next run (another clone included: paths are taken relative to the checkout) is mostly hits.
if command -v ccache >/dev/null 2>&1 && [[ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" && "${VM_CCACHE:-on}" != off ]]; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$ROOT}
  export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
  # Four build trees do not fit ccache's default 5 GB.
  export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-25G}
fi

vm_setup() {
  "$ROOT/scripts/setup.sh" "$@"
}

# vm_build DIR [cmake args...]
vm_build() {
  local dir=$1; shift
  cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >/dev/null &&
    cmake --build "$dir" --parallel "$JOBS"
}

# vm_stage NAME COMMAND...: runs one stage under its heading and prints its wall time.
vm_stage() {
  local name=$1; shift
  local start=$SECONDS rc=0
  echo "== $name"
  "$@" || rc=$?
  echo "-- $name: $(( SECONDS - start )) s$([[ $rc -ne 0 ]] && echo ", FAILED")"
  return $rc
}
