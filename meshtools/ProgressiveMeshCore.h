// The progressive-mesh scheme shared by the four simplifiers (LODGen, LODGen2, LODGen3, LODGen4):
// vertices are removed one at a time, each moving onto the neighbour whose edge changes the
// surface least, and the run records every vertex's rank in that order (`permutation`) and, per
// rank, the rank it moved onto (`map`). A caller reads a reduced mesh for any vertex budget from
// those two lists alone (LODGenTester1::MapVertex).
//
// The variants differ in the cost penalty, the start of the cheapest-edge search, the choice of
// the next vertex and, for LODGen4, adjacency by position instead of by vertex object. Each run
// takes a new object: the working lists are not cleared between runs.
//
// Selection: the plain form finds the next vertex by a pass over the live vertices on every step
// (quadratic); the indexed form keeps the candidates in heaps ordered by (cost, input index) and
// gives the same order, ties and minimum resolution. LODGen4's positional adjacency changes the
// border state of vertices anywhere near a collapse, so it always runs the plain form.
#pragma once

#include "engine/math/Math.h"
#include "meshtools/IndexedMinHeap.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

enum class LODGenVariant : std::uint8_t { LODGen, LODGen2, LODGen3, LODGen4 };

enum class LODGenSelection : std::uint8_t {
    Plain,   ///< a pass over the live vertices per step, as the scheme states it
    Indexed, ///< heaps of candidates; the same results in O(n log n) selection
};

/// Outcome of one run; the lists are empty unless bOk.
struct ProgressiveMeshResult {
    bool bOk = false;
    std::vector<int> map;         ///< per rank: the rank moved onto, 0 for a removal without target
    std::vector<int> permutation; ///< per input index: its rank (the last removed has rank 0)
    int minResolution = 0;        ///< live vertices when only border vertices remained; 0 if never
};

template <LODGenVariant K>
class ProgressiveMeshCore {
public:
    /// The class name that leads this variant's log lines ("LODGen3").
    static constexpr const char* className()
    {
        return K == LODGenVariant::LODGen    ? "LODGen"
               : K == LODGenVariant::LODGen2 ? "LODGen2"
               : K == LODGenVariant::LODGen3 ? "LODGen3"
                                             : "LODGen4";
    }
    /// Added to length x curvature when the edge or its vertex lies on a border.
    static constexpr float BORDER_PENALTY = K == LODGenVariant::LODGen    ? 0.0f
                                            : K == LODGenVariant::LODGen2 ? 10000.0f
                                                                          : 100000.0f;
    /// Start of the cheapest-edge search: an edge must cost strictly less to become the target.
    static constexpr float SEARCH_START = K == LODGenVariant::LODGen2 ? 10000000.0f : 1000000.0f;
    /// Cost of a vertex without neighbours; below every edge cost, so it goes first.
    static constexpr float LONE_COST = -0.01f;
    /// A triangle normal this short or shorter becomes zero. [Units: world units²]
    static constexpr float MIN_NORMAL_LENGTH = 0.00001f;
    /// LODGen4: a corner this close (squared, strictly below) is a corner at v. [Units: world units²]
    static constexpr float CORNER_DISTANCE_SQ = 0.01f;
    /// LODGen4: two vertices this close (squared, strictly below) share a position. [Units: world units²]
    static constexpr float SAME_POSITION_SQ = 0.001f;
    static constexpr bool bPositional = K == LODGenVariant::LODGen4;
    /// Indexed cost search: up to this many faces at a vertex, all face-pair terms are made first.
    static constexpr std::size_t FEW_FACES = 16;
    static constexpr bool bTieredSelection = K == LODGenVariant::LODGen3 || K == LODGenVariant::LODGen4;

    class Triangle;

