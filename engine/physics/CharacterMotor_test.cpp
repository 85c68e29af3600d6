/*
 * Drives `CharacterMotor` through small scenes in a real `PhysicsWorld` and checks where the
 * capsule ends up. `Course` holds the world, the capsule and the state carried between frames;
 * `build()` must run before obstacles are added or `walk()` is called. The fixtures build on it,
 * and each test places obstacles, walks a fixed step for a number of frames, then compares
 * position and flags. There is no gravity in the scenes: a capsule falls only if the step has a
 * downward part.
 */
#include "engine/physics/CharacterMotor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace engine {
namespace {

constexpr float SKIN = 0.08f;
constexpr float STANDING_Y = 1.0f + SKIN; // capsule centre on the floor (height 2)
constexpr float NEAR = 0.03f;             // sweep and margin tolerance [Units: m]

// Dividing by 360 rather than 180 gives the half angle a quaternion needs: 60 degrees become 30,
// so z is 0.5 and w about 0.866.
Quaternion aboutZ(float degrees)
{
    const float half = degrees * 3.14159265f / 360.0f;
    return Quaternion{0.0f, 0.0f, std::sin(half), std::cos(half)};
}

PhysicsPart boxPart(void* user, Vector3 size)
{
    PhysicsPart p;
    p.shape.type = ShapeType::Box;
    p.shape.size = size;
    p.user = user;
    return p;
}

/// A floor with its top at y = 0 and a controller capsule (radius 0.5, height 2) standing on it.
struct Course {
    virtual ~Course() = default;
    // The tags serve by address alone: a hit's `user` pointer is compared with them to tell what
    // was touched.
    int floorTag = 0;
    int obstacleTag = 0;
    int selfTag = 0;
    PhysicsWorld world;
    PhysicsObject* capsule = nullptr;
    MotorSettings settings;
    Vector3 position{0, STANDING_Y, 0};
    bool grounded = false;
    CollisionFlags flags = CollisionFlags::None;
    std::vector<MotorHit> hits;

    void build()
    {
        // A box 1 m thick centred at y = -0.5 has its top at 0.
        world.createObject(ObjectKind::Static, false, 0, {0, -0.5f, 0}, Quaternion::identity(),
                           {boxPart(&floorTag, {40, 1, 40})});
        PhysicsPart self;
        self.shape.type = ShapeType::Capsule;
        self.user = &selfTag;
        capsule = world.createObject(ObjectKind::Controller, false, 0, position, Quaternion::identity(), {self});
        settings.skinWidth = SKIN;
    }
    void obstacle(Vector3 centre, Vector3 size, Quaternion rotation = Quaternion::identity())
    {
        world.createObject(ObjectKind::Static, false, 0, centre, rotation, {boxPart(&obstacleTag, size)});
    }
    // Plays the part of the controller: each frame's `Below` flag becomes the next frame's
    // grounded input, and the world's capsule is kept at the new position. `flags` describes the
    // last frame, while `hits` piles up over all frames.
    void walk(Vector3 step, int frames)
    {
        const CharacterMotor motor(world, capsule);
        for (int i = 0; i < frames; ++i) {
            const MotorResult r = motor.move(position, step, settings, grounded, hits);
            position = r.position;
            flags = r.flags;
            grounded = hasFlag(flags, CollisionFlags::Below);
            world.setPose(*capsule, position, Quaternion::identity());
        }
    }
};

// `Course` is kept apart from the gtest base so that it can also be created as a plain local
// object.
struct Walker : ::testing::Test, Course {
    void SetUp() override { build(); }
};

TEST_F(Walker, LandsAndStaysGrounded)
{
    position = Vector3{0, 3, 0};
    // The fall from 3 to 1.08 takes about 20 frames at 0.1 m, which leaves some ten frames
    // pressing on the floor.
    walk({0, -0.1f, 0}, 30);
    EXPECT_TRUE(grounded);
    EXPECT_EQ(flags, CollisionFlags::Below);
    EXPECT_NEAR(position.y, STANDING_Y, NEAR);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.back().hit.user, &floorTag);
    EXPECT_NEAR(hits.back().moveDirection.y, -1, 1e-5);
}

TEST_F(Walker, WalkingIntoAWallSlidesAlongIt)
{
    obstacle({3, 1, 0}, {1, 2, 10}); // face at x = 2.5
    // The wall is reached after about 20 frames. Over 40 frames the sideways part adds up to 2 m,
    // so passing 1.5 shows that the wall did not hold it back.
    walk({0.1f, -0.1f, 0.05f}, 40);
    EXPECT_NEAR(position.x, 2.5f - 0.5f - SKIN, NEAR);
    EXPECT_GT(position.z, 1.5f); // the sideways part carries on along the wall
    EXPECT_TRUE(hasFlag(flags, CollisionFlags::Sides));
    EXPECT_TRUE(grounded);
    EXPECT_NEAR(position.y, STANDING_Y, NEAR);
}

