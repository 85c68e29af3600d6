// The hole filler as it was before its open-edge front and welds were indexed: every step rescans
// all open edges and every weld compares against all vertices. Kept for tests only, to check that
// the indexed filler adds the same triangles in the same order.
//
// Closes the holes of a mesh. The mesh is welded into a double-precision topology; then, one
// triangle at a time, two open edges meeting at a vertex are joined by the triangle across their
// open ends: pairs whose closing edge does not exist yet go first, among them the pair meeting at
// the smallest usable angle, and the new triangle is wound against its neighbour.
//
// The result keeps the mesh's texture coordinates and submeshes: a welded vertex stays split
// where its corners' coordinates differ, a new triangle joins the submesh of the open edge it
// closes and takes that edge's corners, and normals are recomputed at 60 degrees.
//
// Only one fill may run at a time: the topology is static scratch state.
#pragma once

#include "engine/math/Math.h"
#include "geometry/kernel/dVec3.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
class Mesh;
} // namespace engine

class FillMeshHolesReference {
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
    static void removeOpen(Edge* e);
    static void appendOpen(Edge* e);
    static std::vector<std::unique_ptr<Vertex>> ownVerts;
    static std::vector<std::unique_ptr<Edge>> ownEdges;
    static std::vector<std::unique_ptr<Tri>> ownTris;
    static std::int64_t nextOpenOrder;
    /// isThereVertexBetween by (a, b) index: vertices never move while holes close.
    static std::unordered_map<std::uint64_t, bool> betweenCache;
};
