/*
 * Triangulates a simple polygon by ear clipping and returns indices into the point list.
 * Triangulate brings the corners into counter-clockwise order using the sign of Area, then walks
 * round them and cuts off each corner that Snip accepts. Snip relies on that order, and so does
 * InsideTriangle. The points are copied on construction, so the caller's buffer may go away
 * afterwards.
 */
#include "geometry/kernel/IndexedTriangulator.h"

#include <algorithm>

namespace {

float sqrDistance(const engine::Vector2& a, const engine::Vector2& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

} // namespace

IndexedTriangulator::IndexedTriangulator(std::span<const engine::Vector2> points)
    : m_points(points.begin(), points.end())
{}

std::vector<int> IndexedTriangulator::Triangulate() const
{
    std::vector<int> indices;
    const int n = static_cast<int>(m_points.size());
    if (n < 3) {
        return indices;
    }
    std::vector<int> V(static_cast<std::size_t>(n));
    // A clockwise outline, or one of zero area, is listed backwards.
    const bool bCounterClockwise = Area() > 0.0f;
    for (int k = 0; k < n; ++k) {
        V[static_cast<std::size_t>(k)] = bCounterClockwise ? k : (n - 1) - k;
    }
    int nv = n;
    // Counts the tries left since the last cut. If no corner can be cut, the loop ends here and
    // returns the triangles found so far instead of running forever.
    int count = ATTEMPTS_PER_CORNER * nv;
    for (int v = nv - 1; nv > 2;) {
        if (count <= 0) {
            return indices;
        }
        --count;
        // The wrap is needed because erasing the last corner leaves v equal to nv.
        const int u = v < nv ? v : 0;
        v = u + 1 < nv ? u + 1 : 0;
        const int w = v + 1 < nv ? v + 1 : 0;
        if (Snip(u, v, w, nv, V)) {
            indices.insert(indices.end(), {V[static_cast<std::size_t>(u)], V[static_cast<std::size_t>(v)],
                                           V[static_cast<std::size_t>(w)]});
            V.erase(V.begin() + v);
            --nv;
            count = ATTEMPTS_PER_CORNER * nv;
        }
    }
    // Reversing the whole list also flips each triangle: 0 1 2, 0 2 3 becomes 3 2 0, 2 1 0.
    std::reverse(indices.begin(), indices.end());
    return indices;
}

// Signed shoelace sum, positive for counter-clockwise points.
float IndexedTriangulator::Area() const
{
    const std::size_t n = m_points.size();
    float a = 0.0f;
    for (std::size_t p = n - 1, q = 0; q < n; p = q++) {
        a += m_points[p].x * m_points[q].y - m_points[q].x * m_points[p].y;
    }
    return a * 0.5f;
}

bool IndexedTriangulator::Snip(int u, int v, int w, int n, const std::vector<int>& V) const
{
    const engine::Vector2& A = m_points[static_cast<std::size_t>(V[static_cast<std::size_t>(u)])];
    const engine::Vector2& B = m_points[static_cast<std::size_t>(V[static_cast<std::size_t>(v)])];
    const engine::Vector2& C = m_points[static_cast<std::size_t>(V[static_cast<std::size_t>(w)])];
    const float cross = (B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x);
    // A flat or inward corner is refused only if all three edges are long enough; nearly
    // coincident points skip this test so they can still be clipped away.
    if (cross < SNIP_MIN_CROSS && sqrDistance(A, B) > SNIP_MIN_EDGE_SQ && sqrDistance(B, C) > SNIP_MIN_EDGE_SQ &&
        sqrDistance(C, A) > SNIP_MIN_EDGE_SQ) {
        return false;
    }
    for (int p = 0; p < n; ++p) {
        if (p == u || p == v || p == w) {
            continue;
        }
        if (InsideTriangle(A, B, C, m_points[static_cast<std::size_t>(V[static_cast<std::size_t>(p)])])) {
            return false;
        }
    }
    return true;
}

bool IndexedTriangulator::InsideTriangle(const engine::Vector2& A, const engine::Vector2& B, const engine::Vector2& C,
                                         const engine::Vector2& P)
{
    const float aCrossBp = (C.x - B.x) * (P.y - B.y) - (C.y - B.y) * (P.x - B.x);
    const float cCrossAp = (B.x - A.x) * (P.y - A.y) - (B.y - A.y) * (P.x - A.x);
    const float bCrossCp = (A.x - C.x) * (P.y - C.y) - (A.y - C.y) * (P.x - C.x);
    // Points on an edge count as inside: for (0,0), (1,0), (0,1) and P = (0.5, 0) the products are
    // 0.5, 0.5 and 0. A clockwise triangle would fail for its interior points.
    return aCrossBp >= 0.0f && bCrossCp >= 0.0f && cCrossAp >= 0.0f;
}
