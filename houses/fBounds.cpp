/*
 * Grows, tests and converts a box held as two corners. Points go in through addPoint, which can
 * only widen the box.
 */
#include "houses/fBounds.h"

fBounds::fBounds(const engine::Vector3& a, const engine::Vector3& b) : mins(a), maxs(a)
{
    addPoint(b);
}

fBounds::fBounds(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c) : mins(a), maxs(a)
{
    addPoint(b);
    addPoint(c);
}

void fBounds::addPoint(const engine::Vector3& a)
{
    mins = engine::Vector3::min(mins, a);
    maxs = engine::Vector3::max(maxs, a);
}

void fBounds::addPoints(std::span<const engine::Vector3> p)
{
    for (const engine::Vector3& a : p) {
        addPoint(a);
    }
}

// Until a point is added the extents are negative and isInside rejects ordinary points.
// Coordinates must stay within the reset values: a first x of 200000 would leave mins.x at 99999.
void fBounds::resetBounds()
{
    mins = RESET_MINS;
    maxs = -RESET_MINS;
}

bool fBounds::intersect(const fBounds& other) const
{
    // One axis with a gap is enough to rule out an overlap.
    for (int i = 0; i < 3; ++i) {
        if (other.maxs[i] < mins[i] || other.mins[i] > maxs[i]) {
            return false;
        }
    }
    return true;
}

bool fBounds::isInside(const engine::Vector3& p) const
{
    for (int i = 0; i < 3; ++i) {
        if (p[i] < mins[i] || p[i] > maxs[i]) {
            return false;
        }
    }
    return true;
}

bool fBounds::hasBoundsSizeSmallerThan(float f) const
{
    const engine::Vector3 s = getSizes();
    return s.x < f || s.y < f || s.z < f;
}

void fBounds::expand(float v)
{
    // A negative v shrinks the box, and can turn it inside out.
    const engine::Vector3 d(v, v, v);
    mins -= d;
    maxs += d;
}

void fBounds::extendAxis(int axis, float v)
{
    if (axis < 0 || axis > 2) {
        return;
    }
    mins[axis] -= v;
    maxs[axis] += v;
}

void fBounds::extendSmallerDimensionsXZ(float v)
{
    const engine::Vector3 s = getSizes();
    // Extents of 1 in x and 3 in z with v = 0.5 give x = 2.
    extendAxis(s.x < s.z ? 0 : 2, v);
}

engine::Bounds fBounds::toEngineBounds() const
{
    engine::Bounds b;
    b.setMinMax(mins, maxs);
    return b;
}
