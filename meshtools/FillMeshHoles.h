// Closes the holes of a mesh. The mesh is welded into a double-precision topology; then, one
// triangle at a time, two open edges meeting at a vertex are joined by the triangle across their
// open ends: pairs whose closing edge does not exist yet go first, among them the pair meeting at
// the smallest usable angle, and the new triangle is wound against its neighbour.
//
// The result keeps the mesh's texture coordinates and submeshes: a welded vertex stays split
// where its corners' coordinates differ, a new triangle joins the submesh of the open edge it
// closes and takes that edge's corners, and normals are recomputed at 60 degrees.
//
// Welds look only at the vertices of nearby grid cells, and the pairs of open edges wait in a heap
// ordered as a pass over the open edges in their order would find them, so each step looks only at
// the pairs the last triangle changed.
//
// Only one fill may run at a time: the topology is static scratch state.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "geometry/kernel/dVec3.h"
#include "meshtools/MeshVertexGrid.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
class Mesh;
} // namespace engine

class FillMeshHoles {
public:
    /// Positions closer than this (squared) weld into one vertex. [Units: world units²]
    static constexpr double WELD_SQ = 0.001;
    /// Texture coordinates closer than this (squared) share an output vertex.
    static constexpr float UV_SAME_SQ = 1e-5f;
    /// Two edges this close to one line (|cosine| above) are never joined; a vertex this close to
    /// the line of a closing edge blocks it.
    static constexpr double LINE_DOT = 0.99;
    /// Score cost of a pair whose closing edge already exists.
    static constexpr double EXISTING_EDGE_COST = 10.0;
    static constexpr double NO_SCORE = -99999.0;
    /// A normal this short stays as it was. [Units: world units²]
    static constexpr double MIN_NORMAL_LENGTH = 1e-9;
    /// The on-start driver's limit: every hole closes.
    static constexpr int UNLIMITED_TRIS = 99999999;
    /// Smoothing angle of the result's normals. [Units: degrees]
    static constexpr float NORMALS_SMOOTHING_ANGLE = 60.0f;

    class Edge;
    class Tri;

    class Vertex {
    public:
        dVec3 pos;
        std::vector<Edge*> edges;
        int index = 0;
        int firstOut = -1; ///< the first output vertex made at this vertex [internal]
        // (newVertex resets each field for reuse.)

        Edge* findEdgeTo(const Vertex* v) const;
        bool isConnectedTo(const Vertex* v) const { return findEdgeTo(v) != nullptr; }
    };

    class Edge {
    public:
        Vertex* a = nullptr;
        Vertex* b = nullptr;
        Tri* triA = nullptr;
        Tri* triB = nullptr;
        /// Place among the open edges (later appended, higher); -1 while not open. [internal]
        std::int64_t openOrder = -1;

        bool isConnectedTo(const Edge* e) const { return findSharedVerex(e) != nullptr; }
        bool isConnectedTo(const Vertex* v) const { return a == v || b == v; }
        Vertex* findSharedVerex(const Edge* e) const;
        Vertex* findOther(const Vertex* v) const { return v == a ? b : v == b ? a : nullptr; }
        bool isMatched() const { return triA != nullptr && triB != nullptr; }
        /// Unit vector from b to a.
        dVec3 calcDirection() const;
    };

    class Tri {
    public:
        dVec3 normal;
        Vertex* a = nullptr;
        Vertex* b = nullptr;
        Vertex* c = nullptr;
        Edge* eA = nullptr;
        Edge* eB = nullptr;
        Edge* eC = nullptr;
        int submesh = 0;
        /// Output vertex of each corner (a, b, c). [internal]
        std::array<int, 3> out{-1, -1, -1};

        Edge* getEdge(int i) const { return i == 0 ? eA : i == 1 ? eB : eC; }
        Vertex* getVertex(int i) const { return i == 0 ? a : i == 1 ? b : c; }
        bool hasEdge(const Edge* e) const { return eA == e || eB == e || eC == e; }
        bool hasVertex(const Vertex* v) const { return a == v || b == v || c == v; }
        bool hasVertices(const Vertex* x, const Vertex* y, const Vertex* z) const
        {
            return hasVertex(x) && hasVertex(y) && hasVertex(z);
        }
        Edge* findCommonEdge(const Tri* t) const;
        /// True when the triangle runs along e from e.a to e.b, false when from e.b to e.a; an
        /// edge not on the triangle logs an error and gives false.
        bool isIncreasingOrderEdge(const Edge* e) const;
        void calcNormal();
        /// Output vertex at corner v, or -1.
        int outAt(const Vertex* v) const;
    };

    static std::vector<Vertex*> wVerts;
    static std::vector<Edge*> wEdges;
    static std::vector<Edge*> oEdges;
    static std::vector<Tri*> wTris;