struct StepCase {
    float stepHeight;
    bool climbs;
};
struct StepClimb : Walker, ::testing::WithParamInterface<StepCase> {};

TEST_P(StepClimb, ClimbsOnlyStepsUpToTheStepOffset)
{
    const StepCase c = GetParam();
    settings.stepOffset = 0.4f;
    grounded = true;
    obstacle({3.5f, c.stepHeight * 0.5f, 0}, {4, c.stepHeight, 4}); // front face at x = 1.5
    walk({0.05f, -0.1f, 0}, 80);
    if (c.climbs) {
        EXPECT_NEAR(position.y, STANDING_Y + c.stepHeight, NEAR);
        // 80 frames of 0.05 m make 4 m, so the climb may not cost any forward distance.
        EXPECT_NEAR(position.x, 4.0f, NEAR);
    } else {
        EXPECT_NEAR(position.y, STANDING_Y, NEAR);
        // Stopped at the face; the round bottom may end closer than a skin below the edge.
        EXPECT_GT(position.x, 1.5f - 0.5f - SKIN - NEAR);
        // At x = 1.0 the capsule's side would touch the face, so ending beyond that would mean it
        // had entered the step.
        EXPECT_LT(position.x, 1.0f + NEAR);
        EXPECT_TRUE(hasFlag(flags, CollisionFlags::Sides));
    }
    EXPECT_TRUE(grounded);
}
INSTANTIATE_TEST_SUITE_P(Heights, StepClimb, ::testing::Values(StepCase{0.3f, true}, StepCase{0.5f, false}));

struct OverlapCase {
    const char* what; ///< the test's name
    Vector3 start;
    Vector3 step;
    Vector3 end;
    // gtest finds this by argument-dependent lookup and prints the case's name in place of its raw
    // bytes.
    friend void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.what; }
};
struct OverlapRecovery : Walker, ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapRecovery, PlacedInsideItComesOutToRestWithinTheSkin)
{
    const OverlapCase c = GetParam();
    obstacle({3, 1, 0}, {1, 2, 10}); // a wall with its face at x = 2.5
    position = c.start;
    walk(c.step, 40);
    EXPECT_NEAR(position.x, c.end.x, NEAR);
    EXPECT_NEAR(position.y, c.end.y, NEAR);
    EXPECT_GE(position.y, 1.0f - 1e-3f) << "not left inside the floor";
    EXPECT_TRUE(grounded);
}
// The last argument names each case after `what`, which therefore has to be unique and free of
// spaces. At y = 0.4 the capsule's bottom is 0.6 below the floor and the lower cap's centre is
// under the surface too. The wall case starts 0.3 past the face and keeps walking into it.
INSTANTIATE_TEST_SUITE_P(
    Placements, OverlapRecovery,
    ::testing::Values(
        OverlapCase{"FloorShallow", {0, 0.7f, 0}, {0, -0.1f, 0}, {0, STANDING_Y, 0}},
        OverlapCase{"FloorDeeperThanTheRadius", {0, 0.4f, 0}, {0, -0.1f, 0}, {0, STANDING_Y, 0}},
        OverlapCase{"WallWalkedInto", {2.3f, STANDING_Y, 0}, {0.05f, -0.1f, 0}, {2.5f - 0.5f - SKIN, STANDING_Y, 0}}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.what); });

struct LedgeCase {
    float feetBelowTop;
    bool climbs;
};
struct LedgeTop : Walker, ::testing::WithParamInterface<LedgeCase> {};

