// Topology repair: a mesh is read into a welded double-precision topology, and vertices lying
// inside a flat area (one plane) or on a crease (two planes) have their triangle corners moved
// onto the nearest neighbour on more planes. Only working copies of the index lists change; they
// are written back at the end without the triangles that collapsed. The same toolkit groups a
// mesh's open edges and tests whether a point lies inside it by casting rays.
//
// Only one repair may run at a time: the topology is static scratch state.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/math/Ray.h"
#include "geometry/kernel/dVec3.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Mesh;
class SkinnedMeshRenderer;
class Transform;
} // namespace engine

class FastMeshFixer {
public:
    /// Positions closer than this (plain distance) weld. [Units: world units]
    static constexpr double WELD_DISTANCE = 0.001;
    /// Two face normals are one plane when their squared difference is below this.
    static constexpr float SAME_PLANE_SQ = 0.001f;
    /// A mesh position is a vertex's copy within this squared distance. [Units: world units²]
    static constexpr float SAME_POINT_SQ = 0.01f;
    /// A corner moves onto a copy only when their vertex normals' dot reaches this (60 degrees).
    static constexpr float NORMALS_MIN_DOT = 0.5f;
    /// Start of the nearest-neighbour search. [Units: world units]
    static constexpr float NO_DISTANCE = 99990.0f;
    static constexpr double MIN_NORMAL_LENGTH = 1e-9;
    /// Smoothing angle of the normals computed for a mesh that has none. [Units: degrees]
    static constexpr float NORMALS_SMOOTHING_ANGLE = 60.0f;
    /// The highest fix level: creases of two planes.
    static constexpr int MAX_FIX_LEVEL = 2;

    class Edge;
    class Tri;

    class Vertex {
    public:
        dVec3 pos;
        std::vector<Edge*> edges;
        std::vector<Tri*> tris; ///< twice for a triangle naming it twice
        int index = 0;
        bool bCollapsed = false; ///< moved by an earlier step of this repair [internal]

        Edge* findEdgeTo(const Vertex* v) const;
        bool isConnectedTo(const Vertex* v) const { return findEdgeTo(v) != nullptr; }
    };

    class Edge {
    public:
        Vertex* a = nullptr;
        Vertex* b = nullptr;
        Tri* triA = nullptr;
        Tri* triB = nullptr;
        int openEdgeGroup = -1;

        bool isConnectedTo(const Edge* e) const { return findSharedVerex(e) != nullptr; }
        bool isConnectedTo(const Vertex* v) const { return a == v || b == v; }
        Vertex* findSharedVerex(const Edge* e) const;
        Vertex* findOther(const Vertex* v) const { return v == a ? b : v == b ? a : nullptr; }
        Vertex* getVertex(int i) const { return i == 0 ? a : b; }
        bool isMatched() const { return triA != nullptr && triB != nullptr; }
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

        Edge* getEdge(int i) const { return i == 0 ? eA : i == 1 ? eB : eC; }
        Vertex* getVertex(int i) const { return i == 0 ? a : i == 1 ? b : c; }
        bool hasEdge(const Edge* e) const { return eA == e || eB == e || eC == e; }
        bool hasVertex(const Vertex* v) const { return a == v || b == v || c == v; }
        bool hasVertices(const Vertex* x, const Vertex* y, const Vertex* z) const
        {
            return hasVertex(x) && hasVertex(y) && hasVertex(z);
        }
        Edge* findCommonEdge(const Tri* t) const;
        bool isIncreasingOrderEdge(const Edge* e) const;
        void calcNormal();
    };

    class EdgeGroup {
    public:
        std::vector<Edge*> edges;
        engine::Vector3 center;
        std::vector<Vertex*> findUniqueVertices() const;
    };

    /// A line for the editor to draw. [Units: world space, seconds]
    struct DebugLine {
        engine::Vector3 from;
        engine::Vector3 to;
        float duration = 0.0f;
    };
    static constexpr float DEBUG_LINE_SECONDS = 1000.0f;

