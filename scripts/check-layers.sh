#!/usr/bin/env bash
# Checks the folder arrows: every #include "folder/..." of a tracked source must name its own folder
# or one the table below lets it use. Fails naming file:line for each arrow the rule forbids.
#
#   bench -> app -> gameflow -> items, terrain, creatures, player, world, script, tools, procmesh, houses
#                -> common -> geometry -> engine
#
# The benchmarks sit on top: play_bench runs the app's play command as a user runs it.
#
# The offline mesh algorithms (meshtools) need nothing of the game: only geometry and engine.
#
# Among the middle folders each uses only those listed for it (lowest first): player uses items,
# world uses player, never the other way. Creatures sit below the player and the world: every one of
# them carries a damage target, the player's health included, and the brains reach the player and
# the buildings through hooks.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT"

declare -A USES=(
  [engine]=""
  [geometry]="engine"
  [meshtools]="geometry engine"
  [common]="geometry engine"
  [items]="common geometry engine"
  [terrain]="common geometry engine"
  [player]="items terrain creatures common geometry engine"
  [world]="items terrain creatures player common geometry engine"
  [creatures]="items terrain common geometry engine"
  [script]="items player world creatures common geometry engine"
  [tools]="player creatures items terrain common geometry engine"
  [procmesh]="meshtools common geometry engine"
  [houses]="items world procmesh meshtools player creatures terrain common geometry engine"
  [gameflow]="items terrain player world creatures script procmesh houses tools meshtools common geometry engine"
  [app]="gameflow items terrain player world creatures script procmesh houses tools meshtools common geometry engine"
  [bench]="app gameflow items terrain player world creatures script procmesh houses tools meshtools common geometry engine"
)

status=0
table=$(for folder in "${!USES[@]}"; do echo "$folder ${USES[$folder]}"; done)
mapfile -d '' files < <(git ls-files -z '*.cpp' '*.h' '*.hpp' '*.inl')
# One pass over every file; the table comes in as a variable.
if ! awk -v table="$table" '
  BEGIN {
    n = split(table, rows, "\n")
    for (i = 1; i <= n; ++i) {
      m = split(rows[i], f, " ")
      known[f[1]] = 1
      for (j = 1; j <= m; ++j) uses[f[1] " " f[j]] = 1
    }
  }
  FNR == 1 {
    from = FILENAME; sub(/\/.*/, "", from)
    nested = index(FILENAME, "/") > 0
    if (nested && !(from in known)) {
      printf "layers: %s: folder \x27%s\x27 is not in the layer table of scripts/check-layers.sh\n", FILENAME, from
      bad = 1
    }
  }
  nested && (from in known) && /^[ \t]*#[ \t]*include[ \t]*"/ {
    target = $0; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
    if (index(target, "/") == 0) next
    to = target; sub(/\/.*/, "", to)
    if (!((from " " to) in uses)) {
      printf "layers: %s:%d: %s may not include %s\n", FILENAME, FNR, from, target
      bad = 1
    }
  }
  END { exit bad }
' "${files[@]}"; then
  status=1
fi

if [[ $status -ne 0 ]]; then
  echo "layers: FAILED (see the table in scripts/check-layers.sh and the README's layout section)"
else
  echo "layers: every include follows the folder arrows"
fi
exit $status
