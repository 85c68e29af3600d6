/*
 * Runs the fish manager and single fish frame by frame in an otherwise bare world and checks the
 * counts, positions and turn rates that come out. The fixture supplies the water and a player
 * position read from a member, at the origin in these tests. Fish are placed with fishAt,
 * Engine::step moves time on, and the results are read from FishManager::ais or from the fish
 * themselves.
 */
#include "creatures/FishManager.h"

#include "creatures/CreatureHooks.h"
#include "creatures/CreatureTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "terrain/WaterManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using engine::Engine;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float DT = 0.02f;

FishAI* fishAt(const Vector3& p)
{
    GameObject* go = GameObject::create("Fish");
    go->transform().setPosition(p);
    return go->addComponent<FishAI>();
}

class FishTest : public ::testing::Test {
protected:
    creatures_test::HookScope hooks;
    Vector3 player;

    void SetUp() override
    {
        Engine::reset();
        engine::Random::initState(4);
        GameObject::create("Water")->addComponent<WaterManager>();
        // The lambda holds the fixture's address and reads player at each call, so TearDown clears
        // it while the fixture still exists.
        CreatureHooks::getPlayerPosition = [this] { return std::optional(player); };
    }
    void TearDown() override
    {
        CreatureHooks::getPlayerPosition = {};
        CreatureHooks::makeFishPickUp = {};
        Engine::reset();
    }
    /// A manager with one asleep fish template, due at its next frame.
    static FishManager* manager()
    {
        GameObject* tpl = GameObject::create("FishTemplate");
        // Switched off before the fish is added, so the template does not wake and stays out of
        // FishManager::ais.
        tpl->setActive(false);
        auto* fish = tpl->addComponent<FishAI>();
        auto* m = GameObject::create("FishManager")->addComponent<FishManager>();
        m->pfb_fishes = {engine::Ref<FishAI>(fish)};
        m->timeUntilNextUpdate = 0.0f;
        return m;
    }
};

TEST_F(FishTest, SevenOnLandBecomeFivePlusOneMovedAndSeenOrNearFishStay)
{
    // Two fish on screen far away, one near and unseen, four far and unseen.
    GameObject* camGo = GameObject::create("Camera");
    camGo->setTag("MainCamera");
    camGo->transform().setPosition({1000, 0, 0});
    camGo->transform().setForward({1, 0, 0}); // the player's surroundings are behind it
    camGo->addComponent<engine::Camera>();
    // 100 and 120 ahead of the camera: far beyond FAR_DIST from the player, so only being on
    // screen keeps them.
    std::vector<FishAI*> seen{fishAt({1100, 0, 0}), fishAt({1120, 0, 2})};
    FishAI* nearFish = fishAt({0, 0, -10});
    std::vector<FishAI*> far;
    for (int i = 0; i < 4; ++i) {
        far.push_back(fishAt({0, 0, 40.0f + static_cast<float>(i) * 10.0f}));
    }
    for (FishAI* f : FishManager::ais) {
        f->setEnabled(false); // they stay where they are put
    }
    manager();
    Engine::step(DT);
    // Seven fish against a wanted five need two removals, within the STEPS_PER_UPDATE of 4.
    EXPECT_EQ(FishManager::ais.size(), 5u);
    for (FishAI* f : seen) {
        EXPECT_NE(std::find(FishManager::ais.begin(), FishManager::ais.end(), f), FishManager::ais.end());
    }
    EXPECT_NE(std::find(FishManager::ais.begin(), FishManager::ais.end(), nearFish), FishManager::ais.end());
    // The two farthest went; of the two left, the farther one was moved next to the player.
    EXPECT_NEAR(far[1]->transform().position().y, -0.25f, 1e-4f);
    // 15 is FAR_DIST: the moved fish no longer counts as far.
    EXPECT_LT(Vector3::distance(far[1]->transform().position(), player), 15.0f);
    EXPECT_FLOAT_EQ(far[0]->transform().position().z, 40.0f);
}

TEST_F(FishTest, ProbesReverseOrTurnTowardTheRoomierSide)
{
    creatures_test::wall({0, 0, 1.1f}, {10, 10, 2}); // near face at z 0.1
    FishAI* f = fishAt({0, 0, 0});
    Engine::step(DT);
    // Longer than PROBE_INTERVAL, so this one step makes a probe due.
    Engine::step(0.3f);
    EXPECT_LT(f->transform().forward().z, -0.99f); // reversed once, not back and forth

    // Between REVERSE_BELOW and the lookAhead of 3, so the fish has to turn instead of reversing.
    creatures_test::wall({100, 0, 3}, {10, 10, 2}); // 2 ahead
    FishAI* g = fishAt({100, 0, 0});
    Engine::step(0.3f);
    for (int i = 0; i < 10; ++i) {
        Engine::step(DT);
    }
    EXPECT_GT(g->curRotDelta, 0.0f); // equal sides: turns right
    EXPECT_LE(g->curRotDelta, FishAI::AVOID_TURN);
}

TEST_F(FishTest, DeadFishBecomesOnePickUp)
{
    int made = 0;
    CreatureHooks::makeFishPickUp = [&made](GameObject& go) -> engine::Component* {
        ++made;
        return go.addComponent<creatures_test::FakePlayer>();
    };
    FishAI* f = fishAt({0, -3, 0});
    f->KillFishWithForce({0, 0, 10});
    // 250 steps of 0.02 s give the dead fish 5 s to roll and rise.
    for (int i = 0; i < 250; ++i) {
        Engine::step(DT);
    }
    // Killing a dead fish again must not make a second pick-up.
    f->KillFishWithForce({0, 0, 10});
    Engine::step(DT);
    EXPECT_EQ(made, 1);
    EXPECT_NE(f->pui, nullptr);
    EXPECT_EQ(f->gameObject().layer(), 0);
    EXPECT_GT(f->transform().position().y, -3.0f);
}

} // namespace
