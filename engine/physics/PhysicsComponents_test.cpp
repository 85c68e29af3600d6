/*
 * Drives physics through game objects and components, as game code would. A test builds its scene
 * with the fixture's helpers, advances it through Engine::step in 0.02 s frames, then checks
 * transforms, joint state, query results or the contact callbacks received. Recorder components
 * turn those callbacks into text lines in the fixture's shared event list, so tests can check
 * their number and sometimes their order. A test that queries before any frame has run calls
 * Physics::syncTransforms first, because queries see colliders only where the last step or sync
 * left them.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collision.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <span>

#include <string>
#include <vector>

namespace engine {
namespace {

// Fifty frames make one simulated second, so frames(60) covers 1.2 s.
constexpr float FRAME = 0.02f;
constexpr float NEAR = 0.03f;

/// Writes every contact callback it receives as "<object>:<event>:<other object>".
struct Recorder : Component {
    // Must be set before the first callback arrives, since note() writes through it unchecked. It
    // points at the fixture's list, not at a list of its own.
    std::vector<std::string>* out = nullptr;
    // A null collider is written as "?", so the event is still recorded.
    void note(const char* what, Collider* other)
    {
        out->push_back(gameObject().name() + ":" + what + ":" + (other ? other->gameObject().name() : "?"));
    }
    void OnTriggerEnter(Collider* other) override { note("TriggerEnter", other); }
    void OnTriggerExit(Collider* other) override { note("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override
    {
        note("CollisionEnter", c.collider);
        // Kept so that a test can inspect the contacts after the step has ended; the next enter
        // overwrites it.
        lastEnter = c;
    }
    void OnControllerColliderHit(const ControllerColliderHit& hit) override { note("ControllerHit", hit.collider); }
    Collision lastEnter;
};

struct PhysicsScene : ::testing::Test {
    std::vector<std::string> events;

    // Resetting before and after keeps objects and engine state from one test out of the next.
    void SetUp() override { Engine::reset(); }
    void TearDown() override { Engine::reset(); }

    // Adds no RigidBody, so the box stays where it is put and its hits report a null rigidbody.
    // The position is the centre and the size is the full edge length.
    GameObject* box(const char* name, Vector3 position, Vector3 size, bool trigger = false)
    {
        GameObject* g = GameObject::create(name);
        g->transform().setPosition(position);
        auto* c = g->addComponent<BoxCollider>();
        c->setSize(size);
        c->setIsTrigger(trigger);
        g->addComponent<Recorder>()->out = &events;
        return g;
    }
    // With a radius of 0.5, a ball resting on a surface at y = 0 has its centre at y = 0.5.
    GameObject* ball(const char* name, Vector3 position)
    {
        GameObject* g = GameObject::create(name);
        g->transform().setPosition(position);
        g->addComponent<SphereCollider>()->setRadius(0.5f);
        g->addComponent<RigidBody>();
        g->addComponent<Recorder>()->out = &events;
        return g;
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Engine::step(FRAME);
    }
    // Compares whole lines, so the receiver, the event and the other object must all match.
    int count(const std::string& line) const
    {
        return static_cast<int>(std::count(events.begin(), events.end(), line));
    }
};

TEST_F(PhysicsScene, FallingBodyCollidesAndItsTransformFollows)
{
    // Centred at -0.5 and 1 high, so its top face lies at y = 0.
    box("floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* b = ball("ball", {0, 2, 0});
    // Falling 1.5 m takes about 0.55 s, or 28 frames; the remaining frames let the ball settle.
    frames(60);
    // Exactly one enter per side: the resting contact of the later frames must not send it again.
    EXPECT_EQ(count("ball:CollisionEnter:floor"), 1);
    EXPECT_EQ(count("floor:CollisionEnter:ball"), 1);
    EXPECT_NEAR(b->transform().position().y, 0.5f, NEAR);
    auto* recorder = b->getComponent<Recorder>();
    ASSERT_FALSE(recorder->lastEnter.contacts.empty());
    EXPECT_GT(recorder->lastEnter.contacts.front().normal.y, 0.9f); // from the floor towards the ball
    EXPECT_EQ(recorder->lastEnter.gameObject()->name(), "floor");
    EXPECT_EQ(recorder->lastEnter.rigidbody, nullptr);
}

TEST_F(PhysicsScene, TriggerSendsEnterAndExitAlsoWhenTheEntrantIsDestroyedInside)
{
    // Spans x from -1 to 1. The mover's radius is 0.25, so it touches the zone between about x =
    // -1.25 and 1.25 on its way from -3 to 2.9.
    box("zone", {0, 1, 0}, {2, 2, 2}, true);
    GameObject* mover = GameObject::create("mover");
    mover->transform().setPosition({-3, 1, 0});
    mover->addComponent<SphereCollider>()->setRadius(0.25f);
    mover->addComponent<RigidBody>()->setIsKinematic(true);
    mover->addComponent<Recorder>()->out = &events;
    for (int i = 0; i < 60; ++i) {
        mover->transform().setPosition({-3.0f + 0.1f * i, 1, 0});
        frames(1);
    }
    // Comparing the whole list also fixes the order, zone before mover, and rules out repeated
    // events while the mover is inside.
    EXPECT_EQ(events, (std::vector<std::string>{"zone:TriggerEnter:mover", "mover:TriggerEnter:zone",
                                                "zone:TriggerExit:mover", "mover:TriggerExit:zone"}));
    events.clear();
    mover->transform().setPosition({0, 1, 0});
    frames(1);
    // Destroyed while still inside: the zone must get its exit, with the mover's name still
    // readable.
    Object::destroy(mover);
    frames(1);
    EXPECT_EQ(count("zone:TriggerEnter:mover"), 1);
    EXPECT_EQ(count("zone:TriggerExit:mover"), 1);
    events.clear();
    // Once the exit is sent, the destroyed pair must stay silent.
    frames(3);
    EXPECT_TRUE(events.empty());
}

TEST_F(PhysicsScene, DeactivatingAnObjectInsideATriggerSendsItsExit)
{
    box("zone", {0, 1, 0}, {2, 2, 2}, true);
    GameObject* b = ball("ball", {0, 1, 0});
    // Without gravity the ball stays inside the zone, so only the activity changes can cause
    // events.
    b->getComponent<RigidBody>()->setUseGravity(false);
    frames(2);
    ASSERT_EQ(count("zone:TriggerEnter:ball"), 1);
    b->setActive(false);
    // Checked without a frame in between: setActive(false) must deliver the exit itself.
    EXPECT_EQ(count("zone:TriggerExit:ball"), 1);
    b->setActive(true);
    frames(2);
    // The count covers the whole test, so 2 means one new enter after reactivation.
    EXPECT_EQ(count("zone:TriggerEnter:ball"), 2);
}

TEST_F(PhysicsScene, RaycastNamesColliderObjectAndBody)
{
    GameObject* target = ball("target", {0, 1, 5});
    target->getComponent<RigidBody>()->setUseGravity(false);
    box("ghost", {0, 1, 2}, {1, 1, 1}, true);
    Physics::syncTransforms();
    RaycastHit hit;
    // Ignoring triggers, the ray passes the ghost at z = 1.5 to 2.5 and meets the ball at 5 - 0.5
    // = 4.5.
    ASSERT_TRUE(Physics::raycast({0, 1, 0}, {0, 0, 1}, hit, 100, Physics::DEFAULT_RAYCAST_LAYERS,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject(), target);
    EXPECT_EQ(hit.rigidbody(), target->getComponent<RigidBody>());
    EXPECT_NEAR(hit.distance, 4.5f, NEAR);
    // The default UseGlobal reports triggers, so the ghost in front is now the nearest hit.
    ASSERT_TRUE(Physics::raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "ghost");
    // The default mask leaves this layer out, so only the ghost remains in the list below.
    target->setLayer(2); // "Ignore Raycast"
    Physics::syncTransforms();
    EXPECT_EQ(Physics::raycastAll({0, 1, 0}, {0, 0, 1}, 100, Physics::DEFAULT_RAYCAST_LAYERS).size(), 1u);
}

TEST_F(PhysicsScene, BufferQueriesNameTheirCollidersAndReportABufferTooSmall)
{
    GameObject* near = box("near", {0, 1, 2}, {1, 1, 1});
    GameObject* far = box("far", {0, 1, 5}, {1, 1, 1});
    Physics::syncTransforms();

    std::array<RaycastHit, 2> hits{};
    // One slot for two hits: the nearer box must be kept and the shortage reported.
    QueryResult r = Physics::raycastAll({0, 1, 0}, {0, 0, 1}, std::span(hits).first(1));
    EXPECT_EQ(r.status, QueryStatus::BufferTooSmall);
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(hits[0].gameObject(), near);
    r = Physics::raycastAll({0, 1, 0}, {0, 0, 1}, std::span(hits));
    EXPECT_EQ(r.status, QueryStatus::Complete);
    ASSERT_EQ(r.count, 2);
    EXPECT_EQ(hits[1].gameObject(), far);
    EXPECT_NEAR(hits[1].distance, 4.5f, NEAR);

    std::array<Collider*, 2> found{};
    // Reaches from z = 1.5 to 5.5 and so overlaps both boxes. The test does not check which one
    // fills the single slot, only the count.
    r = Physics::overlapSphere({0, 1, 3.5f}, 2, std::span(found).first(1));
    EXPECT_EQ(r.status, QueryStatus::BufferTooSmall);
    EXPECT_EQ(r.count, 1);
    r = Physics::overlapBox({0, 1, 3.5f}, {1, 1, 2}, std::span(found));
    EXPECT_EQ(r.status, QueryStatus::Complete);
    ASSERT_EQ(r.count, 2);
    EXPECT_NE(found[0], found[1]);
    EXPECT_EQ(Physics::overlapBox({0, 1, 3.5f}, {1, 1, 2}).size(), 2u);
}

TEST_F(PhysicsScene, ControllerWalksIntoAWallAndReportsTheHit)
{
    box("floor", {0, -0.5f, 0}, {20, 1, 20});
    box("wall", {3, 1, 0}, {1, 2, 10});
    GameObject* player = GameObject::create("player");
    player->transform().setPosition({0, 1.1f, 0});
    auto* controller = player->addComponent<CharacterController>();
    player->addComponent<Recorder>()->out = &events;
    for (int i = 0; i < 40; ++i) {
        // Asks for 4 m in total, more than the way to the wall. The downward part keeps the
        // controller pressed on the floor, so it stays grounded and reports floor hits.
        controller->move({0.1f, -0.1f, 0});
        frames(1);
    }
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_TRUE(hasFlag(controller->collisionFlags(), CollisionFlags::Sides));
    // The wall's near face is at x = 2.5; the controller stops one radius (0.5) and one skin width
    // before it.
    EXPECT_NEAR(player->transform().position().x, 2.5f - 0.5f - controller->skinWidth(), NEAR);
    EXPECT_GT(count("player:ControllerHit:wall"), 0);
    EXPECT_GT(count("player:ControllerHit:floor"), 0);
    EXPECT_NEAR(controller->velocity().x, 0, 1e-3);
}

TEST_F(PhysicsScene, HingeComponentHoldsItsLimits)
{
    GameObject* bar = GameObject::create("bar");
    bar->transform().setPosition({1, 5, 0});
    bar->addComponent<BoxCollider>()->setSize({2, 0.2f, 0.2f});
    bar->addComponent<RigidBody>();
    auto* hinge = bar->addComponent<HingeJoint>();
    // Pins the bar's left end at (0, 5, 0). With no connected body set, the bar hangs on the
    // world.
    hinge->setAnchor({-1, 0, 0});
    hinge->setAxis({0, 0, 1});
    hinge->setLimits({-30, 30});
    hinge->setUseLimits(true);
    frames(150);
    EXPECT_TRUE(hinge->isConnected());
    // Gravity turns the bar clockwise about z, which is negative, until the lower limit stops it.
    // Its centre, 1 m from the pin, then lies sin 30° = 0.5 lower.
    EXPECT_NEAR(hinge->angle(), -30, 2);
    EXPECT_NEAR(bar->transform().position().y, 4.5f, 0.05f);
}

TEST_F(PhysicsScene, CharacterJointSwingLimitHoldsAHangingBar)
{
    // A bar pinned at one end to the world: unlimited it would hang straight down (centre at 4);
    // a 20-degree swing cone holds it just below horizontal.
    GameObject* bar = GameObject::create("bar");
    bar->transform().setPosition({1, 5, 0});
    bar->addComponent<BoxCollider>()->setSize({2, 0.2f, 0.2f});
    bar->addComponent<RigidBody>();
    auto* joint = bar->addComponent<CharacterJoint>();
    joint->setAnchor({-1, 0, 0});
    // The twist axis runs along the bar, so sagging counts as swing and meets the 20-degree limit,
    // not the twist limit.
    joint->setAxis({1, 0, 0});
    joint->setSwingAxis({0, 1, 0});
    joint->setSwingLimits(20, 20);
    joint->setTwistLimits(-5, 5);
    frames(200);
    EXPECT_TRUE(joint->isConnected());
    const float drop = 5.0f - bar->transform().position().y;
    // The centre is 1 m from the pin, so at 20 degrees it drops sin 20° = 0.34 and sits at x = cos
    // 20° = 0.94.
    EXPECT_NEAR(drop, std::sin(20.0f * Mathf::Deg2Rad), 0.08f);
    EXPECT_NEAR(bar->transform().position().x, 1.0f - (1.0f - std::cos(20.0f * Mathf::Deg2Rad)), 0.08f);
}

} // namespace
} // namespace engine
