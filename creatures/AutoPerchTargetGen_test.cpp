/*
 * Builds a camera, a perch template and a generator, then drives perch upkeep either directly
 * through reallyDoUpdate or through engine steps. Wide boxes stand in for ground, crates, floors
 * and roofs, so the random rays hit a known surface wherever they fall. The later tests add a
 * flock and a bird to check that both sides agree on which perches exist.
 */
#include "creatures/AutoPerchTargetGen.h"

#include "creatures/BirdFlock.h"
#include "creatures/CreatureHooks.h"
#include "creatures/CreatureTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "terrain/WaterManager.h"

#include <gtest/gtest.h>

#include <optional>

using engine::Engine;
using engine::GameObject;
using engine::Vector3;

namespace {

// The camera stays at the origin and the seed is fixed, so distances can be checked against known
// points. The MainCamera tag lets Update find the camera; the direct calls use cam.
class PerchTest : public ::testing::Test {
protected:
    creatures_test::HookScope hooks;
    AutoPerchTargetGen* gen = nullptr;
    engine::Camera* cam = nullptr;

    void SetUp() override
    {
        Engine::reset();
        engine::Random::initState(2);
        GameObject* camGo = GameObject::create("Camera");
        camGo->setTag("MainCamera");
        cam = camGo->addComponent<engine::Camera>();
        GameObject* perch = GameObject::create("Perch");
        perch->setActive(false);
        gen = GameObject::create("Perches")->addComponent<AutoPerchTargetGen>();
        gen->pfb_perch = engine::Ref<GameObject>(perch);
    }
    void TearDown() override { Engine::reset(); }

    /// Static ground: a wide box on the default layer.
    static GameObject* ground(float y)
    {
        // The box is 1 m high and centred half a metre below y, so its top face is at y. At 400 m
        // wide it catches each ray from the 25 m ball.
        GameObject* g = creatures_test::wall({0, y - 0.5f, 0}, {400, 1, 400});
        g->setStatic(true);
        return g;
    }
};

TEST_F(PerchTest, OnlyAPerchFartherThanFiftyMovesOnceAllThirtyExist)
{
    ground(1.0f); // above the level of no water
    // A step adds one perch at most and may add none, so the loop has room for failures but still
    // ends.
    for (int i = 0; i < 200 && gen->targets.size() < 30; ++i) {
        gen->reallyDoUpdate();
    }
    ASSERT_EQ(gen->targets.size(), 30u);
    for (const auto& t : gen->targets) {
        // The ball limits the horizontal distance to 25 m, and the point measured from lies on the
        // ground below the camera. The extra 0.01 allows for rounding.
        EXPECT_LE(Vector3::distance(t->transform().position(), Vector3(0, 1, 0)), 25.01f);
    }
    GameObject* last = gen->targets.back().get();
    // The other perches lie within about 25 m, so this one is the farthest both times. At 40 it is
    // under the 50 m threshold and stays; at 60 it is moved.
    for (float away : {40.0f, 60.0f}) {
        last->transform().setPosition({away, 1, 0});
        gen->reallyDoUpdate();
        const float d = Vector3::distance(last->transform().position(), Vector3(0, 1, 0));
        if (away < 50.0f) {
            EXPECT_FLOAT_EQ(d, away);
        } else {
            EXPECT_LE(d, 25.01f);
        }
    }
}

TEST_F(PerchTest, SeaAndMovingThingsAreRejectedAndAFloorLiftsAPerch)
{
    GameObject* water = GameObject::create("Water");
    water->addComponent<WaterManager>();
    water->transform().setPosition({0, 1, 0});
    ground(1.05f); // below the water level + 0.1
    Vector3 p;
    EXPECT_FALSE(gen->findGoodPerchPos(*cam, p));
    // Its top is at 5 and hides the ground, so all rays meet the crate first and only its static
    // flag decides.
    GameObject* crate = creatures_test::wall({0, 4.5f, 0}, {400, 1, 400}); // not static
    EXPECT_FALSE(gen->findGoodPerchPos(*cam, p));
    crate->setStatic(true);
    ASSERT_TRUE(gen->findGoodPerchPos(*cam, p));
    EXPECT_NEAR(p.y, 5.0f, 1e-3f);

    gen->spawnNextPerchTarget(*cam);
    ASSERT_EQ(gen->targets.size(), 1u);
    // The floor's top is at 8, and layer 18 is in the perch ray mask. It is not static, yet it
    // lifts the perch, because lifting does not ask for that.
    creatures_test::wall({0, 7.5f, 0}, {400, 1, 400}, 18); // a floor on the building layer
    gen->onUserCreatedNextBuildable();
    EXPECT_NEAR(gen->targets[0]->transform().position().y, 8.0f, 1e-3f);
}

TEST_F(PerchTest, RoofPausesAndRemovesPerchesKilledBirdsStayDead)
{
    ground(1.0f); // above the level of no water
    auto* flock = GameObject::create("Flock")->addComponent<BirdFlockController>();
    GameObject* birdGo = GameObject::create("Bird");
    birdGo->addComponent<engine::BoxCollider>();
    auto* rb = birdGo->addComponent<engine::RigidBody>();
    // Starts kinematic so that the check after KillBird can see the body handed over to physics.
    rb->setIsKinematic(true);
    auto* bird = birdGo->addComponent<FlockBird>();
    bird->onGround = true;
    flock->birds.emplace_back(bird);
    EXPECT_EQ(BirdFlockController::findNearestAliveSafe(Vector3(), nullptr), birdGo);

    for (int i = 0; i < 5; ++i) {
        gen->reallyDoUpdate();
    }
    ASSERT_FALSE(gen->targets.empty());
    Vector3 player(0, 0, 0);
    // The hook refers to a local variable, so it is cleared again before this test ends.
    CreatureHooks::getPlayerPosition = [&player] { return std::optional(player); };
    creatures_test::wall({0, 20, 0}, {10, 1, 10}); // a roof over the player
    // Lets the single step below pass the interval check.
    gen->timeUntilNextUpdate = 0.0f;
    Engine::step(0.02f);
    CreatureHooks::getPlayerPosition = {};
    EXPECT_TRUE(gen->targets.empty());
    // Exactly the full second: the pause was set in this step and has not been counted down yet.
    EXPECT_FLOAT_EQ(gen->birdsPausedUntil, 1.0f);
    EXPECT_FALSE(bird->isOnGround()); // it fled

    bird->KillBird();
    EXPECT_FALSE(bird->isAlive());
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_EQ(flock->featherEmits, 1);
    // Taken after the first death, so the comparison shows that a second one changes nothing more.
    const Vector3 size = birdGo->getComponent<engine::BoxCollider>()->size();
    bird->KillBirdWithForce({0, 100, 0});
    EXPECT_EQ(flock->featherEmits, 1);
    EXPECT_EQ(birdGo->getComponent<engine::BoxCollider>()->size(), size);
    EXPECT_EQ(BirdFlockController::findNearestAliveSafe(Vector3(), nullptr), nullptr);
}

} // namespace

