/*
 * Derives a plane's unit normal and offset from its inputs, and intersects rays with it.
 */
#include "engine/math/Plane.h"

namespace engine {

void Plane::setNormalAndPosition(const Vector3& inNormal, const Vector3& point)
{
    normal = inNormal.normalized();
    distance = -Vector3::dot(normal, point);
}

void Plane::set3Points(const Vector3& a, const Vector3& b, const Vector3& c)
{
    normal = Vector3::cross(b - a, c - a).normalized();
    distance = -Vector3::dot(normal, a);
}

bool Plane::raycast(const Ray& ray, float& enter) const
{
    const float approach = Vector3::dot(ray.direction, normal);
    // Tested before the division below, which would blow up as approach nears zero.
    if (std::fabs(approach) < PARALLEL_EPSILON) {
        enter = 0.0f;
        return false;
    }
    // From 5 above, heading straight down: -5 / -1 = 5.
    enter = -getDistanceToPoint(ray.origin) / approach;
    return enter > 0.0f;
}

} // namespace engine
