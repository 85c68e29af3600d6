#include "terrain/IslandShapes.h"
#include "terrain/MyVariousMathUtils.h"
#include "terrain/NoiseModifiers.h"
#include "terrain/PerlinNoise.h"
#include "terrain/Vector3DList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// A field with one value everywhere.
class ConstantNoise : public INoise {
public:
    explicit ConstantNoise(double v) : value(v) {}
    double Noise(double, double, double) const override { return value; }
    double value;
};

NoiseRef constant(double v)
{
    return std::make_shared<ConstantNoise>(v);
}

// A field that answers its x coordinate, to see what a coordinate modifier passes on.
class XNoise : public INoise {
public:
    double Noise(double x, double, double) const override { return x; }
};

TEST(PerlinNoise, ZeroOnEveryLatticePointForAnySeed)
{
    for (int seed : {0, 1, 10, 542, -7}) {
        const PerlinNoise p(seed);
        for (int x = -3; x <= 3; ++x) {
            for (int z = -300; z <= 300; z += 150) {
                EXPECT_EQ(p.Noise(x, 2.0 * x, z), 0.0) << "seed " << seed;
            }
        }
    }
}

TEST(PerlinNoise, SeedsDecideTheField)
{
    const PerlinNoise a(123);
    const PerlinNoise b(123);
    const PerlinNoise c(124);
    int differing = 0;
    for (int i = 0; i < 50; ++i) {
        const double x = i * 0.37 + 0.1;
        const double y = i * 0.11 + 0.2;
        const double z = i * -0.53 + 0.3;
        EXPECT_EQ(a.Noise(x, y, z), b.Noise(x, y, z));
        differing += a.Noise(x, y, z) != c.Noise(x, y, z) ? 1 : 0;
        EXPECT_LE(std::fabs(a.Noise(x, y, z)), 1.1);
    }
    EXPECT_GT(differing, 45);
}

TEST(PerlinNoise, GeneratorIsFixedBitForBit)
{
    // splitmix64's published first outputs for seed 0, as doubles from their top 53 bits.
    PerlinNoise::SeededGenerator g(0);
    EXPECT_EQ(g.nextDouble(), static_cast<double>(0xE220A8397B1DCDAFULL >> 11) * 0x1.0p-53);
    EXPECT_EQ(g.nextDouble(), static_cast<double>(0x6E789E6AA1B965F4ULL >> 11) * 0x1.0p-53);
}

TEST(PerlinNoise, NegativeCoordinatesUseTheFloorAndTheFieldRepeatsEvery256)
{
    const PerlinNoise p(5);
    // -0.5 lies in cell -1 with fraction 0.5: the same as 255.5, one period up.
    EXPECT_EQ(p.Noise(-0.5, 0.25, 0.75), p.Noise(255.5, 0.25, 0.75));
    // Dyadic fractions, so a shift by whole periods keeps them exact.
    const double points[][3] = {{0.375, 0.625, 0.875}, {-12.25, 3.5, 100.125}, {7.75, -0.5, -33.5}};
    for (const auto& q : points) {
        const double v = p.Noise(q[0], q[1], q[2]);
        EXPECT_EQ(v, p.Noise(q[0] + 256, q[1], q[2]));
        EXPECT_EQ(v, p.Noise(q[0], q[1] - 512, q[2]));
        EXPECT_EQ(v, p.Noise(q[0], q[1], q[2] + 256 * 4096));
    }
}

TEST(PerlinNoise, HugeAndNonFiniteCoordinatesAreDefined)
{
    const PerlinNoise p(5);
    // Far beyond the int range the lattice index is still reduced modulo the period.
    EXPECT_EQ(p.Noise(256.0 * 1e12 + 0.5, 0.25, 0.75), p.Noise(0.5, 0.25, 0.75));
    EXPECT_EQ(p.Noise(1e300, 0.0, 0.0), 0.0);
    EXPECT_EQ(p.Noise(std::numeric_limits<double>::quiet_NaN(), 0.5, 0.5), 0.0);
    EXPECT_EQ(p.Noise(0.5, std::numeric_limits<double>::infinity(), 0.5), 0.0);
}

