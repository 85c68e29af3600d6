#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game headless. With no arguments it plays the test
# map for five seconds of game time, saves, and loads that save back; arguments go to the app
# instead (see `scripts/run.sh --help`).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
vm_setup
vm_build "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
APP="$ROOT/build/app/vellamoor"
if [[ $# -gt 0 ]]; then
  exec "$APP" "$@"
fi
DATA=${VM_DATA_DIR:-"$ROOT/build/play-data"}
echo "== play: the test map, saved as 'demo' in $DATA"
"$APP" play --seconds 5 --save demo --data "$DATA"
echo "== play: the save 'demo' loaded back"
"$APP" play --load demo --seconds 2 --data "$DATA"