    class Vertex {
    public:
        engine::Vector3 position; ///< never changes
        int id = 0;               ///< index in the input positions
        std::vector<Vertex*> neighbor;
        std::vector<Triangle*> face;
        float objdist = 0.0f;       ///< cost of the cheapest collapse from here
        Vertex* collapse = nullptr; ///< its target, or none
        bool bBorderEdge = false;   ///< LODGen2: the edge to `collapse` is a border edge
        bool bLive = true;          ///< still in `vertices`

        /// Drops n from `neighbor` when no triangle of this vertex has n as a corner.
        void RemoveIfNonNeighbor(Vertex* n);
        /// a->RemoveIfNonNeighbor(b), then b->RemoveIfNonNeighbor(a).
        static void dropIfApart(Vertex* a, Vertex* b);
        /// LODGen4's equal-position test.
        bool comparePosition(const Vertex& u) const;
    };

    class Triangle {
    public:
        std::array<Vertex*, 3> vertex{};
        engine::Vector3 normal;
        bool bLive = true; ///< still in `triangles`

        /// (p1 - p0) x (p2 - p1), unit length, or zero when MIN_NORMAL_LENGTH or shorter.
        void ComputeNormal();
        bool HasVertex(const Vertex* v) const;
        /// LODGen4's corner test.
        bool HasVertexPos(const Vertex* v) const;
        /// Corner test of this variant: identity, or position for LODGen4.
        bool hasCorner(const Vertex* v) const { return bPositional ? HasVertexPos(v) : HasVertex(v); }
        /// Puts vnew in the first corner that is vold (LODGen4: at vold's position), tried in the
        /// order 0, 1, else corner 2; moves this triangle from vold's face list to vnew's; fixes
        /// the neighbour lists of the corners and recomputes the normal. bOldGoes: vold is
        /// deleted before its lists are read again, so its edges are left for that.
        void ReplaceVertex(Vertex* vold, Vertex* vnew, bool bOldGoes = false);
    };

    explicit ProgressiveMeshCore(LODGenSelection selection = LODGenSelection::Indexed);
    ProgressiveMeshCore(const ProgressiveMeshCore&) = delete;
    ProgressiveMeshCore& operator=(const ProgressiveMeshCore&) = delete;
    ~ProgressiveMeshCore();

    /// The whole run. A triangle list whose length is not a multiple of 3, or an index outside
    /// the positions (negative ones included), is refused with an error before any collapse: the
    /// result is not ok and its lists are empty. Degenerate triangles are logged and built.
    ProgressiveMeshResult run(std::span<const engine::Vector3> positions, std::span<const int> triangles);

    // The steps of a run, under the family's names. [internal; public for tests]
    void AddVertex(std::span<const engine::Vector3> positions);
    void AddFaces(std::span<const int> triangles);
    void ComputeAllEdgeCollapseCosts();
    void ComputeEdgeCostAtVertex(Vertex* v);
    float ComputeEdgeCollapseCost(Vertex* u, Vertex* v, bool& bBorderEdge);
    int CountTrisOnEdge(Vertex* u, Vertex* v);
    bool TriHasSilhouetteEdge(Triangle* tri, Vertex* u);
    bool HasSilhouetteEdge(Vertex* u);
    Vertex* MinimumCostEdge();
    void Collapse(Vertex* u, Vertex* v);
    void deleteFace(Triangle* t);
    void deleteVertex(Vertex* u);
    /// LODGen4: the live triangles with a corner at u, in `triangles` order.
    std::vector<Triangle*> findVertTriangles(const Vertex* u) const;

