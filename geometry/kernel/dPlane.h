// A double-precision plane: the points p with normal · p = dist. The signed distance
// normal · p - dist is positive in front, on the side the normal points to.
#pragma once

#include "geometry/kernel/dVec3.h"

#include <span>

struct dPlane {
    /// fromThreePoints fails when the cross product is shorter than this.
    static constexpr double FROM_POINTS_EPSILON = 1e-5;
    /// isZero: squared normal length below this.
    static constexpr double ZERO_NORMAL_LEN_SQ = 1e-5;
    /// comparePlaneTo: largest |dist difference| and largest distance between the normals.
    static constexpr double COMPARE_DIST_EPSILON = 0.01;
    static constexpr double COMPARE_NORMAL_EPSILON = 0.01;
    /// isWallPlane: |normal.y| strictly below this.
    static constexpr double WALL_NORMAL_Y_EPSILON = 1e-4;
    /// isDownFacing / isUpFacing: dot with up / down strictly above this.
    static constexpr double FACING_DOT = 0.9;

    static const dPlane up;
    static const dPlane zero;

    dVec3 normal;
    double dist = 0.0;

    /// The zero plane.
    constexpr dPlane() = default;
    constexpr dPlane(const dVec3& _normal, double _dist) : normal(_normal), dist(_dist) {}
    /// A zeroed plane, then fromThreePoints(a, b, c); a failure is not reported.
    dPlane(const dVec3& a, const dVec3& b, const dVec3& c);
    /// A zeroed plane, then fromThreePoints(p[0], p[1], p[2]). [Limit: p.size() >= 3, else zero
    /// plane and a logged error]
    explicit dPlane(std::span<const dVec3> p);

    /// normal = (c - a) × (b - a); false when it is shorter than FROM_POINTS_EPSILON (the normal
    /// keeps that unnormalised vector and dist its previous value); else normalises, dist = normal · a.
    bool fromThreePoints(const dVec3& a, const dVec3& b, const dVec3& c);
    /// fromThreePoints(ar[0], ar[1], ar[2]), then (ar[0], ar[i], ar[j]) for i < j; true at the first
    /// success. [Limit: ar.size() >= 3, else false and a logged error]
    bool fromArray(std::span<const dVec3> ar);

    double distanceTo(const dVec3& p) const { return normal.dotProduct(p) - dist; }
    dPlane getInversed() const { return {-normal, -dist}; }
    /// Reverses the plane in place.
    void swapPlane();
    /// normal * dist: the point nearest the origin for a unit normal.
    dVec3 getCenterPoint() const { return normal * dist; }
    bool isWallPlane() const;
    /// The outside of a brush side with this inward normal looks down.
    bool isDownFacing() const;
    /// The outside of a brush side with this inward normal looks up.
    bool isUpFacing() const;
    bool isZero() const;
    /// Tolerant compare: dist within COMPARE_DIST_EPSILON and normals within COMPARE_NORMAL_EPSILON.
    bool comparePlaneTo(const dPlane& o) const;

    /// Exact compare.
    friend constexpr bool operator==(const dPlane&, const dPlane&) = default;
};

inline constexpr dPlane dPlane::up{dVec3{0.0, 1.0, 0.0}, 0.0};
inline constexpr dPlane dPlane::zero{dVec3{0.0, 0.0, 0.0}, 0.0};
