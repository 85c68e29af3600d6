/*
 * Checks colour conversion, arithmetic and HSV against hand-worked values. Results that are exact
 * in float or bytes use EXPECT_EQ, while those that pass through inexact arithmetic use near with
 * its per-channel tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/MathTesting.h"

namespace engine {
namespace {

using testing_support::near;

TEST(Color, ToColor32RoundsAndClamps)
{
    struct Case {
        float in;
        std::uint8_t out;
    };
    // 0.5 * 255 = 127.5 goes to the even 128; 0.998 gives 254.49 and 0.999 gives 254.745, so they
    // fall on either side of the last rounding step.
    const Case cases[] = {{0.0f, 0},  {1.0f, 255},   {0.5f, 128},   {0.2f, 51},        {1.2f, 255},
                          {-0.1f, 0}, {0.998f, 254}, {0.999f, 255}, {std::nanf(""), 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Color32::fromColor({c.in, 0.0f, 0.0f, c.in}).r, c.out) << c.in;
        EXPECT_EQ(Color32::fromColor({0.0f, 0.0f, 0.0f, c.in}).a, c.out) << c.in;
    }
}

TEST(Color, Color32RoundTrips)
{
    for (int value = 0; value <= 255; ++value) {
        const auto byte = static_cast<std::uint8_t>(value);
        const Color32 c{byte, byte, byte, byte};
        ASSERT_EQ(Color32::fromColor(c.toColor()), c);
    }
    EXPECT_EQ(Color32(255, 0, 0, 255).toColor(), Color::red());
    // The halves show the even rule: 127.5 becomes 128 and 1.5 becomes 2, while 5 is exact.
    EXPECT_EQ(Color32::lerp({0, 0, 0, 0}, {255, 255, 10, 3}, 0.5f), Color32(128, 128, 5, 2));
}

TEST(Color, OperatorsAndLerp)
{
    EXPECT_EQ(Color::white() * Color::red(), Color::red());
    // Alpha takes part too: 1 + 1 - 1 = 1.
    EXPECT_EQ(Color::red() + Color::green() - Color::black(), Color(1.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(near(Color::lerp(Color::black(), Color::white(), 0.25f), Color(0.25f, 0.25f, 0.25f, 1.0f)));
    EXPECT_EQ(Color::lerp(Color::black(), Color::white(), 4.0f), Color::white());
    EXPECT_EQ(Color::clear().a, 0.0f);
    EXPECT_EQ(Color::gray(), Color(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color(Color::cyan().toVector4()), Color::cyan());
}

TEST(Color, HsvRoundTrip)
{
    // Gray and black have zero range, so they cover the branch that sets hue to 0; magenta covers
    // the negative hue that wraps.
    const Color colors[] = {Color::red(),  Color::yellow(), Color::cyan(),   Color(0.2f, 0.4f, 0.9f),
                            Color::gray(), Color::black(),  Color::magenta()};
    for (const Color& color : colors) {
        float h = 0.0f, s = 0.0f, v = 0.0f;
        Color::rgbToHSV(color, h, s, v);
        EXPECT_TRUE(near(Color::hsvToRGB(h, s, v), color)) << color;
    }
    EXPECT_TRUE(near(Color::hsvToRGB(1.0f / 3.0f, 1.0f, 1.0f), Color::green()));
    // Hue 1 wraps to 0, so it must give red again.
    EXPECT_TRUE(near(Color::hsvToRGB(1.0f, 1.0f, 1.0f), Color::red()));
}

} // namespace
} // namespace engine