    std::vector<Vertex>& allVertices() { return vertices; }
    int min_resolution = -1;

private:
    /// u's triangles for the border tests and the cost: its face list, or LODGen4's scan.
    /// [The reference lasts until the next call.]
    const std::vector<Triangle*>& trianglesOf(const Vertex* u);
    static int countOnEdge(const std::vector<Triangle*>& tris, const Vertex* v);
    static bool triHasBorder(const std::vector<Triangle*>& tris, const Triangle* tri, const Vertex* u);
    static bool hasBorder(const std::vector<Triangle*>& tris, const Vertex* u);
    /// hasBorder of u's own face list by counting its corners. [indexed form, not LODGen4]
    bool countedBorder(const Vertex* u);
    /// ComputeEdgeCostAtVertex's search with the face-pair terms made once per vertex; keeps
    /// the vertex's border flag. [indexed form, not LODGen4]
    void indexedEdgeCosts(Vertex* v);
    float edgeCost(const std::vector<Triangle*>& tris, bool bUBorder, Vertex* u, Vertex* v, bool& bBorderEdge);
    void widenNeighbors();
    /// The vertices whose cost a collapse of u changes, into list.
    void recomputeList(Vertex* u, std::vector<Vertex*>& list);
    /// Marks v for refreshTouched and its border flag stale. [indexed form; inline, as every
    /// topology change calls it]
    void touch(Vertex* v)
    {
        if (selection != LODGenSelection::Indexed) {
            return;
        }
        const auto id = static_cast<std::size_t>(v->id);
        bBorderFresh[id] = 0;
        if (bTouched[id] == 0) {
            bTouched[id] = 1;
            touched.push_back(v);
        }
    }
    void touch(const Triangle* t)
    {
        for (Vertex* c : t->vertex) {
            touch(c);
        }
    }
    /// v's index in `vertices`, found without reading v.
    std::size_t slotOf(const Vertex* v) const { return static_cast<std::size_t>(v - vertices.data()); }
    /// Puts every touched vertex into the heaps it belongs to now. [indexed form]
    void refreshTouched();
    Vertex* plainMinimum();
    Vertex* indexedMinimum();

    LODGenSelection selection;
    std::vector<Vertex> vertices;    ///< by id; dead ones stay with bLive false
    std::vector<Triangle> triangles; ///< in creation order; dead ones stay with bLive false
    int liveCount = 0;
    // Indexed form: lone vertices, non-border candidates and all candidates, by (objdist, id).
    IndexedMinHeap lone;                       ///< live vertices without a target, by id
    IndexedMinHeap nonBorder;                  ///< live vertices with a target and no border edge
    IndexedMinHeap candidates;                 ///< tiered: live vertices with a target; flat: every live vertex
    bool bCandidatesBuilt = !bTieredSelection; ///< tiered: candidates is filled once it is first needed
    std::vector<char> bBorder;                 ///< cached HasSilhouetteEdge of each vertex
    std::vector<char> bBorderFresh;            ///< bBorder still holds since the vertex's faces last changed
    std::vector<char> bTouched;
    std::vector<Vertex*> touched;
    std::vector<Vertex*> recomputeScratch;    ///< Collapse's recomputeList
    std::vector<Triangle*> scanned;           ///< LODGen4: the last findVertTriangles
    std::vector<const Triangle*> sideScratch; ///< edgeCost's triangles on the edge
    std::vector<float> pairScratch;           ///< indexedEdgeCosts: the term of each face pair
    std::vector<const Vertex*> cornerScratch; ///< countedBorder's corners
    std::vector<int> cornerCount;             ///< countedBorder: faces per corner, by id; zero between calls
    std::vector<float> lengthScratch;         ///< indexedEdgeCosts: the length of each edge, by slot
    std::vector<engine::Vector3> where;       ///< the vertices' positions, packed for the cost search
    std::vector<int> localIndex;              ///< indexedEdgeCosts: neighbour slot by id; -1 between calls
    std::vector<int> sideCount;               ///< indexedEdgeCosts: faces having each neighbour, by slot
    std::vector<int> sidePair;                ///< indexedEdgeCosts: the first two of them, by slot
    std::vector<std::size_t> sideList;        ///< indexedEdgeCosts: all of them, for an edge of other than two
};

extern template class ProgressiveMeshCore<LODGenVariant::LODGen>;
extern template class ProgressiveMeshCore<LODGenVariant::LODGen2>;
extern template class ProgressiveMeshCore<LODGenVariant::LODGen3>;
extern template class ProgressiveMeshCore<LODGenVariant::LODGen4>;