TEST(NoiseModifiers, ValueAndCoordinateModifiers)
{
    const auto x = std::make_shared<XNoise>();
    EXPECT_DOUBLE_EQ(ScaledNoise(x, 0.5f, 3.0f).Noise(4.0, 0.0, 0.0), 6.0);
    EXPECT_EQ(ScaleAndClamp(constant(0.3), 5.0f).Noise(0, 0, 0), 1.0);
    EXPECT_EQ(ScaleAndClamp(constant(-0.3), 5.0f).Noise(0, 0, 0), -1.0);
    EXPECT_DOUBLE_EQ(ScaleAndClamp(constant(0.1), 5.0f).Noise(0, 0, 0), 0.5);
    EXPECT_DOUBLE_EQ(AddConstantToNoise(constant(0.9), 0.5f).Noise(0, 0, 0), 1.4); // not clamped
    const struct {
        double v;
        double expected;
    } levels[] = {{0.31, 1.0}, {0.3, 0.0}, {-0.3, 0.0}, {-0.31, -1.0}};
    for (const auto& c : levels) {
        EXPECT_EQ(TestNoise1(constant(c.v)).Noise(0, 0, 0), c.expected) << c.v;
    }
    // Only a river answers the river question, and nothing asks its sources.
    EXPECT_FALSE(ScaledNoise(std::make_shared<TestRiverPostProcess>(constant(0)), 1, 1).IsInsideRiverRange(0, 0, 0));
}

TEST(NoiseModifiers, Modulator1SteepensAndClampsThenAddsAQuarter)
{
    const struct {
        double mod;
        double expected; // with use = 0
    } cases[] = {
        {0.2, 0.2}, // the widened threshold is slightly larger than 0.2
        {0.3, (0.3 - Modulator1::THRESHOLD) * 5 + Modulator1::THRESHOLD},
        {0.5, 1.0},   // 1.7 before the clamp
        {-0.5, -1.0}, // -1.7 before the clamp
        {-0.1, -0.1},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(Modulator1(constant(c.mod), constant(0.0)).Noise(0, 0, 0), c.expected) << c.mod;
        EXPECT_DOUBLE_EQ(Modulator1(constant(c.mod), constant(0.8)).Noise(0, 0, 0), c.expected + 0.2) << c.mod;
    }
    EXPECT_EQ(Modulator1::THRESHOLD, 0.20000000298023224);
}

