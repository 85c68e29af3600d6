/*
 * Measures horizontal distances to stored points; the minimum search goes through the single-point
 * function, so both use the same arithmetic.
 */
#include "terrain/Vector3DList.h"

#include <cassert>
#include <cmath>
#include <limits>

float Vector3DList::DistanceIXZ(int i, float x, float z) const
{
    assert(i >= 0 && i < Count());
    const Point& p = l[static_cast<std::size_t>(i)];
    const float dx = p.x - x;
    const float dz = p.z - z;
    return std::sqrt(dx * dx + dz * dz);
}

float Vector3DList::MinDistanceXZ(float x, float z) const
{
    if (l.empty()) {
        return std::numeric_limits<float>::infinity(); // no centre: everything is far away
    }
    // The list is not empty here, so point 0 is a valid start and the loop begins at 1.
    float best = DistanceIXZ(0, x, z);
    for (int i = 1; i < Count(); ++i) {
        const float d = DistanceIXZ(i, x, z);
        if (d < best) {
            best = d;
        }
    }
    return best;
}
