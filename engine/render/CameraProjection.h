// The projection of one camera pose: conversions among world, viewport and screen points, rays,
// frustum planes and corners. Cameras look along their local +z with y up (left-handed).
#pragma once

#include "engine/math/Math.h"

#include <array>

namespace engine {

/// Viewport points are (0, 0) bottom-left to (1, 1) top-right of the camera's rect, z the distance
/// in front of the camera along its forward axis. Screen points are pixels of the render target
/// (the screen or a texture), bottom-left origin, z as for viewport points.
struct CameraProjection {
    /// Points closer than this in front of the camera do not project. [Units: m]
    static constexpr float MIN_DEPTH = 1e-6f;

    Vector3 position{0.0f, 0.0f, 0.0f};
    Quaternion rotation{0.0f, 0.0f, 0.0f, 1.0f};
    float fieldOfView = 60.0f;    ///< vertical [Units: degrees] [Limit: 0 < fov < 180]
    float aspect = 16.0f / 9.0f;  ///< width / height
    float nearClipPlane = 0.3f;   ///< [Units: m]
    float farClipPlane = 1000.0f; ///< [Units: m]
    bool bOrthographic = false;
    float orthographicSize = 5.0f;                ///< half the view height [Units: m]
    Rect pixelRect{0.0f, 0.0f, 1920.0f, 1080.0f}; ///< the camera's rect on its target [Units: pixels]

    /// Viewport point of `world`; a point at or behind the camera's plane yields x and y of the
    /// projection through it (mirrored) with its negative or zero z.
    Vector3 worldToViewportPoint(const Vector3& world) const;
    Vector3 viewportToWorldPoint(const Vector3& viewport) const;
    Vector3 viewportToScreenPoint(const Vector3& viewport) const;
    Vector3 screenToViewportPoint(const Vector3& screen) const;
    Vector3 worldToScreenPoint(const Vector3& world) const;
    Vector3 screenToWorldPoint(const Vector3& screen) const;
    /// Ray from the near plane through the viewport point (x, y); the direction is unit length.
    Ray viewportPointToRay(const Vector3& viewport) const;
    Ray screenPointToRay(const Vector3& screen) const;
    /// Left, right, bottom, top, near, far; normals point into the frustum.
    std::array<Plane, 6> frustumPlanes() const;
    /// World corners of the plane at `distance` in front of the camera: bottom-left, top-left,
    /// top-right, bottom-right.
    std::array<Vector3, 4> planeCorners(float distance) const;
    std::array<Vector3, 4> farPlaneCorners() const { return planeCorners(farClipPlane); }
    /// Half the view height at `distance`. [Units: m]
    float halfHeightAt(float distance) const;
    Vector3 forward() const;
};

} // namespace engine
