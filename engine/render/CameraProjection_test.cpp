/*
 * Checks viewport, screen, ray, corner and plane results against values worked out by hand for one
 * camera pose. turnedCamera builds that pose afresh for each test, so a test may alter its copy,
 * as the orthographic case does. The expected numbers depend on the values set there. Vectors are
 * compared component by component within EPS, and plane sides by the sign of distanceTo.
 */
#include "engine/render/CameraProjection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

constexpr float EPS = 1e-4f;

void expectNear(const Vector3& actual, const Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, EPS);
    EXPECT_NEAR(actual.y, expected.y, EPS);
    EXPECT_NEAR(actual.z, expected.z, EPS);
}

float distanceTo(const Plane& plane, const Vector3& p)
{
    return plane.normal.x * p.x + plane.normal.y * p.y + plane.normal.z * p.z + plane.distance;
}

// At (1, 2, 3) turned 90° about y, so it looks along +x; fov 90 and aspect 2 make the half height
// at distance d equal d and the half width 2d.
CameraProjection turnedCamera()
{
    CameraProjection camera;
    camera.position = Vector3{1.0f, 2.0f, 3.0f};
    const float half = std::sqrt(0.5f);
    // A quaternion holds the sine and cosine of half the angle; for 90° about y both are those of
    // 45°, sqrt(0.5).
    camera.rotation = Quaternion{0.0f, half, 0.0f, half};
    camera.fieldOfView = 90.0f;
    camera.aspect = 2.0f;
    camera.nearClipPlane = 0.5f;
    camera.farClipPlane = 10.0f;
    camera.pixelRect = Rect{100.0f, 50.0f, 800.0f, 400.0f};
    return camera;
}

TEST(CameraProjection, ViewportCentreLiesOnTheForwardAxis)
{
    const CameraProjection camera = turnedCamera();
    expectNear(camera.forward(), Vector3{1, 0, 0});
    expectNear(camera.viewportToWorldPoint(Vector3{0.5f, 0.5f, 4.0f}), Vector3{5, 2, 3});
    expectNear(camera.worldToViewportPoint(Vector3{5, 2, 3}), Vector3{0.5f, 0.5f, 4.0f});
    // Right of the camera is world -z when it looks along +x (left-handed, y up).
    expectNear(camera.worldToViewportPoint(Vector3{5, 6, -5}), Vector3{1.0f, 1.0f, 4.0f});
    expectNear(camera.worldToScreenPoint(Vector3{5, 2, 3}), Vector3{500.0f, 250.0f, 4.0f});
    // Pixel (900, 50) is viewport (1, 0), the bottom-right corner. At depth 2 the half height is 2
    // and the half width 4, giving x = 1 + 2, y = 2 - 2 and z = 3 - 4.
    expectNear(camera.screenToWorldPoint(Vector3{900.0f, 50.0f, 2.0f}), Vector3{3, 0, -1});
}

TEST(CameraProjection, FarPlaneCornersByHand)
{
    const std::array<Vector3, 4> corners = turnedCamera().farPlaneCorners();
    expectNear(corners[0], Vector3{11, -8, 23});  // bottom-left
    expectNear(corners[1], Vector3{11, 12, 23});  // top-left
    expectNear(corners[2], Vector3{11, 12, -17}); // top-right
    expectNear(corners[3], Vector3{11, -8, -17}); // bottom-right
}

TEST(CameraProjection, RaysStartOnTheNearPlane)
{
    const CameraProjection camera = turnedCamera();
    const Ray centre = camera.viewportPointToRay(Vector3{0.5f, 0.5f, 0.0f});
    expectNear(centre.origin, Vector3{1.5f, 2, 3});
    expectNear(centre.direction, Vector3{1, 0, 0});
    const Ray corner = camera.screenPointToRay(Vector3{900.0f, 450.0f, 0.0f});
    // One unit forward, the top-right corner lies 1 up and 2 right, which is (1, 1, -2) in the
    // world.
    const float length = std::sqrt(1.0f + 1.0f + 4.0f);
    expectNear(corner.direction, Vector3{1 / length, 1 / length, -2 / length});

    CameraProjection ortho = camera;
    ortho.bOrthographic = true;
    ortho.orthographicSize = 3.0f;
    // Orthographic rays stay parallel to forward and differ in origin: half height 3 and half
    // width 6 put the top-left at y = 2 + 3, z = 3 + 6.
    const Ray side = ortho.viewportPointToRay(Vector3{0.0f, 1.0f, 0.0f});
    expectNear(side.direction, Vector3{1, 0, 0});
    expectNear(side.origin, Vector3{1.5f, 5, 9});
}

TEST(CameraProjection, FrustumPlanesFaceInward)
{
    const std::array<Plane, 6> planes = turnedCamera().frustumPlanes();
    const Vector3 inside{6, 2, 3};
    for (const Plane& plane : planes) {
        EXPECT_GT(distanceTo(plane, inside), 0.0f);
    }
    EXPECT_LT(distanceTo(planes[0], Vector3{6, 2, 20}), 0.0f);   // far off to the left
    EXPECT_LT(distanceTo(planes[3], Vector3{6, 20, 3}), 0.0f);   // above the top
    EXPECT_LT(distanceTo(planes[4], Vector3{1.2f, 2, 3}), 0.0f); // before the near plane
    EXPECT_LT(distanceTo(planes[5], Vector3{12, 2, 3}), 0.0f);   // beyond the far plane
    EXPECT_NEAR(distanceTo(planes[5], Vector3{11, 0, 0}), 0.0f, EPS);
}

} // namespace
} // namespace engine
