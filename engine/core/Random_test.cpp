/*
 * Checks the two random generators and the layer name table. The cases for the global generator
 * seed it or reset the engine before drawing, because its stream is shared by the whole process
 * and would otherwise depend on which tests ran before. The SeededRandom cases build their own
 * generators and leave the global one alone. The layer case edits the shared name table and resets
 * it before it ends.
 */
#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using engine::LayerMask;
using engine::Random;
using engine::SeededRandom;

namespace {

constexpr int DRAWS = 20000;
constexpr float UNIT_TOLERANCE = 1e-5f;

TEST(Random, SameSeedSameSequence)
{
    Random::initState(42);
    std::vector<float> first;
    for (int i = 0; i < 16; ++i) {
        first.push_back(Random::value());
    }
    Random::initState(42);
    for (float v : first) {
        // Exact float comparison is right here: equal state yields bit-identical draws, with no
        // rounding in between.
        EXPECT_EQ(Random::value(), v);
    }
    Random::initState(43);
    EXPECT_NE(Random::value(), first[0]);

    // The algorithm is fixed, so the stream is pinned across compilers and libraries.
    SeededRandom a(7);
    SeededRandom b(7);
    const std::uint64_t bits = a.nextBits();
    EXPECT_EQ(bits, b.nextBits());
    // A literal pins seeding and output together, so a change to either breaks this line even when
    // a and b still agree.
    EXPECT_EQ(SeededRandom(0).nextBits(), 0x99ec5f36cb75f2b4ULL);
}

TEST(Random, AnEngineResetStartsTheDefaultStreamAgain)
{
    // Two runs in one process (the app's tests) must draw what each would draw alone.
    engine::Engine::reset();
    std::vector<float> first;
    for (int i = 0; i < 8; ++i) {
        first.push_back(Random::value());
    }
    // Moves the global stream to another seed, so only a reset that restores the default state can
    // repeat the first eight draws.
    Random::initState(99);
    Random::value();
    engine::Engine::reset();
    for (float v : first) {
        EXPECT_EQ(Random::value(), v);
    }
}

TEST(Random, IntegerRangeExcludesMaxAndReachesEveryValue)
{
    Random::initState(1);
    std::set<int> seen;
    for (int i = 0; i < DRAWS; ++i) {
        const int v = Random::range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // The five values are -2, -1, 0, 1 and 2; a set of five proves that none is out of reach.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(Random::range(5, 5), 5);
    EXPECT_EQ(Random::range(5, 1), 5);
    // The widest range does not overflow.
    const int wide = Random::range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(Random, FloatRangeIncludesBothEnds)
{
    // value() has 2^24 steps from 0 to 1 inclusive; hunt for both ends with a seeded stream.
    Random::initState(3);
    float lo = 1.0f;
    float hi = 0.0f;
    for (int i = 0; i < DRAWS; ++i) {
        const float v = Random::range(2.0f, 4.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 4.0f);
        const float u = Random::value();
        lo = std::min(lo, u);
        hi = std::max(hi, u);
    }
    // Each band is 0.001 wide, so 20000 draws miss one with a probability of about 2e-9, and the
    // fixed seed makes the outcome repeatable.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(Random::range(1.5f, 1.5f), 1.5f);
}

TEST(Random, GeometricDraws)
{
    Random::initState(9);
    for (int i = 0; i < 1000; ++i) {
        const engine::Vector2 c = Random::insideUnitCircle();
        // Rounding can push a point on the rim slightly past 1, hence the tolerance on the squared
        // length.
        ASSERT_LE(c.x * c.x + c.y * c.y, 1.0f + UNIT_TOLERANCE);
        ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f + UNIT_TOLERANCE);
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, UNIT_TOLERANCE);
        ASSERT_NEAR(Random::rotation().sqrMagnitude(), 1.0f, UNIT_TOLERANCE);
    }
}

TEST(Random, SeededDoublesAndIntegers)
{
    SeededRandom r(123);
    for (int i = 0; i < DRAWS; ++i) {
        const double d = r.nextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        const int n = r.next(10);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 10);
        const int m = r.next(-5, -1);
        ASSERT_GE(m, -5);
        ASSERT_LT(m, -1);
    }
    EXPECT_EQ(r.next(0), 0);
    EXPECT_EQ(r.next(-3), 0);
    // The state is taken after many draws, so restoring it must resume mid-stream rather than
    // restart from the seed.
    const SeededRandom::State saved = r.state();
    const double next = r.nextDouble();
    r.setState(saved);
    EXPECT_EQ(r.nextDouble(), next);
}

TEST(LayerMask, NamesMasksAndBadNames)
{
    struct Case {
        const char* name;
        int layer;
    };
    const Case cases[] = {{"Default", 0},  {"TransparentFX", 1},   {"Ignore Raycast", 2}, {"Water", 4},   {"UI", 5},
                          {"Monster", 13}, {"Bird", 15},           {"Buildable", 18},     {"Hitbox", 14}, {"Player", 9},
                          {"Decals", 16},  {"CarryingObject", 17}, {"ItemsChest", 8}};
    for (const Case& c : cases) {
        EXPECT_EQ(LayerMask::nameToLayer(c.name), c.layer) << c.name;
        EXPECT_EQ(LayerMask::layerToName(c.layer), c.name);
    }
    // Bit 0 for Default and bit 18 for Buildable: 0x1 + 0x40000 = 0x40001.
    EXPECT_EQ(LayerMask::getMask("Default", "Buildable"), 0x40001);
    EXPECT_EQ(LayerMask::nameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::layerToName(32), "");
    EXPECT_EQ(LayerMask::layerToName(3), "");

    engine::LogCapture capture;
    // The unknown name adds no bit, and the call still returns 16 for Water.
    EXPECT_EQ(LayerMask::getMask("Water", "Nope"), 1 << 4);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "unknown layer 'Nope'"));
    LayerMask::setLayerName(3, "Custom");
    EXPECT_EQ(LayerMask::nameToLayer("Custom"), 3);
    LayerMask::resetNames();
    EXPECT_EQ(LayerMask::nameToLayer("Custom"), -1);
    EXPECT_TRUE(LayerMask(0x40001).contains(18));
    EXPECT_FALSE(LayerMask(0x40001).contains(4));
}

} // namespace
