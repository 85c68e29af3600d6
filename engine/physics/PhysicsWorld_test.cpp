/*
 * Runs a real PhysicsWorld through its public calls and checks queries, contact events, force
 * modes, damping and joints. One fixture builds a fixed static scene and queries it without
 * stepping; the other has a floor, advances in 0.02 s steps and records the events its sink
 * receives. Colliders are recognised by address: each part carries a pointer to a local int as its
 * user, and hits and events hand that pointer back. GoogleTest constructs a new fixture, and so a
 * new world, for each test, so settings changed in one do not reach the next.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <span>

namespace engine {
namespace {

constexpr float NEAR = 0.02f; // queries against margins of Bullet shapes [Units: m]
const Quaternion IDENTITY{0.0f, 0.0f, 0.0f, 1.0f};

// Quaternions hold the sine and cosine of half the angle, so dividing by 360 instead of 180 halves
// and converts to radians at once: 45 degrees gives y = 0.383 and w = 0.924.
Quaternion aboutY(float degrees)
{
    const float half = degrees * 3.14159265f / 360.0f;
    return Quaternion{0.0f, std::sin(half), 0.0f, std::cos(half)};
}
Quaternion aboutZ(float degrees)
{
    const float half = degrees * 3.14159265f / 360.0f;
    return Quaternion{0.0f, 0.0f, std::sin(half), std::cos(half)};
}

// The size is full edge lengths, not half extents: the floor, 1 high and centred at y = -0.5, has
// its top at 0. The layer set here is the part's own; createObject takes the object's layer
// separately, so tests off layer 0 pass the number twice.
PhysicsPart box(void* user, Vector3 size, int layer = 0)
{
    PhysicsPart p;
    p.shape.type = ShapeType::Box;
    p.shape.size = size;
    p.user = user;
    p.layer = layer;
    return p;
}

PhysicsPart sphere(void* user, float radius, int layer = 0)
{
    PhysicsPart p;
    p.shape.type = ShapeType::Sphere;
    p.shape.radius = radius;
    p.user = user;
    p.layer = layer;
    return p;
}

/// A floor with its top at y = 0, a wall on layer 8 at x = 5, a trigger on layer 0 at x = -5 and a
/// two-triangle mesh quad facing -z at z = 10.
struct QueryScene : ::testing::Test {
    // Count is not a collider; it sizes the tag array.
    enum Tag { Floor, Wall, Trigger, Mesh, Count };
    // Only the addresses of these ints matter; their values are never read.
    int tags[Count] = {};
    PhysicsWorld world;

    void* tag(Tag t) { return &tags[t]; }

    void SetUp() override
    {
        world.createObject(ObjectKind::Static, false, 0, {0, -0.5f, 0}, IDENTITY, {box(tag(Floor), {40, 1, 40})});
        // The near face lies half a width from the centre, 5.5 - 0.5 = 5, which is the distance
        // the wall tests expect from x = 0. The trigger mirrors this at -5.
        world.createObject(ObjectKind::Static, false, 8, {5.5f, 1, 0}, IDENTITY, {box(tag(Wall), {1, 2, 4}, 8)});
        world.createObject(ObjectKind::Static, true, 0, {-5.5f, 1, 0}, IDENTITY, {box(tag(Trigger), {1, 2, 4})});
        auto mesh = std::make_shared<PhysicsMeshData>();
        mesh->vertices = {{-1, 0, 0}, {1, 0, 0}, {1, 2, 0}, {-1, 2, 0}};
        // The two triangles share the diagonal from (-1, 0) to (1, 2), so a point with y < x + 1
        // lies in triangle 0 and one above that line in triangle 1.
        mesh->indices = {0, 1, 2, 0, 2, 3};
        PhysicsPart quad;
        quad.shape.type = ShapeType::Mesh;
        quad.shape.mesh = mesh;
        quad.user = tag(Mesh);
        world.createObject(ObjectKind::Static, false, 0, {0, 0, 10}, IDENTITY, {quad});
    }

    // The ignore pointer keeps its null default, so no object is exempt from these queries.
    QueryFilter filter(std::uint32_t mask, QueryTriggerInteraction t = QueryTriggerInteraction::UseGlobal)
    {
        QueryFilter f;
        f.layerMask = mask;
        f.triggers = t;
        return f;
    }
};

TEST_F(QueryScene, RaycastHonoursMaskTriggersAndDistance)
{
    struct Case {
        Vector3 origin, direction;
        float distance;
        std::uint32_t mask;
        QueryTriggerInteraction triggers;
        int expected; // a Tag or -1
        float hitDistance;
    };
    const auto all = 0xFFFFFFFFu;
    // Each miss differs from a hit by one cause where possible: the second row clears bit 8, the
    // wall's layer, and the third stops at 4.9, just short of the wall at 5. The last row also
    // uses a direction of length 2, so directions need not be unit vectors to be accepted.
    const Case cases[] = {
        {{0, 1, 0}, {1, 0, 0}, 100, all, QueryTriggerInteraction::UseGlobal, Wall, 5},
        {{0, 1, 0}, {1, 0, 0}, 100, ~(1u << 8), QueryTriggerInteraction::UseGlobal, -1, 0},
        {{0, 1, 0}, {1, 0, 0}, 4.9f, all, QueryTriggerInteraction::UseGlobal, -1, 0},
        {{0, 1, 0}, {-1, 0, 0}, 100, all, QueryTriggerInteraction::Collide, Trigger, 5},
        {{0, 1, 0}, {-1, 0, 0}, 100, all, QueryTriggerInteraction::Ignore, -1, 0},
        {{0, 1, 0}, {-1, 0, 0}, 100, all, QueryTriggerInteraction::UseGlobal, Trigger, 5},
        {{0, 3, 0}, {0, -1, 0}, 100, all, QueryTriggerInteraction::UseGlobal, Floor, 3},
        {{0, 3, 0}, {0, -2, 0}, 100, 1u << 8, QueryTriggerInteraction::UseGlobal, -1, 0},
    };
    for (const Case& c : cases) {
        const auto hit = world.raycast(c.origin, c.direction, c.distance, filter(c.mask, c.triggers));
        SCOPED_TRACE(testing::Message() << "direction x " << c.direction.x << " mask " << c.mask);
        // Rows that expect a miss leave here, since there is no hit to read; their hitDistance of
        // 0 is a filler.
        if (c.expected < 0) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        // ASSERT leaves the test on failure, which keeps the lines below from dereferencing an
        // empty optional.
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->user, tag(static_cast<Tag>(c.expected)));
        EXPECT_NEAR(hit->distance, c.hitDistance, NEAR);
    }
    // UseGlobal is resolved through this flag, so the leftward ray that hit the trigger in the
    // table now passes through it.
    world.queriesHitTriggers = false;
    EXPECT_FALSE(world.raycast({0, 1, 0}, {-1, 0, 0}, 100, filter(all)).has_value());
}

TEST_F(QueryScene, RaycastReportsNormalPointAndMeshTriangle)
{
    const auto wall = world.raycast({0, 1, 0}, {1, 0, 0}, 100, filter(~0u));
    ASSERT_TRUE(wall);
    EXPECT_NEAR(wall->normal.x, -1, 1e-4);
    EXPECT_NEAR(wall->point.x, 5, NEAR);
    EXPECT_EQ(wall->triangleIndex, -1);

    // Triangle 0 is the lower right half of the quad, triangle 1 the upper left.
    const auto lower = world.raycast({0.5f, 0.25f, 0}, {0, 0, 1}, 100, filter(~0u));
    const auto upper = world.raycast({-0.5f, 1.75f, 0}, {0, 0, 1}, 100, filter(~0u));
    ASSERT_TRUE(lower && upper);
    EXPECT_EQ(lower->user, tag(Mesh));
    EXPECT_EQ(lower->triangleIndex, 0);
    EXPECT_EQ(upper->triangleIndex, 1);
    EXPECT_NEAR(upper->distance, 10, NEAR);
}

// From x = -10 the ray enters the trigger at -6, the extra box at 2 and the wall at 5, giving
// distances of 4, 12 and 15. The extra box is created last but lies in the middle, so creation
// order cannot pass for sorting.
TEST_F(QueryScene, RaycastAllIsSortedWithOneHitPerCollider)
{
    int extra = 0;
    world.createObject(ObjectKind::Static, false, 0, {2.5f, 1, 0}, IDENTITY, {box(&extra, {1, 2, 1})});
    std::vector<WorldHit> hits;
    EXPECT_EQ(world.raycastAll({-10, 1, 0}, {1, 0, 0}, 100, filter(~0u), hits), 3);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].user, tag(Trigger));
    EXPECT_EQ(hits[1].user, &extra);
    EXPECT_EQ(hits[2].user, tag(Wall));
    EXPECT_LT(hits[0].distance, hits[1].distance);
    EXPECT_LT(hits[1].distance, hits[2].distance);

    // raycastAll appends to the vector, so it must be emptied before the size is checked again.
    hits.clear();
    world.raycastAll({-10, 1, 0}, {1, 0, 0}, 100, filter(~0u, QueryTriggerInteraction::Ignore), hits);
    EXPECT_EQ(hits.size(), 2u);
}

TEST_F(QueryScene, RaycastAllIntoABufferKeepsTheNearestAndReportsWhenItIsTooSmall)
{
    int extra = 0;
    world.createObject(ObjectKind::Static, false, 0, {2.5f, 1, 0}, IDENTITY, {box(&extra, {1, 2, 1})});
    std::vector<WorldHit> all;
    ASSERT_EQ(world.raycastAll({-10, 1, 0}, {1, 0, 0}, 100, filter(~0u), all), 3);

    struct Case {
        std::size_t size;
        QueryStatus status;
        int count;
    };
    // Three colliders lie on the ray. Size 3 is the boundary: an exactly full buffer is still
    // Complete, and BufferTooSmall means that at least one collider was left out.
    for (const Case& c : {Case{0, QueryStatus::BufferTooSmall, 0}, Case{1, QueryStatus::BufferTooSmall, 1},
                          Case{2, QueryStatus::BufferTooSmall, 2}, Case{3, QueryStatus::Complete, 3},
                          Case{5, QueryStatus::Complete, 3}}) {
        SCOPED_TRACE(c.size);
        // A new zeroed buffer for each row makes a null user mean an untouched slot. The span
        // covers only the first c.size elements, so a write past its end would show up in the rest
        // of the array.
        std::array<WorldHit, 5> buffer{};
        const std::span<WorldHit> out = std::span(buffer).first(c.size);
        const QueryResult r = world.raycastAll({-10, 1, 0}, {1, 0, 0}, 100, filter(~0u), out);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.bufferTooSmall(), c.status == QueryStatus::BufferTooSmall);
        ASSERT_EQ(r.count, c.count);
        for (int i = 0; i < r.count; ++i) {
            EXPECT_EQ(out[i].user, all[i].user) << "the nearest, nearest first";
            EXPECT_EQ(out[i].distance, all[i].distance);
        }
        for (std::size_t i = static_cast<std::size_t>(r.count); i < buffer.size(); ++i) {
            EXPECT_EQ(buffer[i].user, nullptr) << "nothing written past the count";
        }
    }

    LogCapture quiet;
    std::array<WorldHit, 2> buffer{};
    // A zero direction gives InvalidInput, which keeps rejected input distinct from a valid ray
    // that hits nothing.
    const QueryResult rejected = world.raycastAll({-10, 1, 0}, {0, 0, 0}, 100, filter(~0u), std::span(buffer));
    EXPECT_EQ(rejected.status, QueryStatus::InvalidInput);
    EXPECT_EQ(rejected.count, 0);
}

TEST_F(QueryScene, OverlapsIntoABufferReportWhenItIsTooSmall)
{
    std::vector<WorldHit> all;
    // The sphere reaches down to y = -0.5, into the floor, and spans x from -6 to -4, into the
    // trigger. Overlaps have no distance order, so the buffer is compared with the order found
    // here.
    ASSERT_EQ(world.overlapSphere({-5, 0.5f, 0}, 1, filter(~0u), all), 2); // floor and trigger

    std::array<WorldHit, 3> buffer{};
    QueryResult r = world.overlapSphere({-5, 0.5f, 0}, 1, filter(~0u), std::span(buffer).first(1));
    EXPECT_EQ(r.status, QueryStatus::BufferTooSmall);
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(buffer[0].user, all[0].user) << "the first found";
    EXPECT_EQ(buffer[1].user, nullptr);

    r = world.overlapSphere({-5, 0.5f, 0}, 1, filter(~0u), std::span(buffer));
    EXPECT_EQ(r.status, QueryStatus::Complete);
    ASSERT_EQ(r.count, 2);
    EXPECT_EQ(buffer[0].user, all[0].user);
    EXPECT_EQ(buffer[1].user, all[1].user);

    // No hit fits in no room at all: complete, not too small.
    r = world.overlapBox({4.4f, 1, 0}, {0.5f, 0.5f, 0.5f}, IDENTITY, filter(1u << 8), std::span<WorldHit>());
    EXPECT_EQ(r.status, QueryStatus::Complete);
    // With the same empty span, the capsule does overlap the trigger, so there is a hit that
    // cannot be stored: BufferTooSmall with a count of 0.
    r = world.overlapCapsule(0.5f, 2, {-5, 1, 0}, filter(~0u), std::span<WorldHit>());
    EXPECT_EQ(r.status, QueryStatus::BufferTooSmall);
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(world.overlapSphere({-5, 0.5f, 0}, -1, filter(~0u), std::span(buffer)).status, QueryStatus::InvalidInput);
}

TEST_F(QueryScene, ShapeCastsStopAtTheirSurface)
{
    const auto down = world.sphereCast({0, 5, 0}, 0.5f, {0, -1, 0}, 10, filter(~0u));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->user, tag(Floor));
    // A cast's distance is how far the shape's centre travels before its surface touches: 5 - 0.5
    // = 4.5 here.
    EXPECT_NEAR(down->distance, 4.5f, NEAR);
    EXPECT_NEAR(down->normal.y, 1, 1e-3);

    // A cube turned 45 degrees leads with an edge half a diagonal from its centre.
    const auto turned = world.boxCast({0, 1, 0}, {0.5f, 0.5f, 0.5f}, {1, 0, 0}, aboutY(45), 10, filter(~0u));
    const auto square = world.boxCast({0, 1, 0}, {0.5f, 0.5f, 0.5f}, {1, 0, 0}, IDENTITY, 10, filter(~0u));
    ASSERT_TRUE(turned && square);
    EXPECT_NEAR(square->distance, 4.5f, NEAR);
    // The unturned cube stops after 5 - 0.5 = 4.5, while the turned one leads with 0.707 and stops
    // after about 4.29. Equal results would mean the orientation was not applied.
    EXPECT_NEAR(turned->distance, 5 - std::sqrt(0.5f), NEAR);

    const auto capsule =
        world.capsuleCast({0, 1, -1}, {0, 1, 1}, 0.25f, {-1, 0, 0}, 10, filter(~0u, QueryTriggerInteraction::Collide));
    // The capsule lies along z and moves along x, so its side leads and only the radius shortens
    // the path: 5 - 0.25 = 4.75.
    ASSERT_TRUE(capsule);
    EXPECT_EQ(capsule->user, tag(Trigger));
    EXPECT_NEAR(capsule->distance, 4.75f, NEAR);
    // With the wall's layer masked out nothing is left in the path; the sphere's lowest point is
    // at y = 0.5, clear of the floor.
    EXPECT_FALSE(world.sphereCast({0, 1, 0}, 0.5f, {1, 0, 0}, 10, filter(~(1u << 8))));
}

TEST_F(QueryScene, OverlapsFindEachColliderOnce)
{
    std::vector<WorldHit> found;
    EXPECT_EQ(world.overlapSphere({-5, 0.5f, 0}, 1, filter(~0u), found), 2); // floor and trigger
    found.clear();
    EXPECT_EQ(world.overlapSphere({-5, 0.5f, 0}, 1, filter(~0u, QueryTriggerInteraction::Ignore), found), 1);
    EXPECT_EQ(found.front().user, tag(Floor));
    found.clear();
    // A box turned 45 degrees about z reaches the wall only with its corner.
    EXPECT_EQ(world.overlapBox({4.4f, 1, 0}, {0.5f, 0.5f, 0.5f}, aboutZ(45), filter(1u << 8), found), 1);
    found.clear();
    // Unturned, the box ends at 4.4 + 0.5 = 4.9 and misses the wall at 5; turned, its corner
    // reaches 4.4 + 0.707 = 5.107.
    EXPECT_EQ(world.overlapBox({4.4f, 1, 0}, {0.5f, 0.5f, 0.5f}, IDENTITY, filter(1u << 8), found), 0);
    // The mask 1u is bit 0, the floor's layer. The sphere's lowest point is at -0.1 in this call
    // and at 0.1 in the next, on either side of the floor's top.
    EXPECT_TRUE(world.checkSphere({0, 0.4f, 0}, 0.5f, filter(1u)));
    EXPECT_FALSE(world.checkSphere({0, 0.6f, 0}, 0.5f, filter(1u)));
}

TEST_F(QueryScene, BadQueryInputIsLoggedAndMisses)
{
    LogCapture capture;
    EXPECT_FALSE(world.raycast({0, 1, 0}, {0, 0, 0}, 10, filter(~0u)));
    EXPECT_FALSE(world.sphereCast({0, 1, 0}, 0.5f, {NAN, 0, 0}, 10, filter(~0u)));
    // One error for the zero direction and one for the NaN, so a rejected query must log exactly
    // once.
    EXPECT_EQ(capture.count(LogLevel::Error), 2);
}

struct EventLog {
    std::vector<ContactEvent> events;
    // Both the phase and the trigger flag must match, so collisions and trigger events are counted
    // apart.
    int count(ContactPhase phase, bool trigger) const
    {
        int n = 0;
        for (const ContactEvent& e : events)
            n += e.phase == phase && e.trigger == trigger;
        return n;
    }
};

struct StepScene : ::testing::Test {
    int floorTag = 0;
    PhysicsWorld world;
    EventLog log;

    void SetUp() override
    {
        world.createObject(ObjectKind::Static, false, 0, {0, -0.5f, 0}, IDENTITY, {box(&floorTag, {40, 1, 40})});
        // The sink receives a reference, so the event is copied into the log to be examined after
        // the step.
        world.setContactSink([this](const ContactEvent& e) { log.events.push_back(e); });
    }
    // Fifty steps make one simulated second.
    void run(int steps)
    {
        for (int i = 0; i < steps; ++i)
            world.step(0.02f);
    }
};

TEST_F(StepScene, FallingBodyReportsContactThenSleeps)
{
    int ballTag = 0;
    PhysicsObject* ball =
        world.createObject(ObjectKind::Dynamic, false, 0, {0, 2, 0}, IDENTITY, {sphere(&ballTag, 0.5f)});
    run(50);
    ASSERT_EQ(log.count(ContactPhase::Enter, false), 1);
    // This reference points into the log's vector and may dangle once more events are pushed, so
    // it is used only before the next run.
    const ContactEvent& enter = log.events.front();
    // The test does not assume which side is A. Normals point from B towards A, and impulse and
    // relative velocity are A's, so all the signs flip when the ball is B.
    const bool ballFirst = enter.userA == &ballTag;
    ASSERT_FALSE(enter.points.empty());
    EXPECT_NEAR(enter.points.front().normal.y, ballFirst ? 1.0f : -1.0f, 1e-3);
    EXPECT_GT(enter.impulse.y * (ballFirst ? 1 : -1), 0.0f);
    EXPECT_LT(enter.relativeVelocity.y * (ballFirst ? 1 : -1), -4.0f); // about 6 m/s after falling 1.5 m
    EXPECT_GT(log.count(ContactPhase::Stay, false), 10);
    EXPECT_NEAR(ball->position().y, 0.5f, NEAR);
    EXPECT_FALSE(ball->isSleeping());
    run(200);
    EXPECT_TRUE(ball->isSleeping());
    ball->addForce({0, 5, 0}, ForceMode::Impulse);
    EXPECT_FALSE(ball->isSleeping());
}

TEST_F(StepScene, IgnoredLayerPairFallsThrough)
{
    // Both the object and its part are on layer 9, the floor on 0. The floor's top is at 0, so a
    // centre below -1 shows that the ball passed through, and the empty log that the pair was
    // never reported.
    world.layers().setIgnore(0, 9, true);
    int ballTag = 0;
    PhysicsObject* ball =
        world.createObject(ObjectKind::Dynamic, false, 9, {0, 1, 0}, IDENTITY, {sphere(&ballTag, 0.5f, 9)});
    run(50);
    EXPECT_LT(ball->position().y, -1.0f);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(StepScene, TriggerEntryExitAndRemovalInside)
{
    int zoneTag = 0;
    int moverTag = 0;
    PhysicsObject* zone =
        world.createObject(ObjectKind::Static, true, 0, {0, 1, 0}, IDENTITY, {box(&zoneTag, {2, 2, 2})});
    PhysicsObject* mover =
        world.createObject(ObjectKind::Kinematic, false, 0, {-3, 1, 0}, IDENTITY, {sphere(&moverTag, 0.25f)});
    std::vector<ContactPhase> phases;
    // The mover goes from x = -3 to 3 in steps of 0.1 and overlaps the zone while |x| is below 1 +
    // 0.25. That is 25 positions, -1.2 to 1.2; the first reports Enter, leaving 24 for Stay.
    for (int i = 0; i <= 60; ++i) {
        world.setPose(*mover, {-3.0f + 0.1f * i, 1, 0}, IDENTITY);
        world.step(0.02f);
    }
    // Repeats of the same phase collapse into one entry, so the list shows only the order of
    // changes. A pair that flickered at the edge would add extra entries and fail.
    for (const ContactEvent& e : log.events)
        if (e.trigger && (phases.empty() || phases.back() != e.phase))
            phases.push_back(e.phase);
    EXPECT_EQ(phases, (std::vector<ContactPhase>{ContactPhase::Enter, ContactPhase::Stay, ContactPhase::Exit}));
    // Inside for x in [-1.25, 1.25]: about 25 steps.
    EXPECT_NEAR(log.count(ContactPhase::Stay, true), 24, 2);

    log.events.clear();
    world.setPose(*mover, {0, 1, 0}, IDENTITY);
    world.step(0.02f);
    ASSERT_EQ(log.count(ContactPhase::Enter, true), 1);
    world.destroyObject(mover);
    // The Exit has to arrive from destroyObject itself, as no step runs in between; the later step
    // must not send it again.
    ASSERT_EQ(log.count(ContactPhase::Exit, true), 1);
    // Either side may be A, so the zone's side is looked up first and must still carry the zone's
    // user.
    EXPECT_EQ(log.events.back().objectA == zone ? log.events.back().userA : log.events.back().userB, &zoneTag);
    world.step(0.02f);
    EXPECT_EQ(log.events.size(), 2u);
}

TEST_F(StepScene, DestroyingTheOtherSideInsideACallbackSkipsItsEvents)
{
    int a = 0;
    int b = 0;
    PhysicsObject* first =
        world.createObject(ObjectKind::Dynamic, false, 0, {-1, 0.49f, 0}, IDENTITY, {sphere(&a, 0.5f)});
    PhysicsObject* second =
        world.createObject(ObjectKind::Dynamic, false, 0, {1, 0.49f, 0}, IDENTITY, {sphere(&b, 0.5f)});
    // Both balls start 0.01 inside the floor, so both pairs touch in the first step. Destroying a
    // body sends its Exit events at once, which can call this sink again from within itself; the
    // contains check keeps the second ball from being destroyed twice.
    world.setContactSink([&](const ContactEvent& e) {
        log.events.push_back(e);
        if (world.contains(second) && (e.userA == &a || e.userB == &a))
            world.destroyObject(second);
    });
    world.step(0.02f);
    for (const ContactEvent& e : log.events) {
        // Exits are allowed to name the destroyed ball, since its removal may send them.
        if (e.phase == ContactPhase::Exit)
            continue;
        EXPECT_TRUE(e.userA != &b && e.userB != &b);
    }
    EXPECT_TRUE(world.contains(first));
}

TEST_F(StepScene, ForceModesScaleByMassAsNamed)
{
    struct Case {
        ForceMode mode;
        float expectedVelocity; // after one step for 10 units on a 2 kg body, gravity off
    };
    // For 10 units, 2 kg and 0.02 s: Force gives 10 / 2 * 0.02 = 0.1, Acceleration 10 * 0.02 =
    // 0.2, Impulse 10 / 2 = 5, and VelocityChange 10 unchanged.
    const Case cases[] = {{ForceMode::Force, 0.1f},
                          {ForceMode::Acceleration, 0.2f},
                          {ForceMode::Impulse, 5.0f},
                          {ForceMode::VelocityChange, 10.0f}};
    int tag = 0;
    for (const Case& c : cases) {
        BodySettings s;
        s.mass = 2;
        s.useGravity = false;
        s.angularDrag = 0;
        PhysicsObject* b =
            world.createObject(ObjectKind::Dynamic, false, 0, {0, 10, 0}, IDENTITY, {sphere(&tag, 0.5f)}, s);
        b->addForce({10, 0, 0}, c.mode);
        world.step(0.02f);
        EXPECT_NEAR(b->velocity().x, c.expectedVelocity, 1e-3) << static_cast<int>(c.mode);
        // Removing the body leaves the starting place free for the next row's body.
        world.destroyObject(b);
    }
}

TEST_F(StepScene, DragSlowsAsOnePlusDragPerStep)
{
    BodySettings s;
    s.useGravity = false;
    s.drag = 10;
    int tag = 0;
    PhysicsObject* b = world.createObject(ObjectKind::Dynamic, false, 0, {0, 10, 0}, IDENTITY, {sphere(&tag, 0.5f)}, s);
    b->setVelocity({12, 0, 0});
    world.step(0.02f);
    // The factor is 1 / (1 + 10 * 0.02) = 1 / 1.2, so 12 m/s becomes 10 after one step.
    EXPECT_NEAR(b->velocity().x, 10.0f, 0.01f);
}

TEST_F(StepScene, HingeLimitsHold)
{
    // A bar hanging from a world hinge about z, released horizontally: it swings down until the limit.
    BodySettings s;
    s.mass = 1;
    int tag = 0;
    PhysicsObject* bar =
        world.createObject(ObjectKind::Dynamic, false, 0, {1, 5, 0}, IDENTITY, {box(&tag, {2, 0.2f, 0.2f})}, s);
    JointDesc hinge;
    hinge.type = JointType::Hinge;
    hinge.bodyA = bar;
    // The anchor is in the bar's space: one metre left of its centre at x = 1 puts the pivot at
    // its end, world (0, 5, 0). With bodyB left null, the bar hangs from the world.
    hinge.anchor = {-1, 0, 0};
    hinge.axis = {0, 0, 1};
    hinge.useLimits = true;
    // The angle is 0 in the horizontal starting pose and falls below 0 as the bar swings down, so
    // the lower limit is the one that stops it.
    hinge.limits = {-30, 30};
    const int id = world.createJoint(hinge);
    ASSERT_GT(id, 0);
    float lowest = 0;
    for (int i = 0; i < 150; ++i) {
        world.step(0.02f);
        // The final angle alone would hide an overshoot that springs back, so the lowest angle is
        // tracked and may pass the limit by at most 3 degrees.
        lowest = std::min(lowest, world.jointAngle(id));
    }
    EXPECT_NEAR(world.jointAngle(id), -30, 2);
    EXPECT_GT(lowest, -33);
    // The pivot stays put.
    const float angle = world.jointAngle(id) * 3.14159265f / 180;
    // The centre stays 1 m from the pivot, so at -30 degrees it should be near x = 0.87 and y =
    // 4.5.
    EXPECT_NEAR(bar->position().x, std::cos(angle), 0.05f);
    EXPECT_NEAR(bar->position().y, 5 + std::sin(angle), 0.05f);
    // The joint is not destroyed explicitly; removing its body must take it along.
    world.destroyObject(bar);
    EXPECT_FALSE(world.hasJoint(id));
}

TEST_F(StepScene, JointNeedsBodies)
{
    LogCapture capture;
    int tag = 0;
    PhysicsObject* wall = world.createObject(ObjectKind::Static, false, 0, {0, 5, 0}, IDENTITY, {box(&tag, {1, 1, 1})});
    JointDesc d;
    // A static object is not a rigid body, so it cannot serve as body A even though the pointer is
    // valid.
    d.bodyA = wall;
    EXPECT_EQ(world.createJoint(d), 0);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "PhysicsWorld::createJoint"));
}

} // namespace
} // namespace engine
