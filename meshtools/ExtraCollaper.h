// Thins out the vertices along the seam between two submeshes: where the seam runs nearly
// straight, a seam vertex moves onto its neighbour along the seam and the two triangles that
// become empty (one on each side) leave their index lists. Works on the mesh in place; vertex
// count, texture coordinates, normals and submesh count stay.
//
// After a collapse the kept point lists only one border edge and a dangling one, so it cannot end
// another collapse until the data is built again from the changed mesh.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Mesh;
} // namespace engine

class ExtraCollaper {
public:
    /// Corners closer than this (squared) make the triangle degenerate at build. [Units: world units²]
    static constexpr float DEGENERATE_SIDE_SQ = 1e-4f;
    /// Positions (and texture coordinates) closer than this (squared) are one. [Units: world units²]
    static constexpr float WELD_SQ = 0.001f;
    /// Mesh vertices this close (squared) to the removed one move with it. [Units: world units²]
    static constexpr float MOVE_SQ = 1e-4f;
    /// The LOD baking tool's straightness threshold.
    static constexpr float LOD_TOOL_MIN_DOT = 0.6f;

    class Edge;
    class Tri;
    class Vert;

    class Point {
    public:
        engine::Vector3 pos;
        std::vector<Vert*> verts;
        std::vector<Edge*> edges;

        bool hasDanglingEdge() const;
        int countBorderEdges() const;
        /// Dot of the unit directions to the far ends of the two border edges; -1 where the seam
        /// runs straight through. [Limit: exactly two border edges, else 1]
        float calcTwoBorderEdgesDotFactor() const;
        Edge* findEdgeTo(const Point* p) const;
    };

    class Vert {
    public:
        engine::Vector2 uv;
        Point* p = nullptr;

        void replacePoint(Point* a, Point* b)
        {
            if (p == a) {
                p = b;
            }
        }
        void detachTriangle(Tri* /*t*/) {}
    };

    class Tri {
    public:
        std::array<Vert*, 3> verts{};
        std::array<Edge*, 3> edges{};
        std::array<int, 3> originalIndices{};
        int submesh = 0;
        int index = 0;

        bool isDegenerate() const;
        /// The mesh index of the first corner standing at p, or -1.
        int findOriginalIndex(const Point* p) const;
        void replacePoint(Point* a, Point* b);
    };

    class Edge {
    public:
        Tri* ta = nullptr;
        Tri* tb = nullptr;
        Point* pa = nullptr;
        Point* pb = nullptr;

        bool isBorderEdge() const { return ta != nullptr && tb != nullptr && ta->submesh != tb->submesh; }
        bool isDanglingEdge() const { return ta == nullptr || tb == nullptr; }
        bool isDegenerate() const { return pa == pb; }
        bool hasPoint(const Point* p) const { return pa == p || pb == p; }
        Point* getOtherPoint(const Point* p) const { return p == pa ? pb : p == pb ? pa : nullptr; }
        void replacePoint(Point* a, Point* b);
        void detachTriangle(const Tri* t);
    };

    float minDot = 0.8f;
    std::vector<Tri*> tris;
    std::vector<Edge*> edges;
    std::vector<Vert*> verts;
    std::vector<Point*> points;
    engine::Mesh* meshToUse = nullptr; ///< not owned

    void BuildBaseData();
    /// Collapses the best border edge; false (nothing changed) when none qualifies.
    bool collapseSingle();
    void doCollapse(int repeats);
    void DoCollapse1x() { doCollapse(1); }
    void DoCollapse5x() { doCollapse(5); }
    void DoCollapse15x() { doCollapse(15); }
    void DoClear();

    /// The straightest qualifying border edge (the first of equal scores), or null.
    Edge* findBestCollapseEdge() const;
    /// Whether e may be collapsed at all (both ends clean seam points bending little enough).
    bool isCandidate(const Edge& e) const;
    void addTriangle(int si, const std::array<engine::Vector3, 3>& pos, const std::array<engine::Vector2, 3>& uv,
                     const std::array<int, 3>& originalIndices);
    Point* registerPoint(const engine::Vector3& pos);
    Vert* registerVert(const engine::Vector3& pos, const engine::Vector2& uv);
    void registerTriEdges(Tri* t);
    Edge* registerEdge(Point* a, Point* b);
    void replacePoint(Point* a, Point* b);
    void removeDegenerates();
    void detachTri(Tri* t);
    void detachEdge(Edge* e);
    void detachEdge(Edge* e, Tri* t);

    /// Vertex a (and every vertex at its position) moves to vertex b's position; the triangles of
    /// the submesh that come out with a side shorter than 0.01 leave it, and so do those of other
    /// submeshes that the move itself made degenerate.
    static void collapseVertexPos(engine::Mesh& m, int submesh, int a, int b);
    /// Index-only forms: index a of the submesh becomes b; triangles repeating an index go.
    static void collapseVertexSmart(engine::Mesh& m, int submesh, int a, int b);
    static void collapseVertexSingle(engine::Mesh& m, int submesh, int a, int b);
    /// Triangles of the mesh shown by the object's filter (0 without one).
    static int getMeshFilterTrisCount(const engine::GameObject& go);

private:
    // The lists above hold raw pointers in their own order; the records live here until DoClear.
    std::vector<std::unique_ptr<Tri>> ownTris;
    std::vector<std::unique_ptr<Edge>> ownEdges;
    std::vector<std::unique_ptr<Vert>> ownVerts;
    std::vector<std::unique_ptr<Point>> ownPoints;
};

/// Drives a collapser on the shared mesh of its own object from inspector commands.
class ExtraCollaperTest : public engine::Component {
public:
    std::shared_ptr<ExtraCollaper> clp = std::make_shared<ExtraCollaper>();
    // Inspector toggles beside the commands; nothing reads them.
    bool bDoCollapse1x = false;
    bool bDoCollapse5x = false;
    bool bDoCollapse15x = false;
    bool bDoClear = false;
    bool bDoTestBasic = false;
    float minDot = 0.8f;

    ~ExtraCollaperTest() override;

    void BuildBaseData();
    void DoCollapse1x();
    void DoCollapse5x();
    void DoCollapse15x();
    void DoClear();

private:
    /// Copies minDot and points the collapser at the shown mesh; false (logged) without one.
    bool prepare();
};
