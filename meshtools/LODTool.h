// Two baking tools that read the levels of detail of a static model from one simplifier run and
// put each level on a child object "LOD" + n, registered in the object's LOD group. LODTool
// reduces the whole mesh as one triangle list (and leaves the mesh reordered by the collapse
// order); NewLODTool reduces each submesh on its own, keeps the mesh untouched and may thin the
// seams between submeshes afterwards.
#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Mesh;
class MeshFilter;
class MeshRenderer;
} // namespace engine

/// One level: the share of the vertices it keeps.
struct LODDef {
    int percentage = 0; ///< [Units: percent] [Limit: 0..100]
    int trianglesCount = 0;
};

/// The commands both tools share. A build checks its inputs before it touches anything: without
/// a mesh filter, a mesh or a renderer it logs one error naming what is missing and changes
/// nothing.
class LODBakeTool : public engine::Component {
public:
    /// First added level keeps this share, the second SECOND_PERCENTAGE, then each STEP less.
    static constexpr int FIRST_PERCENTAGE = 66;
    static constexpr int SECOND_PERCENTAGE = 33;
    static constexpr int PERCENTAGE_STEP = 5;
    static constexpr int MIN_STEPPED_PERCENTAGE = 1;
    /// Name start of the children a build makes (and a clear destroys).
    static constexpr const char* CHILD_PREFIX = "LOD";

    std::vector<LODDef> lods;
    bool useOriginalMeshAsFirstLOD = true;
    float normalsSmoothingAngle = 60.0f; ///< [Units: degrees]

    ~LODBakeTool() override;

    void addLOD();
    /// Removes entry i and builds again; nothing for i at or past the end (or negative).
    void removeLOD(int i);
    void clearConfiguration();
    void buildSingleLowestLOD();
    /// Destroys the children named "LOD..." (last to first) and the LOD group.
    virtual void clearLODs();
    virtual bool buildLODs() = 0;

    /// Budget of a level: max(minResolution, entries x frac truncated).
    static int levelBudget(std::size_t mapEntries, int minResolution, float frac);

protected:
    struct Inputs {
        engine::MeshFilter* filter = nullptr;
        std::shared_ptr<engine::Mesh> mesh;
        engine::MeshRenderer* renderer = nullptr;
    };
    /// The filter, its shared mesh and the renderer of this object; false (one error naming what
    /// is missing) when any of them is not there.
    bool findInputs(const char* who, Inputs& in) const;
    /// A new child "LOD" + n at the object's origin with a renderer of the object's materials and a
    /// filter.
    engine::GameObject* makeLevelChild(int n, const engine::MeshRenderer& source);
};

class LODTool : public LODBakeTool {
public:
    std::vector<int> map;
    std::vector<int> permutation;
    std::vector<int> origTris; ///< the permuted triangle list of the last build
    int minResolution = -1;

    ~LODTool() override;

    bool buildLODs() override;
    /// The triangles of the level keeping frac of the vertices, in permuted indices.
    std::vector<int> buildIndices(float frac) const;
};

/// One submesh's collapse order; ranks cover every vertex of the whole mesh.
struct LODSubmesh {
    std::vector<int> map;
    std::vector<int> permutation;
    std::vector<int> permutedTris;    ///< the submesh's indices as ranks
    std::vector<int> permutedTrisInv; ///< per rank, the vertex holding it
    int minResolution = -1;
};

class NewLODTool : public LODBakeTool {
public:
    bool moveOriginalMeshFirstLodToSeparateGameObject = true;
    std::vector<LODSubmesh> submeshes;
    bool bQuitGUI = true;
    bool bUseExtraCollapser = false;
    float screenRelativeTransitionHeightMult = 1.0f;

    ~NewLODTool() override;

    /// Also switches the object's own renderer back on, which a build with the move flag turned
    /// off: without levels the object shows its own mesh again.
    void clearLODs() override;
    bool buildLODs() override;
    /// The triangles of one submesh's level keeping frac of the vertices, as ranks.
    static std::vector<int> buildIndices(float frac, const LODSubmesh& sub);
};
