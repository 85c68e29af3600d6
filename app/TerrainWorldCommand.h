// The terrain-world command: load the "TerrainWorld" scene headless, stream the noise terrain world
// to its first preparation, print an ASCII height map of the tiles and the objects placed on them,
// and write the tiles (with the water and the placed objects) as OBJ or binary glTF.
#pragma once

#include <string>

struct TerrainWorldOptions {
    static constexpr int DEFAULT_PRESET = 5;
    int preset = DEFAULT_PRESET;               ///< --preset N: 1 to 11, any other number procedural
    int seed = 0;                              ///< --seed S: added to the preset's seed
    std::string outPath = "terrain_world.glb"; ///< --out FILE: ".obj" (with ".mtl") or ".glb"
    bool bLods = false;                        ///< --lods: also the coarser levels of detail, beside the first
    std::string pngPath;                       ///< --png FILE [opt]: the tiles and placements from above
};

/// Exit code 0 when the world was prepared and written; 1 otherwise (each failure logged).
int runTerrainWorld(const TerrainWorldOptions& options);