// Follows perches from the generator into the flock's own list, then to a bird landing on one, and
// finally out of the list again.
TEST_F(PerchTest, TheFlockGathersTheGeneratedPerchesAndItsBirdsLandOnThem)
{
    ground(1.0f);
    // Set on the template before the first spawn, so the clones carry the tag by which the flock
    // gathers them.
    gen->pfb_perch->setTag(BirdFlockController::PERCH_TAG);
    auto* flock = GameObject::create("Flock")->addComponent<BirdFlockController>();
    GameObject* birdGo = GameObject::create("Bird");
    birdGo->transform().setPosition({0, 20, 0});
    auto* bird = birdGo->addComponent<FlockBird>();
    flock->birds.emplace_back(bird);
    for (int i = 0; i < 20 && gen->targets.size() < 3; ++i) {
        gen->reallyDoUpdate();
    }
    ASSERT_EQ(gen->targets.size(), 3u);

    Engine::step(0.1f); // the flock gathers, the idle bird takes off
    EXPECT_EQ(flock->perchTargets.size(), 3u);
    EXPECT_TRUE(bird->flying);
    // Allows up to 20 s of flight and stops as soon as the bird has landed.
    for (int i = 0; i < 200 && !bird->perched; ++i) {
        Engine::step(0.1f);
    }
    EXPECT_TRUE(bird->perched);
    EXPECT_FALSE(bird->onGround);

    // The controller forgetting the perch leaves the bird as it was: on it, with it as its target.
    GameObject* perch = bird->target.get();
    ASSERT_NE(perch, nullptr);
    flock->onTargetRemoved(perch);
    EXPECT_EQ(flock->perchTargets.size(), 2u);
    EXPECT_EQ(bird->target.get(), perch);
    EXPECT_TRUE(bird->perched);
    EXPECT_FALSE(bird->flying);

    // No step follows, so only the onTargetRemoved calls can empty the list. The perch removed by
    // hand above is still in the generator's pool and is reported a second time, which the flock
    // has to accept.
    gen->pauseAllBirdsFor(5.0f); // the removed perches leave the flock's list at once
    EXPECT_TRUE(flock->perchTargets.empty());
}
