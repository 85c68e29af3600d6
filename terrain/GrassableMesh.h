// Marks an object whose mesh, or the terrain on it, is a surface where grass may grow, and answers
// for a hit triangle whether it is grass: by its submesh's material or by its vertex colours.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Mesh;
class Terrain;
} // namespace engine

class GrassableMesh : public engine::Component {
public:
    static constexpr float COLOR_HIGH = 0.5f; // a grass colour is red above this, green and blue below

    engine::Ref<engine::Terrain> myTerrain;
    std::shared_ptr<engine::Mesh> m;
    std::int32_t grassMatIndex = 0;
    std::vector<int> meshTris;
    std::vector<std::vector<int>> meshSubmeshes;
    std::vector<bool> isGrasVert;
    bool bAlwaysIsGrass = false;
    bool bUseMeshColors = false;
    bool DebugPrintGrassMeshInfo = false;
    bool bautoAddForChildren = false;

    /// The terrain on the object, else the mesh of its filter (logged when there is none).
    void setupGrassable();
    /// Takes the mesh's triangles, submeshes and (with bUseMeshColors) grass vertices. [opt mesh]
    void setupForMesh(std::shared_ptr<engine::Mesh> mesh);
    /// Whether triangle t is grass; false for a triangle outside the mesh.
    bool isTriangleGrass(int t);
    static bool isGrassColor(const engine::Color& c);
    /// grassMatIndex = the first material whose main texture's name holds "grass", else 0.
    void detectGrassMatOnTargetMesh();
    void fDebugPrintGrassMeshInfo() const;
    /// Gives every object below this one (depth first, itself last) a GrassableMesh when missing.
    void autoAddForChildren();
};
