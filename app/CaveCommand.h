// "cave": grows one of the cave generator's example scripts and writes the cave for a viewer.
#pragma once

#include <string>

struct CaveOptions {
    int example = 1;                   ///< --example 1|2: the example script
    std::string objPath = "cave.obj";  ///< --obj PATH
    std::string gltfPath = "cave.glb"; ///< --gltf PATH
    bool bLods = false;                ///< --lods: also the coarser levels of detail, beside the first
    std::string pngPath;               ///< --png PATH: a picture of what was built [opt]
};

/// Prints one line per file written. Returns 0 on success, 1 when a file could not be written or
/// the cave came out empty.
int runCaveCommand(const CaveOptions& options);
