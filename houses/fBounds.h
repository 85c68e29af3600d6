// A single-precision axis-aligned box of the portal pass, kept as its two corners. The reset box
// is inside out (mins far above maxs), so the first addPoint makes it that point.
#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

#include <span>

class fBounds {
public:
    /// resetBounds: mins start here (the middle value has one digit more, as the data always had).
    static constexpr engine::Vector3 RESET_MINS{99999.0f, 999999.0f, 99999.0f};

    engine::Vector3 mins;
    engine::Vector3 maxs;

    /// The zero box at the origin.
    fBounds() = default;
    explicit fBounds(const engine::Vector3& a) : mins(a), maxs(a) {}
    fBounds(const engine::Vector3& a, const engine::Vector3& b);
    fBounds(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c);
    /// The engine box's min and max.
    explicit fBounds(const engine::Bounds& b) : mins(b.min()), maxs(b.max()) {}

    void addPoint(const engine::Vector3& a);
    void addPoints(std::span<const engine::Vector3> p);
    /// mins = RESET_MINS, maxs = -RESET_MINS.
    void resetBounds();
    /// The boxes overlap; touching faces count.
    bool intersect(const fBounds& other) const;
    engine::Vector3 getSizes() const { return maxs - mins; }
    engine::Vector3 getCenter() const { return (mins + maxs) * 0.5f; }
    /// p within the box, faces included.
    bool isInside(const engine::Vector3& p) const;
    /// Some extent strictly below f.
    bool hasBoundsSizeSmallerThan(float f) const;
    /// Every face moved outward by v.
    void expand(float v);
    void extendX(float v) { extendAxis(0, v); }
    void extendY(float v) { extendAxis(1, v); }
    void extendZ(float v) { extendAxis(2, v); }
    /// Axis 0, 1 or 2 grown by v on both sides; any other axis: unchanged.
    void extendAxis(int axis, float v);
    /// The smaller of the x and z extents (z when equal) grown by v on both sides.
    void extendSmallerDimensionsXZ(float v);
    engine::Bounds toEngineBounds() const;

    friend bool operator==(const fBounds&, const fBounds&) = default;
};
