/*
 * Checks the noise function by sampling it: values stay within 0 to 1, repeat exactly and change
 * little over a small step.
 */
#include "engine/render/Noise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(Noise, StaysInUnitRangeAndIsHalfOnTheLattice)
{
    // low and high start at opposite ends, so the samples pull them apart; a constant 0.5 would
    // fail both spread checks.
    float low = 1.0f;
    float high = 0.0f;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            const float v = Noise::perlin(i * 0.137f - 13.0f, j * 0.091f + 1000.0f);
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    EXPECT_GE(low, 0.0f);
    EXPECT_LE(high, 1.0f);
    EXPECT_LT(low, 0.3f); // actually varies over the range
    EXPECT_GT(high, 0.7f);
    EXPECT_FLOAT_EQ(Noise::perlin(3.0f, -7.0f), 0.5f);
    // NaN gets the same 0.5 as lattice points.
    EXPECT_FLOAT_EQ(Noise::perlin(std::numeric_limits<float>::quiet_NaN(), 1.0f), 0.5f);
}

TEST(Noise, IsContinuousAndRepeatable)
{
    for (float x = -5.0f; x < 5.0f; x += 0.173f) {
        const float a = Noise::perlin(x, 2.5f);
        const float b = Noise::perlin(x + 1e-3f, 2.5f);
        EXPECT_LT(std::fabs(a - b), 0.01f) << x;
        EXPECT_EQ(a, Noise::perlin(x, 2.5f));
    }
}

} // namespace
} // namespace engine
