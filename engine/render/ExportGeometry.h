// Internal to the mesh writers: a mesh baked into the right-handed world space files expect.
#pragma once

#include "engine/render/MeshExport.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Texture2D;

/// Positions and normals in world space with x mirrored, windings flipped to match; uv as in the
/// mesh. Only the vertices a triangle uses, in the mesh's order.
struct ExportGeometry {
    std::vector<std::array<float, 3>> positions;
    std::vector<std::array<float, 3>> normals; ///< empty when the mesh has none
    std::vector<std::array<float, 2>> uvs;     ///< empty when the mesh has none
    std::vector<std::vector<int>> submeshes;

    static ExportGeometry bake(const ExportMesh& item);
};

/// Every distinct material of `meshes` (null included once), in first-use order, with the unique name
/// each writer uses; materialIndex[i][k] is the entry of item i's submesh k. Main textures that have
/// pixels (a non-empty Texture2D) are listed once each; textureIndex[m] is material m's entry, -1 for
/// none. Textures whose pixels encode to the same PNG share one image, named (unique and file-safe,
/// "Texture" when unnamed) after the first of them; textureImage[t] is texture t's image.
struct ExportMaterials {
    std::vector<const Material*> materials;
    std::vector<std::string> names;
    std::vector<std::vector<int>> materialIndex;
    std::vector<const Texture2D*> textures;
    std::vector<int> textureIndex;
    std::vector<int> textureImage;
    std::vector<std::vector<std::uint8_t>> images; ///< PNG bytes; empty where the pixels would not encode
    std::vector<std::string> imageNames;

    static ExportMaterials gather(std::span<const ExportMesh> meshes);
};

/// Hands out names no earlier claim got: a repeated one gets "_2", "_3"... (the first free).
class ExportNames {
public:
    std::string claim(const std::string& base);

private:
    std::unordered_set<std::string> taken;
    std::unordered_map<std::string, int> nextSuffix;
};

} // namespace engine
