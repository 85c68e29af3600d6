/*
 * Picks pairs and single components from a vector of three different values, so a swapped
 * component cannot go unnoticed.
 */
#include "common/Vector3Extensions.h"

#include <gtest/gtest.h>

using engine::Vector2;
using V = Vector3Extensions;

TEST(Vector3Extensions, PairsInTheNamedOrderAndGetByIndex)
{
    const engine::Vector3 v(1, 2, 3);
    EXPECT_EQ(V::xy(v), Vector2(1, 2));
    EXPECT_EQ(V::xz(v), Vector2(1, 3));
    EXPECT_EQ(V::yz(v), Vector2(2, 3));
    EXPECT_EQ(V::yx(v), Vector2(2, 1));
    EXPECT_EQ(V::zx(v), Vector2(3, 1));
    EXPECT_EQ(V::zy(v), Vector2(3, 2));
    EXPECT_EQ(V::get(v, 0), 1.0f);
    EXPECT_EQ(V::get(v, 2), 3.0f);
    // 3 and -1 lie just outside the valid indices at either end.
    EXPECT_EQ(V::get(v, 3), 0.0f);
    EXPECT_EQ(V::get(v, -1), 0.0f);
}
