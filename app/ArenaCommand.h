// The "arena" command: builds one of the developers' test grounds (a preset round arena, the
// four-lane track, a tile board, or a random board with holes or with holes and jumps) and writes
// it as files a 3-D viewer opens.
#pragma once

#include <string>
#include <vector>

struct ArenaOptions {
    /// --preset: preset arena "0" .. "6", "track", "board", "holes" or "jumps".
    std::string what = "0";
    int seed = 1;                       ///< --seed S: seed of the random draws
    std::string objPath = "arena.obj";  ///< --obj PATH (with MTL)
    std::string gltfPath = "arena.glb"; ///< --gltf PATH
    bool bLods = false;                 ///< --lods: also the coarser levels of detail, beside the first
    std::string pngPath;                ///< --png PATH: a picture of what was built [opt]
};

/// The values --preset takes.
std::vector<std::string> arenaPresets();

/// Prints one line per file written. Returns 0 on success, 1 when a file could not be written.
int runArenaCommand(const ArenaOptions& options);
