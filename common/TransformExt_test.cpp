/*
 * Places boxes with a known position, yaw and scale, compares the world box with expected numbers,
 * and then checks the logged fallback for a null transform.
 */
#include "common/TransformExt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

using engine::Bounds;
using engine::Vector3;

namespace {

// World extents are sums of products of sines and cosines; float rounding stays well inside this.
constexpr float EXTENT_TOLERANCE = 1e-4f;

void expectNear(const Vector3& actual, const Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, EXTENT_TOLERANCE);
    EXPECT_NEAR(actual.y, expected.y, EXTENT_TOLERANCE);
    EXPECT_NEAR(actual.z, expected.z, EXTENT_TOLERANCE);
}

} // namespace

TEST(TransformExt, TransformBoundsEnclosesThePlacedBox)
{
    struct Case {
        const char* what;
        Vector3 position;
        float yawDegrees;
        Vector3 scale;
        Bounds local;
        Vector3 center;
        Vector3 extents;
    };
    // Bounds takes a centre and a full size, so size 1 means a half-size of 0.5. At yaw 45 the x
    // half-size is 0.5 * 0.7071 from each of two axes, 0.7071 in all; with x scaled by 2 it is
    // 0.7071 + 0.3536 = 1.0607. In the moved case the half-sizes 1, 1, 2 swap x and z at yaw 90,
    // and the centre offset (2, 0, 0) turns to (0, 0, -2), giving (1, 2, 1).
    const Case cases[] = {
        {"yaw 45", {}, 45.0f, {1, 1, 1}, Bounds({0, 0, 0}, {1, 1, 1}), {0, 0, 0}, {0.7071f, 0.5f, 0.7071f}},
        {"moved, scaled, off-centre",
         {1, 2, 3},
         90.0f,
         {2, 1, 1},
         Bounds({1, 0, 0}, {1, 2, 4}),
         {1, 2, 1},
         {2.0f, 1.0f, 1.0f}},
        {"yaw 45 with scale", {}, 45.0f, {2, 1, 1}, Bounds({0, 0, 0}, {1, 1, 1}), {0, 0, 0}, {1.0607f, 0.5f, 1.0607f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* object = engine::GameObject::create("box");
        engine::Transform& t = object->transform();
        t.setPosition(c.position);
        t.setRotation(engine::Quaternion::euler(0.0f, c.yawDegrees, 0.0f));
        t.setLocalScale(c.scale);
        const Bounds world = TransformExt::TransformBounds(&t, c.local);
        expectNear(world.center, c.center);
        expectNear(world.extents, c.extents);
        engine::Object::destroyImmediate(object);
    }

    // The capture must exist before the call whose message it is to catch.
    engine::LogCapture capture;
    const Bounds unchanged = TransformExt::TransformBounds(nullptr, Bounds({1, 2, 3}, {2, 2, 2}));
    // Compared exactly, as the box is handed back and not computed.
    EXPECT_EQ(unchanged, Bounds({1, 2, 3}, {2, 2, 2}));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "TransformExt::TransformBounds: null transform"));
}
