// A line in the plane, in double precision: the points p with normal · p = dist; the signed
// distance normal · p - dist is positive on the side the normal points to.
#pragma once

#include "geometry/kernel/dVec2.h"

#include <optional>

struct dPlane2D {
    /// intersectLineInfinite: |direction · normal| below this means parallel.
    static constexpr double PARALLEL_EPSILON = 1e-7;
    /// intersectLineSegment: the directions from the hit to both ends have a dot at most this.
    static constexpr double SEGMENT_OPPOSITE_DOT = -0.98;
    /// getLineOnPlane: a returned point farther than this from the line logs an error.
    static constexpr double ON_LINE_EPSILON = 1e-4;

    dVec2 normal;
    double dist = 0.0;

    constexpr dPlane2D() = default;
    constexpr dPlane2D(const dVec2& _normal, double _dist) : normal(_normal), dist(_dist) {}

    double distanceTo(const dVec2& p) const { return normal.dotProduct(p) - dist; }
    /// The line through pa and pb; its normal points to the left of the direction pa -> pb.
    static dPlane2D fromTwoPoints(const dVec2& pa, const dVec2& pb);
    /// The crossing with the unbounded line through from and to; none when parallel.
    std::optional<dVec2> intersectLineInfinite(const dVec2& from, const dVec2& to) const;
    /// The crossing strictly between from and to; none when parallel or an end lies on the line.
    std::optional<dVec2> intersectLineSegment(const dVec2& from, const dVec2& to) const;

    struct LineSegment {
        dVec2 a;
        dVec2 b;
    };
    /// A piece of the line, span long, centred on normal * dist; logs an error for an end whose
    /// signed distance exceeds ON_LINE_EPSILON (a normal that is not unit length), and returns the
    /// ends all the same.
    LineSegment getLineOnPlane(double span) const;

    friend constexpr bool operator==(const dPlane2D&, const dPlane2D&) = default;
};
