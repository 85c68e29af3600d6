/*
 * Sets a plane's normal and distance; in Set3Points the order of the points decides which way the
 * normal faces.
 */
#include "houses/fPlane.h"

void fPlane::Set3Points(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c)
{
    normal = engine::Vector3::cross(b - a, c - a).normalized();
    distance = -engine::Vector3::dot(normal, a);
}

void fPlane::SetNormalAndPosition(const engine::Vector3& n, const engine::Vector3& p)
{
    normal = n.normalized();
    distance = -engine::Vector3::dot(n, p);
}
