/*
 * Keeps an axis-aligned box as two corners that are grown in place. The point constructors set
 * both corners to the first point and let addPoint widen them. The extend methods go through
 * extendAxis, which moves both faces of one axis, while extendMaxY moves the top face alone.
 */
#include "geometry/kernel/dBounds.h"

dBounds::dBounds(const dVec3& a, const dVec3& b) : mins(a), maxs(a)
{
    addPoint(b);
}

dBounds::dBounds(const dVec3& a, const dVec3& b, const dVec3& c) : mins(a), maxs(a)
{
    addPoint(b);
    addPoint(c);
}

dBounds::dBounds(const engine::Bounds& other) : mins(other.min()), maxs(other.max()) {}

void dBounds::resetBounds()
{
    mins = RESET_MINS;
    maxs = RESET_MAXS;
}

void dBounds::addPoint(const dVec3& a)
{
    for (int i = 0; i < 3; ++i) {
        // A reset box is inverted, so its first point has to move both corners: x = 1 is above
        // -99999 and also below 99999. An else between the tests would leave mins at the reset
        // value.
        if (a[i] > maxs[i]) {
            maxs.set(i, a[i]);
        }
        if (a[i] < mins[i]) {
            mins.set(i, a[i]);
        }
    }
}

void dBounds::addPoints(std::span<const dVec3> p)
{
    for (const dVec3& a : p) {
        addPoint(a);
    }
}

bool dBounds::intersect(const dBounds& other) const
{
    for (int i = 0; i < 3; ++i) {
        // The box is separated on an axis only by a strict gap, and one such axis settles the
        // answer.
        if (mins[i] > other.maxs[i] || maxs[i] < other.mins[i]) {
            return false;
        }
    }
    return true;
}

bool dBounds::isInside(const dVec3& p) const
{
    for (int i = 0; i < 3; ++i) {
        if (p[i] < mins[i] || p[i] > maxs[i]) {
            return false;
        }
    }
    return true;
}

bool dBounds::hasBoundsSizeSmallerThan(double f) const
{
    // Sizes are signed, so an inverted box counts as smaller than any positive f.
    const dVec3 s = getSizes();
    return s.x < f || s.y < f || s.z < f;
}

dVec3 dBounds::getCorner(int ci) const
{
    if (ci < 0 || ci > 7) {
        return dVec3::zero;
    }
    // For ci = 5, binary 101, this gives maxs.x, mins.y, maxs.z.
    return {(ci & 1) ? maxs.x : mins.x, (ci & 2) ? maxs.y : mins.y, (ci & 4) ? maxs.z : mins.z};
}

void dBounds::expand(double v)
{
    for (int i = 0; i < 3; ++i) {
        extendAxis(i, v);
    }
}

void dBounds::extendX(double v)
{
    extendAxis(0, v);
}
void dBounds::extendY(double v)
{
    extendAxis(1, v);
}
void dBounds::extendZ(double v)
{
    extendAxis(2, v);
}

void dBounds::extendAxis(int axis, double v)
{
    if (axis < 0 || axis > 2) {
        return;
    }
    // The size grows by 2v and the centre stays put; a negative v shrinks the box.
    mins.set(axis, mins[axis] - v);
    maxs.set(axis, maxs[axis] + v);
}

void dBounds::extendSmallerDimensionsXZ(double v)
{
    const dVec3 s = getSizes();
    extendAxis(s.x < s.z ? 0 : 2, v);
}

void dBounds::extendMaxY(float extendUp)
{
    maxs.y += extendUp;
}

engine::Bounds dBounds::toEngineBounds() const
{
    return boundsFromMinMax(mins, maxs);
}
