// Internal to the mesh writers: a mesh baked into the right-handed world space files expect.
#pragma once

#include "engine/render/MeshExport.h"

#include <array>
#include <string>
#include <vector>

namespace engine {

/// Positions and normals in world space with x mirrored, windings flipped to match; uv as in the mesh.
struct ExportGeometry {
    std::vector<std::array<float, 3>> positions;
    std::vector<std::array<float, 3>> normals;   ///< empty when the mesh has none
    std::vector<std::array<float, 2>> uvs;       ///< empty when the mesh has none
    std::vector<std::vector<int>> submeshes;

    static ExportGeometry bake(const ExportMesh& item);
};

/// Every distinct material of `meshes` (null included once), in first-use order, with the unique name
/// each writer uses; materialIndex[i][k] is the entry of item i's submesh k.
struct ExportMaterials {
    std::vector<const Material*> materials;
    std::vector<std::string> names;
    std::vector<std::vector<int>> materialIndex;

    static ExportMaterials gather(std::span<const ExportMesh> meshes);
};

} // namespace engine
