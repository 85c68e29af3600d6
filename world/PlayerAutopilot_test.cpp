// The player's autopilot against real pick-ups and trees: turning, reach, the stuck rules, the
// target choice, and when it acts at all. The player has no character controller, so it cannot
// move: every approach that is not already within reach makes no progress.
#include "creatures/AIObject.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "items/ItemsDBAccessor.h"
#include "player/FirstPersonController.h"
#include "player/FirstPersonControllerAI.h"
#include "world/InventoryTestScene.h"
#include "world/PickUpItem.h"
#include "world/Tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using namespace inventorytest;
using F = FirstPersonController;

// Fifty frames make a second, so the two-second rules below take about 100 frames and the
// six-second rule about 300.
constexpr float DT = 0.02f; // [Units: s]

// Puts a local player with a running autopilot into the inventory scene. Tests place targets, let
// time pass with idle() and then look at which state the autopilot is in.
class AutopilotTest : public InventoryScene {
protected:
    void SetUp() override
    {
        InventoryScene::SetUp();
        engine::GameObject* body = engine::GameObject::create("Player");
        auto* self = body->addComponent<AIObject>();
        self->bIsLocalPlayer = true;
        // The damage test depends on this team: a hit from the player's own AIObject must be told
        // apart from one by a monster.
        self->team = AIObjectType::TeamPlayer;
        fps = body->addComponent<FirstPersonController>();
        // The mode is static and not part of the controller, so it is set afresh for each test;
        // otherwise a test that changes it could affect the next.
        F::setAIMode(PlayerAIMode::ForcedOn);
        engine::Engine::step(DT); // the controller starts; the frame time is DT from here on
    }

    static PickUpItem* pickup(const engine::Vector3& at)
    {
        engine::GameObject* go = engine::GameObject::create("Pickup");
        go->transform().setPosition(at);
        auto* item = go->addComponent<PickUpItem>();
        // One stone is enough: the tests look only at which object is chosen, not at what it
        // gives.
        item->setPickedItem(ItemsDBAccessor::getItemByID(STONE), 1);
        return item;
    }
    static engine::GameObject* tree(const engine::Vector3& at)
    {
        engine::GameObject* go = engine::GameObject::create("Tree");
        go->transform().setPosition(at);
        go->addComponent<Tree>();
        return go;
    }
    /// Idle long enough for the autopilot, then frames for `seconds`.
    void idle(float seconds)
    {
        // Lifts the idle clock just past the threshold but never lowers it, so a second idle()
        // carries on from the first instead of starting the wait again.
        fps->timeSinceLastPlayerInput = std::max(fps->timeSinceLastPlayerInput, F::AI_IDLE_TIME + DT);
        // Rounded, not cut off: 0.4 / 0.02 may come out a hair under 20 in floating point, and
        // truncation would then lose a frame.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / DT)); ++i) {
            engine::Engine::step(DT);
        }
    }
    template <class S>
    S* stateAs() const
    {
        // Null both when there is no state and when it is of another type, so a non-null result
        // checks both at once.
        return dynamic_cast<S*>(fps->aiState.get());
    }
    bool ignored(const engine::GameObject* go) const
    {
        // Kept in a local so that begin and end surely come from the same list.
        const auto list = fps->aiIgnoreList();
        return std::find(list.begin(), list.end(), go) != list.end();
    }

    // Set in SetUp and owned by its game object; the fixture does not delete it.
    F* fps = nullptr;
};

