/*
 * Checks the box, rectangle, plane and ray types on small hand-worked figures, many of which
 * floats hold exactly and can be compared with EXPECT_EQ. Results that involve square roots get a
 * tolerance. Edge cases get the most attention, because the types differ there: a point on a
 * Bounds maximum is inside, while one on a Rect maximum is outside. The ray tables build each Ray
 * from an unnormalised direction, so expected distances are true lengths.
 */
#include <gtest/gtest.h>

#include "engine/math/MathTesting.h"

namespace engine {
namespace {

using testing_support::near;

TEST(Bounds, GrowsAndMeasures)
{
    // The arguments are centre and full size, so the extents are half the size. The steps below
    // keep changing this one box, and each expectation builds on the earlier ones.
    Bounds b({1.0f, 2.0f, 3.0f}, {2.0f, 4.0f, 6.0f});
    EXPECT_EQ(b.extents, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(b.min(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(b.max(), Vector3(2.0f, 4.0f, 6.0f));
    b.encapsulate(Vector3(-2.0f, 1.0f, 1.0f));
    EXPECT_EQ(b.min(), Vector3(-2.0f, 0.0f, 0.0f));
    // This box spans 9 to 11 in y, which raises the top from 4 to 11, and reaches -1 in z.
    b.encapsulate(Bounds({0.0f, 10.0f, 0.0f}, Vector3::one() * 2.0f));
    EXPECT_EQ(b.max(), Vector3(2.0f, 11.0f, 6.0f));
    // Growing by 2 adds to the full size, so each face moves by 1 and the minimum goes from (-2,
    // 0, -1) to (-3, -1, -2).
    b.expand(2.0f);
    EXPECT_EQ(b.min(), Vector3(-3.0f, -1.0f, -2.0f));
    b.setMinMax(Vector3::zero(), Vector3::one());
    EXPECT_EQ(b.center, Vector3::one() * 0.5f);
    EXPECT_TRUE(b.contains(Vector3::one()));
    EXPECT_FALSE(b.contains({1.0f, 1.0001f, 0.5f}));
    EXPECT_EQ(b.closestPoint({2.0f, 0.5f, -1.0f}), Vector3(1.0f, 0.5f, 0.0f));
    EXPECT_EQ(b.closestPoint({0.2f, 0.5f, 0.7f}), Vector3(0.2f, 0.5f, 0.7f));
    // The point lies 1 beyond the box in x and 1 in z, giving 1 + 1 = 2.
    EXPECT_FLOAT_EQ(b.sqrDistance({2.0f, 0.5f, -1.0f}), 2.0f);
    // A unit box centred at 1.5 starts at x = 1 and only touches, which counts as intersecting;
    // centred at 1.6 it starts at 1.1 and misses.
    EXPECT_TRUE(b.intersects(Bounds({1.5f, 0.5f, 0.5f}, Vector3::one())));
    EXPECT_FALSE(b.intersects(Bounds({1.6f, 0.5f, 0.5f}, Vector3::one())));
}

TEST(Bounds, IntersectRay)
{
    const Bounds box(Vector3::zero(), Vector3::one() * 2.0f);
    struct Case {
        Vector3 origin;
        Vector3 direction;
        bool bHit;
        float distance;
    };
    // A start inside the box hits at 0. The diagonal ray enters at the corner (-1, -1, -1), 2
    // units away on each axis, hence 2 * sqrt(3). In the last row the ray drops below y = -1 at z
    // = -2, before it reaches the box at z = -1.
    const Case cases[] = {
        {{0.0f, 0.0f, -5.0f}, Vector3::forward(), true, 4.0f},
        {{-5.0f, 0.5f, 0.5f}, Vector3::right() * 3.0f, true, 4.0f},
        {{0.0f, 0.0f, 0.0f}, Vector3::up(), true, 0.0f},
        {{0.0f, 0.0f, -5.0f}, Vector3::back(), false, 0.0f},
        {{0.0f, 3.0f, -5.0f}, Vector3::forward(), false, 0.0f},
        {{-3.0f, -3.0f, -3.0f}, Vector3::one(), true, 2.0f * std::sqrt(3.0f)},
        {{1.0f, 0.0f, -5.0f}, Vector3::forward(), true, 4.0f}, // grazing a face
        {{0.0f, 2.0f, -5.0f}, Vector3(0.0f, -1.0f, 1.0f), false, 0.0f},
    };
    for (const Case& c : cases) {
        float distance = -1.0f;
        EXPECT_EQ(box.intersectRay(Ray(c.origin, c.direction), &distance), c.bHit) << c.origin << " " << c.direction;
        if (c.bHit) {
            EXPECT_NEAR(distance, c.distance, 1e-5f) << c.origin;
        }
    }
    // The distance output is optional.
    EXPECT_TRUE(box.intersectRay(Ray({0.0f, 0.0f, -5.0f}, Vector3::forward())));
}

TEST(Rect, EdgesAndContainment)
{
    const Rect r(1.0f, 2.0f, 4.0f, 2.0f);
    EXPECT_EQ(r.max(), Vector2(5.0f, 4.0f));
    EXPECT_EQ(r.center(), Vector2(3.0f, 3.0f));
    EXPECT_EQ(Rect::minMaxRect(1.0f, 2.0f, 5.0f, 4.0f), r);
    EXPECT_TRUE(r.contains({1.0f, 2.0f}));
    EXPECT_FALSE(r.contains({5.0f, 3.0f})); // max edges are outside
    EXPECT_TRUE(r.overlaps(Rect(4.0f, 3.0f, 10.0f, 10.0f)));
    EXPECT_FALSE(r.overlaps(Rect(5.0f, 2.0f, 1.0f, 1.0f)));
    // The same region as r, described from its opposite corner.
    const Rect inverted(5.0f, 4.0f, -4.0f, -2.0f);
    EXPECT_FALSE(inverted.contains({3.0f, 3.0f}));
    EXPECT_TRUE(inverted.contains({3.0f, 3.0f}, true));
    EXPECT_TRUE(inverted.overlaps(r, true));
    // The y of 1.5 clamps to 1 and lands on the top edge at 4.
    EXPECT_EQ(Rect::normalizedToPoint(r, {0.5f, 1.5f}), Vector2(3.0f, 4.0f));
    // x is (2 - 1) / 4 = 0.25, and y lies below the rectangle, so it clamps to 0.
    EXPECT_EQ(Rect::pointToNormalized(r, {2.0f, 0.0f}), Vector2(0.25f, 0.0f));
    Rect moved = r;
    // The right edge stays at 5, so the width grows from 4 to 5.
    moved.setXMin(0.0f);
    EXPECT_EQ(moved, Rect(0.0f, 2.0f, 5.0f, 2.0f));
}

TEST(Plane, SidesAndDistances)
{
    const Plane floor(Vector3::up() * 3.0f, Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(floor.normal, Vector3::up());
    // The stored distance is minus the normal's dot with a point on the plane, so a point at
    // height 5 measures 5 - 2 = 3.
    EXPECT_EQ(floor.distance, -2.0f);
    EXPECT_FLOAT_EQ(floor.getDistanceToPoint({5.0f, 5.0f, 5.0f}), 3.0f);
    EXPECT_TRUE(floor.getSide({0.0f, 3.0f, 0.0f}));
    EXPECT_FALSE(floor.sameSide({0.0f, 3.0f, 0.0f}, {0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(floor.closestPointOnPlane({4.0f, -1.0f, 2.0f}), Vector3(4.0f, 2.0f, 2.0f));
    // Counter-clockwise seen from above in a left-handed frame gives a downward normal.
    const Plane fromPoints(Vector3::zero(), Vector3::forward(), Vector3::right());
    EXPECT_TRUE(near(fromPoints.normal, Vector3::up()));
    Plane flipped = floor;
    // Normal and distance change sign together, which keeps the same plane and swaps its sides.
    flipped.flip();
    EXPECT_EQ(flipped.normal, Vector3::down());
    EXPECT_EQ(flipped.distance, 2.0f);
    EXPECT_EQ(Plane(Vector3::up(), 5.0f).flipped().distance, -5.0f);
}

TEST(Plane, Raycast)
{
    const Plane floor(Vector3::up(), Vector3::zero());
    struct Case {
        Vector3 origin;
        Vector3 direction;
        bool bHit;
        float enter;
    };
    const Case cases[] = {
        {{0.0f, 5.0f, 0.0f}, Vector3::down(), true, 5.0f},
        {{0.0f, 5.0f, 0.0f}, Vector3(0.0f, -1.0f, 1.0f), true, 5.0f * std::sqrt(2.0f)},
        {{0.0f, -2.0f, 0.0f}, Vector3::up(), true, 2.0f}, // from behind
        {{0.0f, 5.0f, 0.0f}, Vector3::up(), false, -5.0f},
        {{0.0f, 5.0f, 0.0f}, Vector3::forward(), false, 0.0f},
        {{0.0f, 0.0f, 0.0f}, Vector3::down(), false, 0.0f},
    };
    for (const Case& c : cases) {
        // The output is checked on misses too: a plane behind the ray reports -5, a parallel one
        // 0. Starting from 99 exposes a path that leaves it unwritten.
        float enter = 99.0f;
        EXPECT_EQ(floor.raycast(Ray(c.origin, c.direction), enter), c.bHit) << c.origin << " " << c.direction;
        EXPECT_NEAR(enter, c.enter, 1e-5f) << c.origin << " " << c.direction;
    }
}

TEST(Ray, NormalisesDirection)
{
    const Ray ray({1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f});
    EXPECT_EQ(ray.direction, Vector3::forward());
    EXPECT_EQ(ray.getPoint(2.5f), Vector3(1.0f, 0.0f, 2.5f));
    // A zero direction stays zero, so getPoint on such a ray returns the origin at finite
    // distances.
    EXPECT_EQ(Ray(Vector3::zero(), Vector3::zero()).direction, Vector3::zero());
}

} // namespace
} // namespace engine
