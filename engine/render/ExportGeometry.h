// Internal to the mesh writers: a mesh baked into the right-handed world space files expect.
#pragma once

#include "engine/render/MeshExport.h"

#include <array>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

/// Positions and normals in world space with x mirrored, windings flipped to match; uv as in the mesh.
struct ExportGeometry {
    std::vector<std::array<float, 3>> positions;
    std::vector<std::array<float, 3>> normals; ///< empty when the mesh has none
    std::vector<std::array<float, 2>> uvs;     ///< empty when the mesh has none
    std::vector<std::vector<int>> submeshes;

    static ExportGeometry bake(const ExportMesh& item);
};

/// Every distinct material of `meshes` (null included once), in first-use order, with the unique name
/// each writer uses; materialIndex[i][k] is the entry of item i's submesh k. Main textures that have
/// pixels (a non-empty Texture2D) are listed once each with a unique file-safe name ("Texture" when
/// unnamed); textureIndex[m] is material m's entry, -1 for none.
struct ExportMaterials {
    std::vector<const Material*> materials;
    std::vector<std::string> names;
    std::vector<std::vector<int>> materialIndex;
    std::vector<const Texture2D*> textures;
    std::vector<std::string> textureNames;
    std::vector<int> textureIndex;

    static ExportMaterials gather(std::span<const ExportMesh> meshes);
};

} // namespace engine