// Each target lies 90 degrees to the right, far more than one frame can turn, so the yaw after one
// call shows the speed limit itself. At 1.5 m that is 360 * 0.02 = 7.2 degrees, at 8 m it is 120 *
// 0.02 = 2.4.
TEST_F(AutopilotTest, TurnsFastNearTheTargetAndSlowFarAway)
{
    struct Case {
        float side; // the target straight to the right [Units: m]
        float degreesPerSecond;
    };
    for (const Case c : {Case{1.5f, 360.0f}, Case{3.0f, 200.0f}, Case{5.0f, 150.0f}, Case{8.0f, 120.0f}}) {
        // Each case starts from the same heading; otherwise the turn of the case before would add
        // to the yaw that is read below.
        fps->transform().setRotation(engine::Quaternion::identity());
        fps->setPitchRotation(0.0f);
        const float d = fps->lookTowards({c.side, 0.0f, 0.0f});
        EXPECT_FLOAT_EQ(d, c.side);
        EXPECT_NEAR(fps->transform().eulerAngles().y, c.degreesPerSecond * DT, 1e-3f) << c.side << " m";
    }
    // A small turn is made whole; the pitch goes up toward a target above, limited the same way.
    fps->transform().setRotation(engine::Quaternion::identity());
    // The yaw needed is about 0.57 degrees, below the 7.2 allowed, so it is made in full. The
    // target above needs more pitch than that, so the pitch stops at 7.2, and the sign shows that
    // looking up is negative.
    fps->lookTowards({0.01f, 1.0f, 1.0f});
    EXPECT_NEAR(fps->transform().eulerAngles().y, std::atan2(0.01f, 1.0f) * 57.29578f, 1e-3f);
    EXPECT_NEAR(fps->verticalRotation, -360.0f * DT, 1e-3f);
}

TEST_F(AutopilotTest, ArrivesWithinTheReachOrSevenTenthsOfItHorizontally)
{
    struct Case {
        float reach;
        engine::Vector3 target;
        bool bArrived;
    };
    // The aim point bobs between the target and 0.3 m below it; at this time it is about 0.15 m below.
    const Case cases[] = {
        {F::PlayerAIState_PickupItem::REACH, {0.0f, 0.15f, 0.95f}, true},
        {F::PlayerAIState_PickupItem::REACH, {0.0f, 0.15f, 1.05f}, false},
        {F::PlayerAIState_PickupItem::REACH, {0.65f, 2.0f, 0.0f}, true},
        {F::PlayerAIState_PickupItem::REACH, {0.75f, 2.0f, 0.0f}, false},
        {F::PlayerAIState_Attack::REACH, {0.0f, 0.15f, 1.45f}, true},
        {F::PlayerAIState_Attack::REACH, {0.0f, 0.15f, 1.55f}, false},
        {F::PlayerAIState_Attack::REACH, {0.0f, 2.0f, 1.0f}, true},
        {F::PlayerAIState_Attack::REACH, {0.0f, 2.0f, 1.1f}, false},
    };
    engine::GameObject* target = engine::GameObject::create("Target");
    for (const Case& c : cases) {
        fps->transform().setRotation(engine::Quaternion::identity());
        // Cleared because a case that did not arrive leaves the speed at 1, which would spoil the
        // check for 0 in the next one.
        fps->forwardSpeed = 0.0f;
        target->transform().setPosition(c.target);
        // A new state for each case, so nothing it gathers on one approach reaches the next.
        F::PlayerAIState_Base state;
        EXPECT_EQ(state.runApproachTarget(target->transform(), *fps, c.reach), c.bArrived)
            << c.reach << " m to (" << c.target.x << ", " << c.target.y << ", " << c.target.z << ")";
        EXPECT_EQ(fps->forwardSpeed, c.bArrived ? 0.0f : 1.0f) << "walks on until it arrives";
    }
}

