// Commands that show the geometry kernel's results as files a 3D viewer opens.
#pragma once

#include <string>

struct CsgRoomOptions {
    static constexpr float MIN_SIZE = 1.0f; // [Units: world units]
    static constexpr float MAX_SIZE = 100.0f;
    std::string objPath = "csg_room.obj";  ///< --obj PATH
    std::string gltfPath = "csg_room.glb"; ///< --gltf PATH
    float sizeX = 5.0f;                    ///< --size-x X [Limit: MIN_SIZE..MAX_SIZE]
    float sizeZ = 10.0f;                   ///< --size-z Z [Limit: MIN_SIZE..MAX_SIZE]
    bool bWindows = true;                  ///< --no-windows clears it
};

/// "csg-room": builds the simple room (a wall box with the room, two passages and four windows
/// subtracted), compiles it with the face BSP and writes the visible faces as OBJ (with MTL) and
/// binary glTF. Prints one line per file written. Returns 0 on success, 1 when a file could not
/// be written.
int runCsgRoomCommand(const CsgRoomOptions& options);