    static std::vector<Vertex*> wVerts;
    static std::vector<Edge*> wEdges;
    static std::vector<Edge*> oEdges;
    static std::vector<Tri*> wTris;
    static engine::Mesh* workMesh;
    static std::vector<std::vector<int>> workTris;
    static std::vector<std::vector<int>> workRefVerts;
    static std::vector<EdgeGroup> edgeGroups;
    static int openEdgeGroups;
    static bool bExtraPrecise;
    static int MIN_REQUIRED_RAYCASTS_HITTING_OUTSIDE;
    static double Epsilon;
    /// Normals gathered by the last countVertexPlanes; grows as a vertex needs.
    static std::vector<engine::Vector3> bufNorms;
    static int curNorms;
    /// The renderer whose points count as inside with no ray hitting outside.
    static std::string insideWithoutMissesRendererName;
    /// Lines the debug drawing asked for, oldest first.
    static std::vector<DebugLine> debugLines;

    /// Repairs m in place, at most maxVertsToFix steps, and returns it. A mesh without normals
    /// gets them (smoothed at 60 degrees) first, since the collapse compares them.
    static engine::Mesh& fastFixMesh(engine::Mesh& m, int maxVertsToFix);
    static void addMesh(const engine::Mesh& m);
    static Vertex* registerVertex(const dVec3& p);
    static Tri* addTri(const dVec3& a, const dVec3& b, const dVec3& c);
    static Tri* addTri(Vertex* a, Vertex* b, Vertex* c);
    static Edge* registerEdge(Vertex* x, Vertex* y, Tri* t);
    static bool fixNextVert(int fixLevel);
    static int countVertexPlanes(const Vertex* v);
    static int collapseVertex(Vertex* v, const Vertex* tg);
    static bool comparePts(const engine::Vector3& p, const Vertex* v);
    static bool comparePts(const engine::Vector3& a, const engine::Vector3& b);
    static int findVertexIndex(int a, int b, int c, const Vertex* v);
    static int collapseIndex(int v, int vi, int tgi) { return v == vi ? tgi : v; }
    static bool isConnectedInTriangle(int m, int tgi, int vi);
    static void assignOpenEdgesGroups();
    static void debugDrawOpenEdgeLoops(const engine::Mesh& m, const engine::Transform* t, bool bAddTris);
    static void debugDrawEdge(const Edge* e, const engine::Transform* t);
    static void debugDrawLine(const engine::Vector3& a, const engine::Vector3& b, const engine::Transform* t);
    static bool isPointInside(const engine::Vector3& p);
    static bool simpleRaycast(const engine::Ray& ray);
    static bool Intersect(const engine::Vector3& p1, const engine::Vector3& p2, const engine::Vector3& p3,
                          const engine::Ray& ray);
    static void setMinRequiredRaycastsHittingOutsideFromTargetMeshRenderer(const engine::SkinnedMeshRenderer& r);
    static engine::Mesh& removeMeshIslands(engine::Mesh& m, int maxIslandTris);
    /// Empties the topology and restores the defaults.
    static void reset();

private:
    static std::vector<std::unique_ptr<Vertex>> ownVerts;
    static std::vector<std::unique_ptr<Edge>> ownEdges;
    static std::vector<std::unique_ptr<Tri>> ownTris;
};

/// Repairs every mesh of its object and active children from inspector commands.
class FastFixMeshOnStart : public engine::Component {
public:
    // Inspector toggles beside the commands; nothing reads them.
    bool bFixNextVertex = false;
    bool bFixNextVertices10 = false;

    ~FastFixMeshOnStart() override;
    void FixNextVertex() { fixVertices(1); }
    void FixNextVertices10() { fixVertices(FIX_MANY); }
    void fixVertices(int maxCnt);

private:
    static constexpr int FIX_MANY = 10;
};
