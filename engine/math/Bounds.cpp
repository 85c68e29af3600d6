/*
 * Implements the box operations on a stored centre and half-extents. Queries derive the low and
 * high corners through min() and max(), and growing to include something goes through setMinMax,
 * which turns corners back into the stored form.
 */
#include "engine/math/Bounds.h"

namespace engine {

// Extents come first because the centre is built from them: lo 0 and hi 4 give extents 2 and
// centre 2. A lo above hi gives negative extents, and contains then fails for every point.
void Bounds::setMinMax(const Vector3& lo, const Vector3& hi)
{
    extents = (hi - lo) * 0.5f;
    center = lo + extents;
}

void Bounds::encapsulate(const Vector3& point)
{
    // Both corners are computed before setMinMax changes the members. A box from 0 to 2 and a
    // point at 5 give 0 to 5.
    setMinMax(Vector3::min(min(), point), Vector3::max(max(), point));
}

void Bounds::encapsulate(const Bounds& other)
{
    setMinMax(Vector3::min(min(), other.min()), Vector3::max(max(), other.max()));
}

void Bounds::expand(float amount)
{
    // The centre stays, so an amount of 2 moves each face out by 1; a negative amount shrinks the
    // box.
    extents += Vector3(amount, amount, amount) * 0.5f;
}

void Bounds::expand(const Vector3& amount)
{
    extents += amount * 0.5f;
}

bool Bounds::contains(const Vector3& point) const
{
    const Vector3 lo = min();
    const Vector3 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

bool Bounds::intersects(const Bounds& other) const
{
    const Vector3 lo = min();
    const Vector3 hi = max();
    const Vector3 otherLo = other.min();
    const Vector3 otherHi = other.max();
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y && lo.z <= otherHi.z &&
           hi.z >= otherLo.z;
}

// Slab test: clip the ray's parameter range against each pair of faces in turn.
bool Bounds::intersectRay(const Ray& ray, float* distance) const
{
    const Vector3 lo = min();
    const Vector3 hi = max();
    // Starting at 0 excludes everything behind the origin: such a box has a negative tExit and
    // fails the comparison below.
    float tEnter = 0.0f;
    float tExit = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.origin[axis];
        const float direction = ray.direction[axis];
        // A ray parallel to these faces never crosses them, so it only has to start between them.
        // Dividing would give infinity, and NaN for an origin exactly on a face.
        if (direction == 0.0f) {
            if (origin < lo[axis] || origin > hi[axis]) {
                return false;
            }
            continue;
        }
        const float inverse = 1.0f / direction;
        const float t0 = (lo[axis] - origin) * inverse;
        const float t1 = (hi[axis] - origin) * inverse;
        // A negative direction swaps t0 and t1, hence the min and max. For faces -1 and 1, origin
        // 5 and direction -1 give 6 and 4, so the ray enters at 4.
        tEnter = std::max(tEnter, std::min(t0, t1));
        tExit = std::min(tExit, std::max(t0, t1));
        if (tEnter > tExit) {
            return false;
        }
    }
    // Written only on a hit, in multiples of the direction's length.
    if (distance != nullptr) {
        *distance = tEnter;
    }
    return true;
}

Vector3 Bounds::closestPoint(const Vector3& point) const
{
    // Clamps each axis on its own; coordinates already within range stay unchanged.
    return Vector3::min(Vector3::max(point, min()), max());
}

float Bounds::sqrDistance(const Vector3& point) const
{
    return (closestPoint(point) - point).sqrMagnitude();
}

} // namespace engine
