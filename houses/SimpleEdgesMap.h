// A small planar edge graph in double precision: welded vertices, undirected edges stored once,
// and the operations that turn the windings of a horizontal section into closed polygons (split
// at T-junctions, straight-through vertices dropped, loops walked). The map owns its vertices and
// edges; an edge is listed in the map and in both its vertices, and leaves all three together.
#pragma once

#include "engine/math/Color.h"
#include "geometry/kernel/BrushSide.h"
#include "geometry/kernel/dVec3.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class Transform;
}
class dWinding;

class SimpleEdgesMap {
public:
    /// Points at most this far apart (squared) are one vertex.
    static constexpr double WELD_DIST_SQ = 1e-8;
    /// removeNextJunction: ends closer than this (squared) to the vertex are not tested.
    static constexpr double JUNCTION_MIN_DIST_SQ = 1e-5;
    /// A vertex is on a segment, or straight through, when the two directions' dot is at most this.
    static constexpr double STRAIGHT_DOT = -0.99;
    /// Vertices with a coordinate beyond this are the corners of the section square.
    static constexpr double FAR_COORD = 1000.0;
    /// removeTJunctions with no limit tries this many times the vertex count.
    static constexpr int DEFAULT_TRIES_PER_VERTEX = 20;

    struct SEdge;

    struct SVertex {
        int floodCount = 0; ///< stamp of the last search that visited it
        dVec3 point;
        std::vector<SEdge*> edges; ///< [not owned]

        bool isConnectedTo(const SVertex* vb) const;
        /// The first edge of the list that is not e; null when none.
        SEdge* getOtherEdge(const SEdge* e) const;
    };

    struct SEdge {
        SVertex* a = nullptr; ///< [not owned]
        SVertex* b = nullptr; ///< [not owned]

        bool hasVertex(const SVertex* v) const { return v == a || v == b; }
        /// The other end; null when v is neither end.
        SVertex* getOtherVertex(const SVertex* v) const;
        dVec3 getDirection() const;
        dVec3 sampleEdge(double fr) const { return dVec3::lerp(a->point, b->point, fr); }
    };

    int floodCount = 0;
    std::vector<std::unique_ptr<SVertex>> points;
    std::vector<std::unique_ptr<SEdge>> edges;
    std::array<engine::Color, 11> colorTable;
    int curCo = 0;

    SimpleEdgesMap();
    SimpleEdgesMap(const SimpleEdgesMap&) = delete;
    SimpleEdgesMap& operator=(const SimpleEdgesMap&) = delete;

    /// The first vertex within WELD_DIST_SQ of p, else a new one.
    SVertex* registerVertex(const dVec3& p);
    void addEdge(const dVec3& a, const dVec3& b);
    /// No effect when already connected.
    void connectVertices(SVertex* va, SVertex* vb);
    static bool areConnected(const SVertex* va, const SVertex* vb) { return va->isConnectedTo(vb); }
    void removeEdge(SEdge* ed);
    /// The vertex and every edge it had.
    void removeVertex(int vi);
    /// From the last vertex to the first, every vertex farther than dist from p.
    void removePointsFartherFromThan(const dVec3& p, double dist);
    /// Every edge of the closed winding; nothing for null.
    void addWinding(const dWinding* w);
    void addPointsFrom(const BrushSideList& fragments);
    /// Splits the first edge found with a vertex lying on it; false when there is none.
    bool removeNextJunction();
    /// removeNextJunction until it fails or maxTries succeeded (0 or less: DEFAULT_TRIES_PER_VERTEX
    /// per vertex); returns the count.
    int removeTJunctions(int maxTries);
    /// Drops the far vertices, then every vertex with exactly two edges running straight through it.
    void removeNotNeededVertices();
    /// Every closed loop once.
    std::vector<std::vector<dVec3>> getPolys();
    /// A new search stamp and the loop from startVertex (empty when the walk does not close).
    std::vector<dVec3> getPoly(int startVertex);

    void debugDrawUpLines(float d, const engine::Color& col, float time, const engine::Transform* t) const;
    void debugDrawUpEdges(float d, const engine::Color& col, float time, const engine::Transform* t);
    /// The next colour of the table, wrapping; the first call gives blue.
    engine::Color getNextColor();

private:
    std::vector<dVec3> walkLoop(SVertex* start);
};
