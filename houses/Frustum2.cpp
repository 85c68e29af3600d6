/*
 * Narrows a convex view polygon by clipping and answers visibility questions from the planes
 * rebuilt around it. Set-up fills points and eye, clipByPlane cuts points by whatever clipPlane
 * holds, and rebuildPlanesForPoints must come last, because the visibility tests read planes and
 * not points. Signed distance is the dot product of normal and point plus distance, with the
 * inside at zero or more. FrustumAllocator lends out such frusta for reuse.
 */
#include "houses/Frustum2.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "geometry/kernel/dWinding.h"
#include "geometry/scene/DebugLines.h"

#include <algorithm>
#include <cmath>
#include <string>

// All buffers get their full size here and are written by index; numPoints says how many entries
// count.
Frustum2::Frustum2() : points(MAX_POINTS), altPoints(MAX_POINTS), planes(MAX_POINTS) {}

void Frustum2::setupFor4Points(const engine::Vector3& camEye, std::span<const engine::Vector3> p)
{
    if (p.size() < 4) {
        engine::Log::error("Frustum2::setupFor4Points: needs 4 points, got " + std::to_string(p.size()));
        return;
    }
    eye = camEye;
    for (int i = 0; i < 4; ++i) {
        points[i] = p[i];
    }
    numPoints = 4;
    rebuildPlanesForPoints();
}

void Frustum2::rebuildPlanesForPoints()
{
    for (int i = 0; i < numPoints; ++i) {
        // The order next point, this point, eye decides which way the normal faces. A polygon
        // running the other way round would turn every plane outwards.
        planes[i].Set3Points(points[(i + 1) % numPoints], points[i], eye);
    }
}

void Frustum2::setupClipped(const Frustum2& of, std::span<const engine::Vector3> ar, bool bInverse)
{
    if (ar.size() > static_cast<std::size_t>(MAX_POINTS)) {
        engine::Log::error("Frustum2::setupClipped: a portal of " + std::to_string(ar.size()) +
                           " points exceeds the frustum's " + std::to_string(MAX_POINTS) +
                           "; keeping the outer frustum");
        eye = of.eye;
        numPoints = of.numPoints;
        std::copy_n(of.points.begin(), of.numPoints, points.begin());
        std::copy_n(of.planes.begin(), of.numPoints, planes.begin());
        return;
    }
    eye = of.eye;
    numPoints = static_cast<int>(ar.size());
    for (int i = 0; i < numPoints; ++i) {
        // Reversing the order flips the planes built from the polygon, so a portal seen from its
        // other side still gets its inside in front.
        points[i] = bInverse ? ar[ar.size() - 1 - i] : ar[i];
    }
    // An outer frustum with numPoints 0 has no planes and would clip nothing, which is why callers
    // test for it first.
    for (int i = 0; i < of.numPoints; ++i) {
        clipPlane = of.planes[i];
        clipByPlane();
    }
    rebuildPlanesForPoints();
}

