// A view frustum of the portal pass: an eye point and a convex polygon around the view, bounded by
// one plane through the eye and each polygon edge. Looking through a portal narrows it: the portal
// polygon is clipped by every plane of the frustum it is seen in, and the planes are rebuilt from
// what is left. Everything is single precision.
//
// Invariant after every set-up: planes[i] passes through points[i + 1], points[i] and eye (indices
// modulo numPoints), and the inside is where every plane's signed distance is at least 0. With
// numPoints 0 the frustum sees nothing (callers test it before use).
//
// The polygon holds at most MAX_POINTS points. A portal or a clip that would need more is refused
// with a logged error and leaves the frustum wider than asked, never narrower: what is seen may be
// drawn needlessly, but nothing visible is ever hidden. The clip scratch belongs to each frustum,
// so frusta of different pools or passes never share buffers.
#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"
#include "houses/fBounds.h"
#include "houses/fPlane.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

namespace engine {
class Transform;
}
class dWinding;

class Frustum2 {
public:
    /// Points of the polygon and its clip buffer, and planes. Box-shaped openings need 4 to 8.
    static constexpr int MAX_POINTS = 64;
    /// clipByPlane: a point is on the plane within this signed distance. [Units: m]
    static constexpr float CLIP_EPSILON = 0.001f;
    /// transformFrustum: "Bad point" when a plane's own point lies farther than this from it, that
    /// is when its normal is not of unit length. [Units: m]
    static constexpr float BAD_POINT_DISTANCE = 0.5f;

    static constexpr int SIDE_FRONT = 0;
    static constexpr int SIDE_BACK = 1;
    static constexpr int SIDE_CROSS = 2;
    static constexpr int SIDE_ON = 3;
    static constexpr int SIDE_ERROR = 4;

    /// The polygon (first numPoints entries) and the clip buffer; swapped after every clip.
    std::vector<engine::Vector3> points;
    std::vector<engine::Vector3> altPoints;
    /// planes[i] for i < numPoints.
    std::vector<fPlane> planes;
    engine::Vector3 eye;
    /// The plane of the clip in progress: clipByPlane keeps what lies in front of it.
    fPlane clipPlane;
    int numPoints = 0;

    /// Allocates the MAX_POINTS buffers; sees nothing until set up.
    Frustum2();

    /// eye = camEye, polygon = the first four points of p, planes rebuilt.
    /// [Limit: p.size() >= 4, else a logged error and the frustum unchanged]
    void setupFor4Points(const engine::Vector3& camEye, std::span<const engine::Vector3> p);
    /// planes[i] = plane through points[i + 1], points[i], eye, for every i < numPoints.
    void rebuildPlanesForPoints();
    /// The frustum through polygon ar seen inside of: of's eye, ar (reversed with bInverse) clipped
    /// by each of of's planes in order, planes rebuilt. A polygon of more than MAX_POINTS points is
    /// refused (logged): this becomes a copy of of, which sees at least all the portal shows.
    void setupClipped(const Frustum2& of, std::span<const engine::Vector3> ar, bool bInverse);
    /// One Sutherland-Hodgman step by clipPlane, keeping the front part; nothing in front empties
    /// the polygon. A result of more than MAX_POINTS points is refused (logged), the polygon kept.
    void clipByPlane();

    /// False only when the box lies wholly behind some plane.
    bool canSeeBounds(const engine::Bounds& box) const;
    bool canSeeBounds(const fBounds& box) const;
    /// SIDE_FRONT, SIDE_BACK, SIDE_CROSS, or SIDE_ERROR for a box whose nearest corner is in front
    /// while its farthest is behind (an inside-out box).
    static int boxOnPlaneSide(const engine::Bounds& box, const fPlane& plane);
    static int boxOnPlaneSide(const engine::Bounds& box, const engine::Plane& plane);
    static int boxOnPlaneSide(const fBounds& box, const fPlane& plane);
    static int boxOnPlaneSide(const fBounds& box, const engine::Plane& plane);
    /// No plane gives a negative distance to v.
    bool isInside(const engine::Vector3& v) const;
    /// Some point of w is inside.
    bool canSee(const dWinding& w) const;

    /// Every plane moved from t's local space to world space; eye and polygon stay.
    void transformFrustum(const engine::Transform& t);
    /// Every plane moved from world space into t's local space; eye and polygon stay.
    void inverseTransformFrustum(const engine::Transform& t);
    /// Clips the polygon by the plane through each edge of the closed polygon p and the eye, then
    /// rebuilds the planes.
    void adjustTo(std::span<const engine::Vector3> p);
    /// Point i in world space. [Limit: 0 <= i < numPoints, else a logged error and zero]
    engine::Vector3 getTr(int i, const engine::Transform& t) const;
    /// Debug lines of every edge and from each edge to every other point, in world space.
    void debugDrawPoly(const engine::Transform& t, const engine::Color& col, float time) const;

private:
    /// Per-point distances and sides of the clip in progress: one more than the polygon for the
    /// wrap-around entry.
    std::array<float, MAX_POINTS + 1> dists{};
    std::array<int, MAX_POINTS + 1> sides{};
    std::array<int, 4> counts{};

    static int boxOnPlaneSide(const engine::Vector3& mins, const engine::Vector3& maxs, const engine::Vector3& n,
                              float distance);
    template <class MovePoint, class MoveDirection>
    void movePlanes(MovePoint movePoint, MoveDirection moveDirection);
};

/// A pool of frusta for one visibility pass, so that a pass allocates nothing once the pool has
/// grown. Frusta are handed out in order from the start after every reset and reused as they are:
/// a frustum kept by a caller stays valid only until its pool is reset.
class FrustumAllocator {
public:
    static constexpr int INITIAL_SLOTS = 8;
    static constexpr int GROW_SLOTS = 32;

    /// Slots; a slot's frustum is made on its first use.
    std::vector<std::unique_ptr<Frustum2>> frs;
    /// Handed out since the last reset.
    int usedFrs = 0;

    FrustumAllocator();

    /// The next frustum of the pool; grows the pool by GROW_SLOTS when usedFrs + 1 reaches its size.
    Frustum2* ALLOC_NEXT_FR();
    /// Hands frusta out from the start again.
    void RESET_ALLOCATOR() { usedFrs = 0; }
};
