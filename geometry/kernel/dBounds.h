// A double-precision axis-aligned box. A point is inside when it lies between the corners on all
// three axes, corners included.
#pragma once

#include "engine/math/Bounds.h"
#include "geometry/kernel/dVec3.h"

#include <span>

/// The engine box spanning lo..hi (lo <= hi per axis).
inline engine::Bounds boundsFromMinMax(const engine::Vector3& lo, const engine::Vector3& hi)
{
    engine::Bounds b;
    b.setMinMax(lo, hi);
    return b;
}

struct dBounds {
    /// The inverted box resetBounds leaves: finite, and y ten times the others.
    static constexpr dVec3 RESET_MINS{99999.0, 999999.0, 99999.0};
    static constexpr dVec3 RESET_MAXS{-99999.0, -999999.0, -99999.0};

    dVec3 mins = RESET_MINS;
    dVec3 maxs = RESET_MAXS;

    /// The reset (inverted) box, which the first addPoint collapses onto its point.
    constexpr dBounds() = default;
    /// Both corners at a.
    constexpr explicit dBounds(const dVec3& a) : mins(a), maxs(a) {}
    /// The bounds of the points.
    dBounds(const dVec3& a, const dVec3& b);
    dBounds(const dVec3& a, const dVec3& b, const dVec3& c);
    /// Corners of an engine box, widened.
    explicit dBounds(const engine::Bounds& other);

    /// Makes the box the inverted RESET_MINS..RESET_MAXS.
    void resetBounds();
    /// Per axis, maxs takes a where greater and mins where smaller (two independent tests).
    void addPoint(const dVec3& a);
    void addPoints(std::span<const dVec3> p);

    /// Overlap on all three axes, touching faces included.
    bool intersect(const dBounds& other) const;
    /// mins <= p <= maxs on all axes.
    bool isInside(const dVec3& p) const;
    dVec3 getSizes() const { return maxs - mins; }
    dVec3 getCenter() const { return (mins + maxs) * 0.5; }
    /// Some size component strictly smaller than f.
    bool hasBoundsSizeSmallerThan(double f) const;
    /// The dVec3 axis rules applied to getSizes().
    int getLargestAxis() const { return getSizes().getLargestAxis(); }
    int getSmallestAxis() const { return getSizes().getSmallestAxis(); }
    int getLargestAxisExceptY() const { return getSizes().getLargestAxisExceptY(); }
    /// Corner ci in 0..7: bit 0 takes x from maxs, bit 1 y, bit 2 z. Any other ci gives zero.
    dVec3 getCorner(int ci) const;

    /// mins -= v and maxs += v on all axes.
    void expand(double v);
    void extendX(double v);
    void extendY(double v);
    void extendZ(double v);
    /// The same on axis 0, 1 or 2; any other axis does nothing.
    void extendAxis(int axis, double v);
    /// Extends x when its size is strictly smaller than z's (signed sizes), else z.
    void extendSmallerDimensionsXZ(double v);
    /// maxs.y += extendUp.
    void extendMaxY(float extendUp);

    /// The engine box, rounded to float.
    engine::Bounds toEngineBounds() const;

    friend constexpr bool operator==(const dBounds&, const dBounds&) = default;
};