// Leaves planes as they were, so that several clips can run in a row; the caller rebuilds the
// planes after the last one.
void Frustum2::clipByPlane()
{
    // Sutherland-Hodgman against one plane: on-plane and front points stay, and a crossing point
    // is added on every edge between the two strict sides.
    counts = {};
    for (int i = 0; i < numPoints; ++i) {
        const float d = clipPlane.GetDistanceToPoint(points[i]);
        dists[i] = d;
        sides[i] = d > CLIP_EPSILON ? SIDE_FRONT : (d < -CLIP_EPSILON ? SIDE_BACK : SIDE_ON);
        ++counts[sides[i]];
    }
    // This test comes before the one for back points, so a polygon lying wholly on the plane is
    // emptied and not kept.
    if (counts[SIDE_FRONT] == 0) {
        numPoints = 0;
        return;
    }
    if (counts[SIDE_BACK] == 0) {
        return;
    }
    // The entry after the last point repeats the first, so the loops below can read i + 1 without
    // a modulo.
    sides[numPoints] = sides[0];
    dists[numPoints] = dists[0];

    // Counts the result before writing, since altPoints has room for MAX_POINTS. A square with one
    // corner behind keeps 3 corners and gains 2 crossings, so 5.
    int kept = 0;
    for (int i = 0; i < numPoints; ++i) {
        kept += sides[i] != SIDE_BACK ? 1 : 0;
        kept += sides[i] != SIDE_ON && sides[i + 1] != SIDE_ON && sides[i + 1] != sides[i] ? 1 : 0;
    }
    if (kept > MAX_POINTS) {
        engine::Log::error("Frustum2::clipByPlane: the clip would keep " + std::to_string(kept) +
                           " points, more than " + std::to_string(MAX_POINTS) + "; plane left unapplied");
        return;
    }

    int out = 0;
    for (int i = 0; i < numPoints; ++i) {
        const engine::Vector3& p = points[i];
        if (sides[i] == SIDE_ON) {
            altPoints[out++] = p;
            continue;
        }
        if (sides[i] == SIDE_FRONT) {
            altPoints[out++] = p;
        }
        // No crossing is needed when the next point is on the plane: it is copied on its own turn.
        if (sides[i + 1] == SIDE_ON || sides[i + 1] == sides[i]) {
            continue;
        }
        const engine::Vector3& next = points[(i + 1) % numPoints];
        // Distances 3 and -1 give 3 / (3 + 1) = 0.75 of the way to next. The two have opposite
        // signs and each exceeds CLIP_EPSILON in size, so the divisor is never zero.
        const float dot = dists[i] / (dists[i] - dists[i + 1]);
        engine::Vector3 mid;
        for (int j = 0; j < 3; ++j) {
            // An axis plane puts the crossing exactly on it.
            if (clipPlane.normal[j] == 1.0f) {
                // With normal (1, 0, 0) and distance -2 the plane is x = 2, that is -distance; for
                // a normal of -1 the sign turns round.
                mid[j] = -clipPlane.distance;
            } else if (clipPlane.normal[j] == -1.0f) {
                mid[j] = clipPlane.distance;
            } else {
                mid[j] = p[j] + dot * (next[j] - p[j]);
            }
        }
        altPoints[out++] = mid;
    }
    // Swaps storage without copying points. A pointer or span taken from points earlier now refers
    // to altPoints.
    points.swap(altPoints);
    numPoints = out;
}

bool Frustum2::canSeeBounds(const engine::Bounds& box) const
{
    return canSeeBounds(fBounds(box));
}

bool Frustum2::canSeeBounds(const fBounds& box) const
{
    // A box beyond a corner of the view may be behind no single plane and still pass, so true
    // means "perhaps visible". With numPoints 0 the loop does not run and the result is true.
    for (int i = 0; i < numPoints; ++i) {
        if (boxOnPlaneSide(box, planes[i]) == SIDE_BACK) {
            return false;
        }
    }
    return true;
}

int Frustum2::boxOnPlaneSide(const engine::Vector3& mins, const engine::Vector3& maxs, const engine::Vector3& n,
                             float distance)
{
    engine::Vector3 farthest;
    engine::Vector3 nearest;
    for (int i = 0; i < 3; ++i) {
        // Picks the two corners furthest along and against n. For the box 0 to 1, n = (-1, 0, 0)
        // and distance 0.5, they give 0.5 and -0.5, hence SIDE_CROSS.
        farthest[i] = n[i] >= 0.0f ? maxs[i] : mins[i];
        nearest[i] = n[i] >= 0.0f ? mins[i] : maxs[i];
    }
    const float dFar = engine::Vector3::dot(n, farthest) + distance;
    const float dNear = engine::Vector3::dot(n, nearest) + distance;
    if (dFar >= 0.0f && dNear >= 0.0f) {
        return SIDE_FRONT;
    }
    if (dFar >= 0.0f) {
        return SIDE_CROSS;
    }
    if (dNear < 0.0f) {
        return SIDE_BACK;
    }
    // canSeeBounds rejects SIDE_BACK alone, so an inside-out box counts as visible.
    return SIDE_ERROR;
}

int Frustum2::boxOnPlaneSide(const engine::Bounds& box, const fPlane& plane)
{
    return boxOnPlaneSide(box.min(), box.max(), plane.normal, plane.distance);
}

int Frustum2::boxOnPlaneSide(const engine::Bounds& box, const engine::Plane& plane)
{
    return boxOnPlaneSide(box.min(), box.max(), plane.normal, plane.distance);
}

int Frustum2::boxOnPlaneSide(const fBounds& box, const fPlane& plane)
{
    return boxOnPlaneSide(box.mins, box.maxs, plane.normal, plane.distance);
}

int Frustum2::boxOnPlaneSide(const fBounds& box, const engine::Plane& plane)
{
    return boxOnPlaneSide(box.mins, box.maxs, plane.normal, plane.distance);
}