TEST_P(LedgeTop, LiftedBesideAQuayItWalksOnOverTheEdgeWithinTheStepOffset)
{
    // A quay 2 m high, its face at x = 1.5; the capsule hangs beside it, not grounded, and walks
    // straight at it with no vertical motion, as after a ledge grab.
    const LedgeCase c = GetParam();
    settings.stepOffset = 0.3f;
    obstacle({3.5f, 1.0f, 0}, {4, 2, 4});
    // The feet are 1 m below the centre. At 0.15 below the top, the centre must rise from 2.85 to
    // 3.08, which is 0.23 and within the 0.3 offset; at 0.5 it would take 0.58.
    const float y = 2.0f - c.feetBelowTop + 1.0f;
    position = Vector3{1.5f - 0.5f - SKIN, y, 0};
    // `build()` put the world's capsule at the standing position, so it is moved to match the new
    // start.
    world.setPose(*capsule, position, Quaternion::identity());
    walk({0.05f, 0, 0}, 40);
    if (c.climbs) {
        EXPECT_NEAR(position.y, 2.0f + STANDING_Y, NEAR);
        EXPECT_NEAR(position.x, 1.5f - 0.5f - SKIN + 2.0f, NEAR);
        EXPECT_TRUE(grounded);
    } else {
        // With no downward motion in the step, a refused climb leaves the capsule hanging at its
        // starting height.
        EXPECT_NEAR(position.y, y, NEAR);
        EXPECT_LT(position.x, 1.0f + NEAR);
        EXPECT_TRUE(hasFlag(flags, CollisionFlags::Sides));
        EXPECT_FALSE(grounded);
    }
}
INSTANTIATE_TEST_SUITE_P(Heights, LedgeTop, ::testing::Values(LedgeCase{0.15f, true}, LedgeCase{0.5f, false}));

/// A 60 degree slope rising towards +x from x = 2 on the floor.
struct SteepSlope : Walker {
    void SetUp() override
    {
        Walker::SetUp();
        const float angle = 60.0f * 3.14159265f / 180.0f;
        const Vector3 normal{-std::sin(angle), std::cos(angle), 0};
        // The box centre lies half its thickness behind the surface, so the top face passes
        // through (2, 0, 0). The surface normal's y is cos 60 = 0.5, below the cos 45 = 0.707
        // needed to stand.
        obstacle(Vector3{2, 0, 0} - normal * 0.5f, {12, 1, 10}, aboutZ(60));
        settings.slopeLimit = 45;
        settings.stepOffset = 0.4f;
    }
};

TEST_F(SteepSlope, RefusesToWalkUp)
{
    grounded = true;
    walk({0.05f, -0.1f, 0}, 80);
    EXPECT_NEAR(position.y, STANDING_Y, NEAR);
    EXPECT_LT(position.x, 2.0f);
    EXPECT_TRUE(hasFlag(flags, CollisionFlags::Sides));
}

TEST_F(SteepSlope, SlidesDownUnderGravity)
{
    position = Vector3{4, 6, 0}; // above the slope, whose surface is at y = 3.46 here
    // The capsule meets the slope after about ten frames and then slides. A full 0.1 m drop along
    // this slope turns into roughly 0.043 m sideways and 0.075 m down, so this walk ends partway
    // and the next one reaches the floor.
    walk({0, -0.1f, 0}, 30);
    EXPECT_FALSE(grounded);
    const Vector3 onSlope = position;
    EXPECT_LT(onSlope.x, 4.0f);
    walk({0, -0.1f, 0}, 100);
    EXPECT_LT(position.x, onSlope.x - 1.0f);
    EXPECT_NEAR(position.y, STANDING_Y, NEAR);
    EXPECT_TRUE(grounded);
}

TEST_F(Walker, CeilingStopsAJumpWithAbove)
{
    obstacle({0, 3, 0}, {4, 1, 4}); // underside at y = 2.5
    grounded = true;
    // There is 0.34 m of headroom, used up in the second frame. The remaining frames keep pushing
    // up, and `Above` must still be reported in the last one.
    walk({0, 0.2f, 0}, 10);
    EXPECT_TRUE(hasFlag(flags, CollisionFlags::Above));
    EXPECT_NEAR(position.y, 2.5f - 1.0f - SKIN, NEAR);
}

TEST_F(Walker, TinyMovesAreSkipped)
{
    settings.minMoveDistance = 0.01f;
    const CharacterMotor motor(world, capsule);
    const MotorResult r = motor.move(position, {0.005f, 0, 0}, settings, true, hits);
    EXPECT_FALSE(r.moved);
    // Exact equality holds because a skipped move returns the position it was given, before any
    // recovery or sweep.
    EXPECT_EQ(r.position.x, position.x);
}

TEST(CharacterMotorDeterminism, SameMovesGiveSamePath)
{
    auto run = [] {
        Course w;
        w.build();
        w.obstacle({3, 1, 0}, {1, 2, 10});
        w.obstacle({-2, 0.15f, 2}, {2, 0.3f, 2});
        for (int i = 0; i < 60; ++i)
            w.walk({std::sin(i * 0.3f) * 0.1f, -0.1f, std::cos(i * 0.2f) * 0.1f}, 1);
        return w.position;
    };
    const Vector3 a = run();
    const Vector3 b = run();
    // Compared exactly, not within a tolerance: two fresh worlds given the same steps must agree
    // to the last bit.
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
}

} // namespace
} // namespace engine
