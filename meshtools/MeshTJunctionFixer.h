// A T-junction is a vertex lying inside another triangle's edge without being one of its corners.
// The fixer splits each such triangle in two at that vertex, so that every edge ends at every
// vertex on it and the mesh closes without cracks. Positions are compared in double precision.
//
// A split adds a new vertex at the junction vertex's exact position (not its projection on the
// edge); its texture coordinate is interpolated along the edge. The search then goes on until no
// triangle has a vertex on an edge, or the split budget is spent.
//
// Only one fix may run at a time: the working positions `pos` are static scratch state.
#pragma once

#include "engine/math/Math.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Mesh;
}

class MeshTJunctionFixer {
public:
    /// A triangle corner is passed over when |(A - B) x (A - C)|² is below this (a sliver of almost
    /// no area is never split). [Units: world units⁴]
    static constexpr double MIN_CROSS_LENGTH_SQ = 1e-4;
    /// A vertex closer than this to an end of the edge is no junction. [Units: world units²]
    static constexpr double END_DISTANCE_SQ = 0.01;
    /// A vertex lies on the edge when it is at most this far from the edge's line, as a share of
    /// the edge's length, and its foot on that line falls between the ends. An angle would let a
    /// vertex far off a long edge count as on it, and two such vertices on a long thin strip then
    /// split each other's edges without end. [Units: edge lengths]
    static constexpr double ON_EDGE_TOLERANCE = 1e-5;
    /// maxToRemove meaning "no explicit limit": UNLIMITED_SPLITS_PER_VERTEX times the vertex count.
    static constexpr int UNLIMITED = -1;
    static constexpr int UNLIMITED_SPLITS_PER_VERTEX = 4;
    /// Suffix of a fixed mesh's name (added once).
    static constexpr const char* FIXED_SUFFIX = "_fixed";
    /// Smoothing angle of the fixed mesh's normals. [Units: degrees]
    static constexpr float NORMALS_SMOOTHING_ANGLE = 60.0f;

    /// Working positions of the mesh being fixed (the last one fixed afterwards); every split
    /// appends one. Cleared by Engine::reset.
    static std::vector<engine::Vector3> pos;

    /// A new mesh: m with its T-junctions split, up to maxToRemove splits (UNLIMITED: four per
    /// vertex of m; other negatives and 0: none). Named m's name + FIXED_SUFFIX unless it already
    /// ends so; positions, the first texture-coordinate set (none when m has none: missing
    /// coordinates count as (0, 0)) and m's submeshes, normals smoothed at 60 degrees. m itself is
    /// unchanged. totalFixed = the number of splits. Logs "MeshTJunctionFixer: removed N tjunctions."
    static std::shared_ptr<engine::Mesh> fixTJunctions(const engine::Mesh& m, int maxToRemove, int& totalFixed);
    /// The first index of `pos` (skipping v0, v1 and extraSkip) that lies inside the edge v0-v1,
    /// or -1. v0 or v1 outside pos: -1.
    static int findVertexOnEdge(int v0, int v1, int extraSkip);
    /// Barycentric interpolation at f by area ratios of the triangle (p1, p2, p3), in single
    /// precision. A triangle without area gives uv1.
    static engine::Vector2 calcUV(const engine::Vector3& f, const engine::Vector3& p1, const engine::Vector3& p2,
                                  const engine::Vector3& p3, const engine::Vector2& uv1, const engine::Vector2& uv2,
                                  const engine::Vector2& uv3);

    /// Whether q lies inside the edge p0-p1 by the end distance and the tolerance above. [internal;
    /// shared by the search forms]
    static bool isInsideEdge(const engine::Vector3& q, const engine::Vector3& p0, const engine::Vector3& p1);
    /// Whether the corner (a, b, c) has too little area to be split. [internal]
    static bool isSliver(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c);
    /// The split budget for maxToRemove on a mesh of vertexCount vertices. [internal]
    static int splitLimit(int maxToRemove, int vertexCount);
    /// The coordinate of a vertex at q on the edge from p0 to p1: linear along the edge, t clamped
    /// to [0, 1]; uv0 for an edge of no length. [internal]
    static engine::Vector2 edgeUV(const engine::Vector3& q, const engine::Vector3& p0, const engine::Vector3& p1,
                                  const engine::Vector2& uv0, const engine::Vector2& uv1);
    /// m's name with FIXED_SUFFIX appended. [internal]
    static std::string fixedName(const std::string& name);
    /// The mesh built from the working lists: positions, coordinates when bHasUv, one submesh per
    /// list, smoothed normals and bounds. [internal]
    static std::shared_ptr<engine::Mesh> buildFixedMesh(const std::string& name, bool bHasUv,
                                                        const std::vector<engine::Vector2>& uv,
                                                        const std::vector<std::vector<int>>& lists);
};
