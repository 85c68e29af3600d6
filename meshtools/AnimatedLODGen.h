// Levels of detail for models whose meshes may be bound to bones. Each listed renderer's mesh is
// simplified once; every level is a copy of the renderer's object beside it, carrying the reduced
// mesh, cleaned of islands, slivers and empty submeshes. Reduction only rewrites index lists and
// reorders vertices with all their streams, so bone weights travel with their vertices and the
// copies stay bound to the same skeleton.
//
// Also here: the one LOD component that acts in a running scene (best quality on start) and the
// inspector report of a LOD group.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Mesh;
class Renderer;
} // namespace engine

/// The collapse order of one renderer's mesh.
class AnimatedLODGenForSingle {
public:
    std::vector<int> map;
    std::vector<int> permutation;
    std::vector<int> origTris; ///< the permuted triangles of the whole mesh
    int minResolution = -1;

    /// Every submesh of m cut down to the level keeping frac of the vertices. [m reordered]
    void setupLOD(engine::Mesh& m, float frac) const;
    /// origTris cut the same way, set as the whole mesh's only triangle list.
    void setupLOD_OLD(engine::Mesh& m, float frac) const;
    int MapVertex(int a, int mx) const;
    int budget(float frac) const;
};

class AnimatedLODGen : public engine::Component {
public:
    /// Default fractions of the vertices kept, island sizes, edge lengths and areas per level.
    static constexpr float DEFAULT_LEVELS[] = {1.0f, 0.5f, 0.25f, 0.1f};
    static constexpr int DEFAULT_ISLAND_VERTS[] = {0, 10, 20, 30};
    static constexpr float DEFAULT_MIN_EDGE = 0.000001f;
    static constexpr float DEFAULT_MIN_AREA = 0.000001f;
    /// Level i shows while the object covers at least levels[i] times this of the screen height.
    static constexpr float HEIGHT_FACTOR = 0.75f;
    static constexpr const char* CLONE_SUFFIX = "(Clone)";

    std::vector<engine::Ref<engine::Renderer>> tgs;
    std::vector<engine::Ref<engine::GameObject>> generated;
    // Inspector buttons beside the operations; nothing reads them.
    bool printLODstats = false;
    bool printLODstats_Submeshes = false;
    bool clearLODs = false;
    bool genLODs = false;
    std::vector<float> levels;
    std::vector<int> maxIslandVerts;
    std::vector<float> minEdgeLens;
    std::vector<float> minTriangleAreas;

    ~AnimatedLODGen() override;

    /// Checks every input first: a missing target, a target without a mesh or a level without
    /// its island, edge or area setting logs one error naming it and changes nothing.
    bool fGenLODs();
    void fClearLODs();
    void fPrintLODstats();
    void fPrintLODstats_Submeshes();

    /// The name without any trailing "(Clone)", however many.
    static std::string removeCloneString(std::string copy_name);
    /// Every vertex stream moves vertex i to permutation[i]; every submesh's indices follow.
    /// False (mesh unchanged) when the counts differ.
    static bool PermuteVertices(engine::Mesh& m_orig, std::span<const int> permutation);
    /// The shared mesh a target draws: its own for a skinned renderer, else its object's filter's.
    static std::shared_ptr<engine::Mesh> sourceMesh(engine::Renderer& r);

private:
    /// The empty lists take their defaults, when the levels are empty.
    void fillDefaults();
    bool checkInputs() const;
};

/// Makes every LOD group here and below show its best level until the object is almost gone.
class SetLODGroupsForBestQualityOnStart : public engine::Component {
public:
    /// Level j's height: BEST_HEIGHT / (j + 1).
    static constexpr float BEST_HEIGHT = 0.001f;
    ~SetLODGroupsForBestQualityOnStart() override;
    void Start() override;
};

/// Logs the triangles of each level of its object's LOD group.
class InspectorPrintLodInfo : public engine::Component {
public:
    bool bPrintLODInfo = false;
    ~InspectorPrintLodInfo() override;
    void PrintLODInfo();
};