TEST_F(AutopilotTest, ActsOnlyWhenForcedOnAndAfterThreeSecondsWithoutWalking)
{
    // Within the autopilot's range, as the forced mode below proves, so standing still in the
    // other modes is not for want of a target.
    PickUpItem* item = pickup({0.0f, 0.0f, 6.0f});
    for (const PlayerAIMode mode : {PlayerAIMode::Default, PlayerAIMode::ForcedOff}) {
        F::setAIMode(mode);
        // Dropping the state makes each mode build its own; the check after idle() would otherwise
        // pass on the one left from before.
        fps->aiState = nullptr;
        fps->bLastTimeRunAI = false;
        idle(0.5f);
        EXPECT_NE(stateAs<F::PlayerAIState_FindTarget>(), nullptr) << "the state is made";
        EXPECT_FLOAT_EQ(fps->forwardSpeed, 0.0f);
    }
    F::setAIMode(PlayerAIMode::ForcedOn);
    fps->timeSinceLastPlayerInput = 0.0f;
    // Stops two frames short of the threshold, about 148 frames or 2.96 s, so that rounding in the
    // summed frame times cannot carry the clock over it.
    for (int i = 0; i < static_cast<int>(F::AI_IDLE_TIME / DT) - 2; ++i) {
        engine::Engine::step(DT);
    }
    EXPECT_FALSE(fps->bLastTimeRunAI) << "not yet three seconds";
    idle(0.1f);
    ASSERT_NE(stateAs<F::PlayerAIState_PickupItem>(), nullptr);
    EXPECT_EQ(stateAs<F::PlayerAIState_PickupItem>()->tg.get(), &item->gameObject());
    EXPECT_FLOAT_EQ(fps->forwardSpeed, 1.0f) << "it walks toward the pick-up";
    EXPECT_GT(fps->playerAITime, 0.0f);

    fps->setMovementInput(0.0f, 1.0f); // the player walks: control is handed back at once
    // Called directly, without an engine step, so the checks below show that this one call hands
    // control back.
    fps->updatePlayerMovement(DT, false);
    EXPECT_FLOAT_EQ(fps->timeSinceLastPlayerInput, 0.0f);
    EXPECT_FALSE(fps->bLastTimeRunAI);
    EXPECT_FLOAT_EQ(fps->playerAITime, 0.0f);
}

TEST_F(AutopilotTest, TheNearestCandidateWinsAndATieKeepsPickUpsBeforeTrees)
{
    // The tree is made first and lies nearer, 4 m against 9 m, so distance must decide here and
    // not the kind.
    engine::GameObject* near = tree({0.0f, 0.0f, 4.0f});
    PickUpItem* far = pickup({0.0f, 0.0f, 9.0f});
    idle(DT * 3);
    ASSERT_NE(stateAs<F::PlayerAIState_CutTree>(), nullptr);
    EXPECT_EQ(stateAs<F::PlayerAIState_CutTree>()->tg.get(), near);

    // Behind the player but also 4 m away, which makes the distances equal.
    far->transform().setPosition({0.0f, 0.0f, -4.0f});
    // Sends the autopilot back to searching; it is still busy with the tree and would not compare
    // the candidates again.
    fps->transitionToFindTarget();
    idle(DT);
    ASSERT_NE(stateAs<F::PlayerAIState_PickupItem>(), nullptr) << "equal distances: the pick-up comes first";
    EXPECT_EQ(stateAs<F::PlayerAIState_PickupItem>()->tg.get(), &far->gameObject());
}

// With no attack sent, the short limit applies. The two waits add up to 1.8 s, still trying, and
// 2.2 s, given up.
TEST_F(AutopilotTest, ATreeOutOfReachIsGivenUpAfterTwoSecondsAndForTheRestOfTheGame)
{
    engine::GameObject* t = tree({0.0f, 0.0f, 10.0f});
    idle(1.8f);
    ASSERT_NE(stateAs<F::PlayerAIState_CutTree>(), nullptr);
    EXPECT_EQ(stateAs<F::PlayerAIState_CutTree>()->timesSentAttack, 0);
    idle(0.4f);
    EXPECT_NE(stateAs<F::PlayerAIState_FindTarget>(), nullptr);
    EXPECT_TRUE(ignored(t));
    // The tree still stands there as the only candidate, so staying in the search state shows that
    // the ignore list is being used.
    idle(1.0f);
    EXPECT_NE(stateAs<F::PlayerAIState_FindTarget>(), nullptr) << "an ignored tree is not chosen again";
}

