// The record of a swept-sphere test: the segment from -> to, the sphere radius, and the fraction of
// the way at which the first hit lies (1 means no hit). Brush casts lower the fraction.
#pragma once

#include "engine/math/Bounds.h"
#include "geometry/kernel/dVec3.h"

struct dRaycastHit {
    dVec3 from;
    dVec3 to;
    double radius = 0.0;   // [Units: world units]
    double fraction = 1.0; // [Limit: 0..1]

    /// fraction = f when f < fraction.
    void setFractionIfSmaller(double f)
    {
        if (f < fraction) {
            fraction = f;
        }
    }
    /// from + (to - from) * fraction, in single precision.
    engine::Vector3 calcHitPos() const { return dVec3::lerp(from, to, fraction); }
};
