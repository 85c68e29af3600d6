/*
 * Converts points between world, viewport and screen space, and derives rays and frustum planes
 * from one stored pose and lens. Viewport space is the hub: x and y run from 0 to 1 across the
 * view and z is the distance along the camera's forward axis. Screen conversions only map that
 * through the pixel rect, and rays, corners and planes are all built from viewportToWorldPoint.
 */
#include "engine/render/CameraProjection.h"

#include <cmath>

namespace engine {
namespace {

constexpr float DEGREES_TO_RADIANS = 3.14159265358979323846f / 180.0f;

Vector3 add(const Vector3& a, const Vector3& b)
{
    return Vector3{a.x + b.x, a.y + b.y, a.z + b.z};
}
Vector3 sub(const Vector3& a, const Vector3& b)
{
    return Vector3{a.x - b.x, a.y - b.y, a.z - b.z};
}
Vector3 scale(const Vector3& a, float s)
{
    return Vector3{a.x * s, a.y * s, a.z * s};
}
float dot(const Vector3& a, const Vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vector3 cross(const Vector3& a, const Vector3& b)
{
    return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vector3 unit(const Vector3& v)
{
    const float length = std::sqrt(dot(v, v));
    // A zero vector stays zero instead of producing infinities.
    return length > 0.0f ? scale(v, 1.0f / length) : Vector3{0.0f, 0.0f, 0.0f};
}

// q v q*, written out so only the quaternion's components are needed.
Vector3 rotate(const Quaternion& q, const Vector3& v)
{
    // Needs a unit quaternion. For 90 degrees about y, with y = w = 0.7071 and v = (0, 0, 1), t is
    // (1.414, 0, 0) and the sum is (1, 0, 0).
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = scale(cross(u, v), 2.0f);
    return add(add(v, scale(t, q.w)), cross(u, t));
}

Vector3 inverseRotate(const Quaternion& q, const Vector3& v)
{
    // For a unit quaternion, negating the vector part gives the inverse rotation.
    return rotate(Quaternion{-q.x, -q.y, -q.z, q.w}, v);
}

Plane planeThrough(const Vector3& inwardNormal, const Vector3& point)
{
    const Vector3 n = unit(inwardNormal);
    return Plane(n, point);
}

} // namespace

Vector3 CameraProjection::forward() const
{
    return rotate(rotation, Vector3{0.0f, 0.0f, 1.0f});
}

float CameraProjection::halfHeightAt(float distance) const
{
    // An orthographic view has the same height at every distance.
    if (bOrthographic) {
        return orthographicSize;
    }
    // With a 60 degree field of view, distance 10 gives 10 * tan(30), about 5.77.
    return distance * std::tan(fieldOfView * 0.5f * DEGREES_TO_RADIANS);
}

Vector3 CameraProjection::worldToViewportPoint(const Vector3& world) const
{
    const Vector3 local = inverseRotate(rotation, sub(world, position));
    // A point level with the camera would divide by zero, so its depth is replaced by MIN_DEPTH.
    // Points behind keep their negative depth, which mirrors x and y; the unmodified local.z is
    // returned so callers can tell.
    const float depth = bOrthographic ? 1.0f : (std::fabs(local.z) < MIN_DEPTH ? MIN_DEPTH : local.z);
    const float halfHeight = halfHeightAt(depth);
    const float halfWidth = halfHeight * aspect;
    // With a 90 degree view and aspect 1, local (5, 0, 10) has half width 10 and x = 0.5 + 5 / 20
    // = 0.75.
    return Vector3{0.5f + local.x / (2.0f * halfWidth), 0.5f + local.y / (2.0f * halfHeight), local.z};
}

Vector3 CameraProjection::viewportToWorldPoint(const Vector3& viewport) const
{
    const float halfHeight = halfHeightAt(viewport.z);
    const float halfWidth = halfHeight * aspect;
    const Vector3 local{(viewport.x - 0.5f) * 2.0f * halfWidth, (viewport.y - 0.5f) * 2.0f * halfHeight, viewport.z};
    return add(position, rotate(rotation, local));
}

Vector3 CameraProjection::viewportToScreenPoint(const Vector3& viewport) const
{
    return Vector3{pixelRect.x + viewport.x * pixelRect.width, pixelRect.y + viewport.y * pixelRect.height, viewport.z};
}

Vector3 CameraProjection::screenToViewportPoint(const Vector3& screen) const
{
    // An empty pixel rect divides by 1 rather than by zero.
    const float width = pixelRect.width > 0.0f ? pixelRect.width : 1.0f;
    const float height = pixelRect.height > 0.0f ? pixelRect.height : 1.0f;
    return Vector3{(screen.x - pixelRect.x) / width, (screen.y - pixelRect.y) / height, screen.z};
}

Vector3 CameraProjection::worldToScreenPoint(const Vector3& world) const
{
    return viewportToScreenPoint(worldToViewportPoint(world));
}

Vector3 CameraProjection::screenToWorldPoint(const Vector3& screen) const
{
    return viewportToWorldPoint(screenToViewportPoint(screen));
}

Ray CameraProjection::viewportPointToRay(const Vector3& viewport) const
{
    // The incoming z is ignored, as the ray starts on the near plane. Perspective rays fan out
    // from the camera position; orthographic rays all run parallel to forward.
    const Vector3 origin = viewportToWorldPoint(Vector3{viewport.x, viewport.y, nearClipPlane});
    const Vector3 direction = bOrthographic ? forward() : unit(sub(origin, position));
    return Ray(origin, direction);
}

Ray CameraProjection::screenPointToRay(const Vector3& screen) const
{
    return viewportPointToRay(screenToViewportPoint(screen));
}

std::array<Vector3, 4> CameraProjection::planeCorners(float distance) const
{
    // The order is bottom left, top left, top right, bottom right. The index pairs in
    // frustumPlanes depend on it.
    return {viewportToWorldPoint(Vector3{0.0f, 0.0f, distance}), viewportToWorldPoint(Vector3{0.0f, 1.0f, distance}),
            viewportToWorldPoint(Vector3{1.0f, 1.0f, distance}), viewportToWorldPoint(Vector3{1.0f, 0.0f, distance})};
}

std::array<Plane, 6> CameraProjection::frustumPlanes() const
{
    const Vector3 f = forward();
    const std::array<Vector3, 4> nearCorners = planeCorners(nearClipPlane);
    const std::array<Vector3, 4> farCorners = planeCorners(farClipPlane);
    // Each side plane holds one near and two far corners; its normal, by the corner order, points in.
    const auto side = [&](int a, int b) {
        const Vector3& n0 = nearCorners[static_cast<std::size_t>(a)];
        const Vector3 e1 = sub(farCorners[static_cast<std::size_t>(a)], n0);
        const Vector3 e2 = sub(farCorners[static_cast<std::size_t>(b)], n0);
        return std::pair<Vector3, Vector3>{cross(e1, e2), n0};
    };
    // These pairs give left, right, bottom and top, in that order.
    std::array<std::pair<Vector3, Vector3>, 4> sides = {side(0, 1), side(2, 3), side(3, 0), side(1, 2)};
    // Orient each side towards the centre of the frustum, whichever way the corners ran.
    const Vector3 inside = add(position, scale(f, (nearClipPlane + farClipPlane) * 0.5f));
    // The first four entries only fill the array and are replaced in the loop. The near plane
    // faces forward and the far plane faces back, so both point inwards.
    std::array<Plane, 6> planes = {planeThrough(Vector3{0, 0, 1}, position),
                                   planeThrough(Vector3{0, 0, 1}, position),
                                   planeThrough(Vector3{0, 0, 1}, position),
                                   planeThrough(Vector3{0, 0, 1}, position),
                                   planeThrough(f, add(position, scale(f, nearClipPlane))),
                                   planeThrough(scale(f, -1.0f), add(position, scale(f, farClipPlane)))};
    for (std::size_t i = 0; i < sides.size(); ++i) {
        Vector3 normal = sides[i].first;
        // A negative product means the normal points away from the centre, so it is flipped before
        // being scaled to unit length.
        if (dot(normal, sub(inside, sides[i].second)) < 0.0f) {
            normal = scale(normal, -1.0f);
        }
        planes[i] = planeThrough(normal, sides[i].second);
    }
    return planes;
}

} // namespace engine