TEST_F(AutopilotTest, ChoppingWithoutHitsIsGivenUpAfterSixSecondsAndEachHitResetsTheTimer)
{
    // Half a metre is within the attack reach, so chopping starts although the player cannot move.
    engine::GameObject* t = tree({0.0f, 0.0f, 0.5f});
    idle(5.6f);
    auto* chopping = stateAs<F::PlayerAIState_CutTree>();
    ASSERT_NE(chopping, nullptr) << "attacks were sent, so two seconds are not enough";
    EXPECT_GT(chopping->timesSentAttack, 0);
    // Stands in for a landed blow by making the same call that the world's attack hook makes after
    // a tree is hit.
    fps->onPlayerHitTree(t); // a hit: standing still while chopping is not being stuck
    EXPECT_FLOAT_EQ(chopping->timeWithSameDist, 0.0f);
    idle(5.6f);
    // Compares the pointer, not just the type: after 11.2 s in all it is still the same chop,
    // which only the reset at 5.6 s allows.
    EXPECT_EQ(stateAs<F::PlayerAIState_CutTree>(), chopping);
    // Now 6.2 s have passed since the last hit, which is over the limit.
    idle(0.6f);
    EXPECT_NE(stateAs<F::PlayerAIState_FindTarget>(), nullptr);
    EXPECT_TRUE(ignored(t));
}

TEST_F(AutopilotTest, APickUpThatCannotBeTakenIsGivenUpAfterTwoSecondsOfPressingUse)
{
    PickUpItem* item = pickup({0.0f, 0.0f, 1.5f}); // within 2 m, out of reach, and the player cannot move
    // Again the limit is straddled: 1.8 s is too early to give up, 2.2 s is late enough.
    idle(1.8f);
    EXPECT_NE(stateAs<F::PlayerAIState_PickupItem>(), nullptr);
    idle(0.4f);
    EXPECT_NE(stateAs<F::PlayerAIState_FindTarget>(), nullptr);
    EXPECT_TRUE(ignored(&item->gameObject()));

    // A pick-up that disappears ends the state at once.
    PickUpItem* other = pickup({0.0f, 0.0f, 5.0f});
    // The first pick-up is nearer but already ignored, so the one at 5 m is taken.
    idle(DT * 2);
    ASSERT_NE(stateAs<F::PlayerAIState_PickupItem>(), nullptr);
    engine::Object::destroy(&other->gameObject());
    // Two frames are 0.04 s, far too short for the two-second rule, so the state must have ended
    // because its target is gone.
    idle(DT * 2);
    EXPECT_NE(stateAs<F::PlayerAIState_FindTarget>(), nullptr);
}

TEST_F(AutopilotTest, DamageFromOutsideThePlayersTeamTurnsTheAutopilotOnTheInflictor)
{
    // One frame lets the autopilot make its first state, which the next line insists on before any
    // damage is dealt.
    idle(DT);
    ASSERT_NE(fps->aiState, nullptr);
    auto* wolf = engine::GameObject::create("Wolf")->addComponent<AIObject>();
    wolf->team = AIObjectType::TeamMonsters1;
    // The player's own AIObject is the inflictor here, so the teams are equal and no attack may
    // start.
    fps->onDamageTaken(DamageType::Melee, 90.0f, 10.0f, fps->myAIObject.get());
    EXPECT_EQ(stateAs<F::PlayerAIState_Attack>(), nullptr) << "the player's own bars are not an enemy";
    fps->onDamageTaken(DamageType::Melee, 80.0f, 10.0f, wolf);
    ASSERT_NE(stateAs<F::PlayerAIState_Attack>(), nullptr);
    EXPECT_EQ(stateAs<F::PlayerAIState_Attack>()->targetObject(), &wolf->gameObject());
}

} // namespace
