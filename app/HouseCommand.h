// The "house" command: builds a generated house from a preset grid, writes every generated object
// as files a 3-D viewer opens, and prints its rooms, holes and portals, then the rooms the portal
// pass sees from a fixed camera path through it.
#pragma once

#include <string>

struct HouseOptions {
    /// --preset: "default", the walled 10 x 10 grid, or "two-storey", a house with a door, glass
    /// windows, stairs and a roof.
    std::string preset = "default";
    int seed = 1;                       ///< --seed N: seed of the furnishing draws
    std::string objPath = "house.obj";  ///< --obj PATH (with MTL)
    std::string gltfPath = "house.glb"; ///< --gltf PATH
    bool bLods = false;                 ///< --lods: also the coarser levels of detail, beside the first
    std::string pngPath;                ///< --png PATH: a picture of what was built [opt]
};

/// Returns 0 on success, 1 when a file could not be written.
int runHouseCommand(const HouseOptions& options);
