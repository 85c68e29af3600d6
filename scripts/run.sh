#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game headless. Extra arguments go to the game.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
vm_setup
vm_build "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
exec "$ROOT/build/app/vellamoor" "$@"
