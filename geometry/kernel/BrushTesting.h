// Test helpers: volumes, areas and closedness of brushes and face lists, so CSG results are checked
// by what they enclose rather than by vertex order.
#pragma once

#include "geometry/kernel/Brush.h"

#include <cmath>

namespace brushtesting {

/// Tolerance for matching shared edge ends. [Units: world units]
inline constexpr double EDGE_MATCH_EPSILON = 1e-6;

inline double windingArea(const dWinding& w)
{
    dVec3 sum;
    for (std::size_t i = 1; i + 1 < w.p.size(); ++i) {
        sum = sum + (w.p[i] - w.p[0]).crossProduct(w.p[i + 1] - w.p[0]);
    }
    return sum.len() * 0.5;
}

/// Volume of a convex brush: cones from its vertex centroid over every face.
inline double brushVolume(const Brush& b)
{
    std::vector<dVec3> pts;
    for (const BrushSidePtr& s : b.sides) {
        if (s->winding) {
            pts.insert(pts.end(), s->winding->p.begin(), s->winding->p.end());
        }
    }
    const dVec3 c = dVec3::pointCenter(pts);
    double v = 0.0;
    for (const BrushSidePtr& s : b.sides) {
        if (s->winding) {
            v += windingArea(*s->winding) * s->plane.distanceTo(c) / 3.0;
        }
    }
    return v;
}

inline double totalVolume(const BrushList& brushes)
{
    double v = 0.0;
    for (const BrushPtr& b : brushes) {
        v += brushVolume(*b);
    }
    return v;
}

/// Volume enclosed by faces whose plane normals point inward (divergence theorem); for a closed
/// surface it does not depend on the reference point.
inline double enclosedVolume(const BrushSideList& faces, const dVec3& ref = dVec3(0.123, 0.456, 0.789))
{
    double v = 0.0;
    for (const BrushSidePtr& s : faces) {
        if (!s->winding || s->winding->p.size() < 3) {
            continue;
        }
        const dPlane pl = s->winding->getPlane();
        v += windingArea(*s->winding) * pl.distanceTo(ref) / 3.0;
    }
    return v;
}

inline double totalArea(const BrushSideList& faces)
{
    double a = 0.0;
    for (const BrushSidePtr& s : faces) {
        if (s->winding) {
            a += windingArea(*s->winding);
        }
    }
    return a;
}

/// Every edge of every face runs the other way in some other face: a closed surface without
/// T-junctions, as a convex brush is.
inline bool everyEdgeShared(const BrushSideList& faces)
{
    for (std::size_t f = 0; f < faces.size(); ++f) {
        const std::vector<dVec3>& p = faces[f]->winding->p;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const dVec3& a = p[i];
            const dVec3& b = p[(i + 1) % p.size()];
            bool found = false;
            for (std::size_t g = 0; g < faces.size() && !found; ++g) {
                const std::vector<dVec3>& q = faces[g]->winding->p;
                for (std::size_t j = 0; g != f && j < q.size() && !found; ++j) {
                    found = q[j].compare(b, EDGE_MATCH_EPSILON) && q[(j + 1) % q.size()].compare(a, EDGE_MATCH_EPSILON);
                }
            }
            if (!found) {
                return false;
            }
        }
    }
    return true;
}

inline double distanceToSegment(const dVec3& p, const dVec3& a, const dVec3& b)
{
    const dVec3 ab = b - a;
    const double t = std::clamp((p - a).dotProduct(ab) / ab.lenSq(), 0.0, 1.0);
    return p.distance(a + ab * t);
}

/// Every edge midpoint of every face lies on the boundary of another face: a closed surface that
/// may have T-junctions, as the visible faces of a face BSP do.
inline bool everyEdgeCovered(const BrushSideList& faces)
{
    for (const BrushSidePtr& f : faces) {
        const std::vector<dVec3>& p = f->winding->p;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const dVec3 mid = (p[i] + p[(i + 1) % p.size()]) * 0.5;
            bool found = false;
            for (const BrushSidePtr& g : faces) {
                if (g == f) {
                    continue;
                }
                const std::vector<dVec3>& q = g->winding->p;
                for (std::size_t j = 0; j < q.size() && !found; ++j) {
                    found = distanceToSegment(mid, q[j], q[(j + 1) % q.size()]) < EDGE_MATCH_EPSILON;
                }
                if (found) {
                    break;
                }
            }
            if (!found) {
                return false;
            }
        }
    }
    return true;
}

} // namespace brushtesting