bool Frustum2::isInside(const engine::Vector3& v) const
{
    for (int i = 0; i < numPoints; ++i) {
        // Uses no epsilon, unlike clipping: a point exactly on a plane is inside.
        if (planes[i].GetDistanceToPoint(v) < 0.0f) {
            return false;
        }
    }
    return true;
}

bool Frustum2::canSee(const dWinding& w) const
{
    // Tests the corners of w in single precision and stops at the first one inside; edges and
    // interior are not looked at.
    for (const dVec3& p : w.p) {
        if (isInside(static_cast<engine::Vector3>(p))) {
            return true;
        }
    }
    return false;
}

template <class MovePoint, class MoveDirection>
void Frustum2::movePlanes(MovePoint movePoint, MoveDirection moveDirection)
{
    for (int i = 0; i < numPoints; ++i) {
        fPlane& pl = planes[i];
        // The plane's point nearest the origin, provided the normal has unit length: normal (0, 1,
        // 0) with distance -3 gives (0, 3, 0).
        const engine::Vector3 p = -pl.normal * pl.distance;
        // Logged but still moved: the pass keeps running with the plane it has.
        if (std::fabs(pl.GetDistanceToPoint(p)) > BAD_POINT_DISTANCE) {
            engine::Log::error("Bad point");
        }
        pl.SetNormalAndPosition(moveDirection(pl.normal), movePoint(p));
    }
}

// Afterwards planes and points are in different spaces. Calling rebuildPlanesForPoints would
// overwrite the moved planes with ones from the unmoved polygon.
void Frustum2::transformFrustum(const engine::Transform& t)
{
    movePlanes([&t](const engine::Vector3& p) { return t.transformPoint(p); },
               [&t](const engine::Vector3& n) { return t.transformDirection(n); });
}

void Frustum2::inverseTransformFrustum(const engine::Transform& t)
{
    movePlanes([&t](const engine::Vector3& p) { return t.inverseTransformPoint(p); },
               [&t](const engine::Vector3& n) { return t.inverseTransformDirection(n); });
}

void Frustum2::adjustTo(std::span<const engine::Vector3> p)
{
    for (std::size_t i = 0; i < p.size(); ++i) {
        // The points are passed in the opposite order to rebuildPlanesForPoints, so p must run the
        // opposite way round to points for its inside to be kept.
        clipPlane.Set3Points(p[i], p[(i + 1) % p.size()], eye);
        clipByPlane();
    }
    rebuildPlanesForPoints();
}

engine::Vector3 Frustum2::getTr(int i, const engine::Transform& t) const
{
    if (i < 0 || i >= numPoints) {
        engine::Log::error("Frustum2::getTr: point " + std::to_string(i) + " of " + std::to_string(numPoints));
        return {};
    }
    return t.transformPoint(points[i]);
}

void Frustum2::debugDrawPoly(const engine::Transform& t, const engine::Color& col, float time) const
{
    for (int i = 0; i < numPoints; ++i) {
        const engine::Vector3 a = getTr(i, t);
        const engine::Vector3 b = getTr((i + 1) % numPoints, t);
        DebugLines::drawLine(a, b, col, time);
        // Draws many lines twice: four points give 4 * (1 + 3 * 2) = 28 calls.
        for (int j = 0; j < numPoints; ++j) {
            if (j != i) {
                const engine::Vector3 c = getTr(j, t);
                DebugLines::drawLine(a, c, col, time);
                DebugLines::drawLine(b, c, col, time);
            }
        }
    }
}

FrustumAllocator::FrustumAllocator() : frs(INITIAL_SLOTS) {}

Frustum2* FrustumAllocator::ALLOC_NEXT_FR()
{
    // Grows one slot early: with 8 slots, the eighth request already enlarges the pool to 40.
    // Resizing moves the owning pointers and not the frusta, so those handed out earlier keep
    // their addresses.
    if (static_cast<std::size_t>(usedFrs) + 1 >= frs.size()) {
        frs.resize(frs.size() + GROW_SLOTS);
    }
    std::unique_ptr<Frustum2>& slot = frs[usedFrs++];
    // After a reset the slot still holds its old frustum, with its old polygon and numPoints,
    // until the caller sets it up again.
    if (!slot) {
        slot = std::make_unique<Frustum2>();
    }
    return slot.get();
}
