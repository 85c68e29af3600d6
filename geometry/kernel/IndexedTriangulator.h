// Ear-clipping triangulation of a simple 2-D polygon: triangle corner indices into the given
// points, all triangles of one facing whichever way the outline runs.
#pragma once

#include "engine/math/Vector2.h"

#include <limits>
#include <span>
#include <vector>

class IndexedTriangulator {
public:
    /// An ear whose doubled area is below this is a reflex corner... [smallest positive float]
    static constexpr float SNIP_MIN_CROSS = std::numeric_limits<float>::denorm_min();
    /// ...unless one of its squared edge lengths is at most this: such slivers are clipped anyway.
    static constexpr float SNIP_MIN_EDGE_SQ = 0.1f;
    /// Attempts allowed per remaining corner before a polygon that cannot be clipped is given up.
    static constexpr int ATTEMPTS_PER_CORNER = 2;

    std::vector<engine::Vector2> m_points;

    /// Copies the points.
    explicit IndexedTriangulator(std::span<const engine::Vector2> points);

    /// Three indices per triangle; none for fewer than three points. A polygon that cannot be
    /// clipped to the end gives the triangles found so far (in clipping order, not reversed).
    std::vector<int> Triangulate() const;
    /// Signed area by the shoelace sum: positive for a counter-clockwise outline.
    float Area() const;

private:
    bool Snip(int u, int v, int w, int n, const std::vector<int>& V) const;
    static bool InsideTriangle(const engine::Vector2& A, const engine::Vector2& B, const engine::Vector2& C,
                               const engine::Vector2& P);
};