    /// A new mesh: m's welded vertices and triangles plus up to maxTrisToAdd closing triangles
    /// (none below 1). m is unchanged.
    static std::shared_ptr<engine::Mesh> fillMeshHoles(const engine::Mesh& m, int maxTrisToAdd);
    /// One closing step; false when no pair of open edges qualifies.
    static bool addNextTri();
    static bool connectEdges(Edge* ie, Edge* je);
    /// Whether some other vertex lies between a and b, almost on their line.
    static bool isThereVertexBetween(const Vertex* a, const Vertex* b);
    static void swapTri(Tri* t);
    static Vertex* registerVertex(const dVec3& p);
    static Tri* addTri(const dVec3& a, const dVec3& b, const dVec3& c);
    static Tri* addTri(Vertex* a, Vertex* b, Vertex* c);
    static Edge* registerEdge(Vertex* x, Vertex* y, Tri* t);
    /// Empties the topology.
    static void clear();

private:
    /// Two open edges meeting at s, first the earlier open one, as the step would join them.
    struct Pair {
        double score = 0.0;
        double d = 0.0; ///< the cosine the score came from
        Edge* first = nullptr;
        Edge* second = nullptr;
        std::int64_t firstOrder = 0;
        std::int64_t secondOrder = 0;
        Vertex* s = nullptr;
        Vertex* p = nullptr;      ///< the far end of first
        Vertex* r = nullptr;      ///< the far end of second
        bool bHadClosing = false; ///< whether the edge p-r existed when scored
    };
    /// Heap order: the better pair, and among equals the one a pass in open order meets first.
    static bool comesAfter(const Pair& x, const Pair& y);
    static bool closeNext();
    static void buildFront();
    static void pushPair(Edge* first, Edge* second);
    static bool scorePair(Pair& c);
    static void compactOpen();
    static void removeOpen(Edge* e);
    static void appendOpen(Edge* e);
    static std::vector<Pair> front;
    static bool bFrontBuilt;
    static MeshVertexGrid weldGrid;
    static MeshVertexGrid betweenGrid;
    static bool bBetweenGridBuilt;
    /// Records in fixed blocks: they never move, and come a block rather than one allocation at a
    /// time. Emptying keeps the blocks (and what the records hold) for the next fill to reuse.
    template <class T>
    class Pool {
    public:
        /// The next record, default-made or as a past fill left it.
        T* take()
        {
            if (used == blocks.size() * BLOCK) {
                blocks.push_back(std::make_unique<T[]>(BLOCK));
            }
            T* r = &blocks[used / BLOCK][used % BLOCK];
            ++used;
            return r;
        }
        void empty() { used = 0; }

    private:
        static constexpr std::size_t BLOCK = 256;
        std::vector<std::unique_ptr<T[]>> blocks;
        std::size_t used = 0;
    };
    static Pool<Vertex> ownVerts;
    static Pool<Edge> ownEdges;
    static Pool<Tri> ownTris;
    /// addTri without the normal.
    static Tri* linkTri(Vertex* a, Vertex* b, Vertex* c);
    static Vertex* newVertex();
    static Edge* newEdge();
    static Tri* newTri();
    /// Vertices tested one by one since the last clear, before the blocking grid is built.
    static std::size_t betweenScanned;
    /// Per output vertex: the next output vertex made at the same welded vertex, or -1.
    static std::vector<int> nextVariant;
    /// Per vertex of the mesh being filled: its welded vertex and its output vertex (or -1).
    static std::vector<Vertex*> welded;
    static std::vector<int> outOf;
    static std::int64_t nextOpenOrder;
    /// isThereVertexBetween by (a, b) index: vertices never move while holes close.
    static std::unordered_map<std::uint64_t, bool> betweenCache;
};

/// Replaces every mesh of its object and active children with its filled form.
void fillMeshHolesBelow(engine::GameObject& go, int maxTrisToAdd);

/// Closes every hole of every mesh of its object and its active children when it starts.
class FillMeshHolesOnStart : public engine::Component {
public:
    ~FillMeshHolesOnStart() override;
    void Start() override;
};

/// Closes holes a few triangles per inspector command.
class FillMeshHolesOnInspectorButton : public engine::Component {
public:
    // Inspector toggles beside the commands; nothing reads them.
    bool bfillNextHole = false;
    bool bfillNextHoleX5 = false;
    bool bfillNextHoleX10 = false;
    bool bfillNextHoleX15 = false;

    ~FillMeshHolesOnInspectorButton() override;
    void fillNextHole() { fillNextHoles(1); }
    void fillNextHoleX5() { fillNextHoles(5); }
    void fillNextHoleX10() { fillNextHoles(10); }
    void fillNextHoleX15() { fillNextHoles(15); }
    void fillNextHoles(int count);
};

/// Shows the filled and the unfilled mesh of its object in turn, one second each.
class HoleFillingTester : public engine::Component {
public:
    engine::Ref<engine::GameObject> filled;
    engine::Ref<engine::GameObject> original;
    float timeLeft = 0.0f; ///< [Units: s]

    ~HoleFillingTester() override;
    void Start() override;
    void Update() override;
};

class FillMeshHolesOnStartAlt : public engine::Component {
public:
    ~FillMeshHolesOnStartAlt() override;
};
