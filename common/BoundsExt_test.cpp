/*
 * Checks that rays start at the fixed height within the box's x/z footprint and point straight
 * down, and that a seeded run draws x before z.
 */
#include "common/BoundsExt.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

using engine::Bounds;
using engine::Random;

TEST(BoundsExt, RandomDownRayStartsHighInsideTheBoxFootprint)
{
    // The second vector is the full size: centre 10 with width 4 gives x from 8 to 12, and centre
    // -20 with depth 2 gives z from -21 to -19.
    const Bounds box({10, -3, -20}, {4, 6, 2});
    Random::initState(7);
    for (int i = 0; i < 200; ++i) {
        const engine::Ray ray = BoundsExt::GetRandomDownRay(box);
        ASSERT_GE(ray.origin.x, 8.0f);
        ASSERT_LE(ray.origin.x, 12.0f);
        ASSERT_GE(ray.origin.z, -21.0f);
        ASSERT_LE(ray.origin.z, -19.0f);
        ASSERT_EQ(ray.origin.y, BoundsExt::RAY_START_HEIGHT);
        ASSERT_EQ(ray.direction, engine::Vector3(0, -1, 0));
    }

    // With zero size both ends of each range coincide, so the start can be compared exactly.
    const engine::Ray flat = BoundsExt::GetRandomDownRay(Bounds({5, 0, 6}, {0, 0, 0}));
    EXPECT_EQ(flat.origin.x, 5.0f);
    EXPECT_EQ(flat.origin.z, 6.0f);
}

TEST(BoundsExt, XIsDrawnBeforeZ)
{
    const Bounds box({0, 0, 0}, {2, 2, 100});
    Random::initState(42);
    const float x = Random::range(-1.0f, 1.0f);
    const float z = Random::range(-50.0f, 50.0f);
    // Seeding again rewinds the generator, so the ray must consume the same two draws in the same
    // order.
    Random::initState(42);
    const engine::Ray ray = BoundsExt::GetRandomDownRay(box);
    EXPECT_EQ(ray.origin.x, x);
    EXPECT_EQ(ray.origin.z, z);
}
