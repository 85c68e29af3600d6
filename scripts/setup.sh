#!/usr/bin/env bash
# Installs whatever the build still lacks, with apt-get. A second run costs only the dpkg checks.
#   scripts/setup.sh             the build and test stack
#   scripts/setup.sh --baselines also the benchmark comparison libraries (about 400 MB)
set -euo pipefail

core=(
  build-essential cmake ninja-build pkg-config
  libbullet-dev librecast-dev libpugixml-dev libzip-dev zlib1g-dev libssl-dev libcurl4-openssl-dev
  libstb-dev libtinygltf-dev nlohmann-json3-dev libcli11-dev libosmesa6-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format clang-tidy ccache
)
baselines=(libmeshoptimizer-dev libcgal-dev libopenmesh-dev liblua5.4-dev)

want=("${core[@]}")
if [[ "${1:-}" == "--baselines" ]]; then
  want+=("${baselines[@]}")
fi

missing=()
for pkg in "${want[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  if [[ "$status" != "install ok installed" ]]; then
    missing+=("$pkg")
  fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
  echo "setup: all ${#want[@]} packages present"
  exit 0
fi

echo "setup: missing: ${missing[*]}"
if [[ $(id -u) -ne 0 ]]; then
  if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    SUDO=sudo
  else
    echo "setup: these packages are missing and installing them needs root." >&2
    echo "setup: run as root, or: sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
else
  SUDO=
fi

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
echo "setup: installed ${#missing[@]} packages"