TEST(IslandShapes, InsideBandAndOutside)
{
    // Circular island, inner 100, outer 200: the band's midpoint is r = 150.
    const struct {
        double source;
        double x;
        double expected;
    } cases[] = {
        {-1.0, 50.0, -1.0},                     // inside: the source, even when it is -1
        {0.7, 50.0, 0.7},   {0.7, 250.0, -1.0}, // outside: -1 whatever the source
        {1.0, 150.0, 0.0},  {-1.0, 150.0, -1.0}, {1.0, 100.0, 1.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(IslandCircular(constant(c.source), 100, 200).Noise(c.x, 0, 0), c.expected)
            << c.source << " at " << c.x;
        EXPECT_DOUBLE_EQ(IslandCircular(constant(c.source), 100, 200).Noise(0, 0, c.x), c.expected);
    }
}

TEST(IslandShapes, EllipseRatioMultipliesXSquared)
{
    const IslandElipse e(constant(1.0), 375, 1000, 2);
    // (700, 0): r = 700 sqrt 2 = 989.9, in the band near its outer end.
    const double f = 1.0 - (700.0 * std::sqrt(2.0) - 375.0) / 625.0;
    EXPECT_NEAR(e.Noise(700, 0, 0), 2.0 * f - 1.0, 1e-12);
    EXPECT_GT(e.Noise(700, 0, 0), -1.0);
    // (0, 700): r = 700.
    EXPECT_DOUBLE_EQ(e.Noise(0, 0, 700), 2.0 * (1.0 - 325.0 / 625.0) - 1.0);
    EXPECT_EQ(e.Noise(710, 0, 0), -1.0);
}

TEST(IslandShapes, MultiSphereTakesTheNearestCentre)
{
    Vector3DList centres;
    centres.Add({100, 0, 100});
    centres.Add({-100, 80, -40});
    const IslandMultiSphere island(constant(0.5), 10, 20, centres);
    EXPECT_EQ(centres.MinDistanceXZ(-100, -40), 0.0f);
    EXPECT_EQ(island.Noise(-100, 0, -40), 0.5);
    EXPECT_EQ(island.Noise(100, 0, 105), 0.5);
    EXPECT_EQ(island.Noise(0, 0, 0), -1.0);
    EXPECT_FLOAT_EQ(centres.DistanceIXZ(0, 103, 104), 5.0f);
}

TEST(IslandShapes, DegenerateShapesAreSteps)
{
    // No centres: every point is infinitely far, so the sea bottom.
    const Vector3DList none;
    EXPECT_EQ(none.MinDistanceXZ(1, 2), std::numeric_limits<float>::infinity());
    EXPECT_EQ(IslandMultiSphere(constant(0.5), 10, 20, none).Noise(0, 0, 0), -1.0);
    // A band without width: the source inside, -1 from the radius on.
    const IslandCircular flat(constant(0.5), 100, 100);
    EXPECT_EQ(flat.Noise(99.9, 0, 0), 0.5);
    EXPECT_EQ(flat.Noise(100, 0, 0), -1.0);
    EXPECT_EQ(IslandCircular(constant(0.5), 200, 100).Noise(150, 0, 0), 0.5);
    EXPECT_EQ(IslandCircular(constant(0.5), 200, 100).Noise(250, 0, 0), -1.0);
    TestRiverPostProcess river(constant(0.5));
    river.riverInnerRadius = 50;
    river.riverOuterRadius = 50;
    EXPECT_EQ(river.Noise(49, 0, 0), -1.0);
    EXPECT_EQ(river.Noise(50, 0, 0), 0.5);
    for (double x : {50.0, 0.0}) {
        EXPECT_TRUE(std::isfinite(river.Noise(x, 0, 0)));
    }
}

TEST(MyVariousMathUtils, LineAndSegmentDistances)
{
    const struct {
        double cx, cy;
        double line;
        double segment;
    } cases[] = {
        {5, 3, 3, 3},
        {15, 3, 3, std::sqrt(34.0)},
        {-4, 3, 3, 5},
        {5, -3, 3, 3},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(MyVariousMathUtils::LineToPointDistance2D(0, 0, 10, 0, c.cx, c.cy, false), c.line);
        EXPECT_DOUBLE_EQ(MyVariousMathUtils::LineToPointDistance2D(0, 0, 10, 0, c.cx, c.cy, true), c.segment);
    }
    // One point twice: the distance to that point, both ways.
    EXPECT_DOUBLE_EQ(MyVariousMathUtils::LineToPointDistance2D(1, 1, 1, 1, 4, 5, false), 5.0);
    EXPECT_DOUBLE_EQ(MyVariousMathUtils::LineToPointDistance2D(1, 1, 1, 1, 4, 5, true), 5.0);
}

TEST(TestRiverPostProcess, RiverAlongTheZAxis)
{
    const TestRiverPostProcess river(constant(1.0));
    for (double z : {-5000.0, 0.0, 730.0}) {
        EXPECT_TRUE(river.IsInsideRiverRange(125, 0, z));
        EXPECT_TRUE(river.IsInsideRiverRange(-125, 0, z));
        EXPECT_FALSE(river.IsInsideRiverRange(125.5, 0, z));
        EXPECT_EQ(river.Noise(9.9, 0, z), -1.0);
        EXPECT_EQ(river.Noise(-9.9, 0, z), -1.0);
        EXPECT_EQ(river.Noise(130, 0, z), 1.0);
    }
    // Halfway up the bank a source of 1 gives 0.
    EXPECT_DOUBLE_EQ(river.Noise(67.5, 0, 0), 0.0);
}

} // namespace
