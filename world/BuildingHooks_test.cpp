// The player's arms and placing code reach pots, standing torches, pegs, ropes and planks through
// their hooks.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "items/ItemsDBAccessor.h"
#include "player/ArmsWorldHooks.h"
#include "player/FirstPersonArms.h"
#include "player/PlacingHooks.h"
#include "player/PlayerInventory.h"
#include "world/BuildingButtons.h"
#include "world/ConstructableStandingTorch.h"
#include "world/Peg.h"
#include "world/PickUpItem.h"
#include "world/Plank.h"
#include "world/Pot.h"
#include "world/Rope.h"
#include "world/SavedObjectNames.h"
#include "world/StandingTorch.h"

#include <gtest/gtest.h>

namespace {

constexpr float DT = 0.02f;

// Makes an item's object as it would be once placed in the world. The pick-up part has to go
// because a peg that still has one refuses ropes, as the last test checks. The position is set
// before the single engine step, so whatever runs in that step already sees the object where it
// belongs.
engine::GameObject* placed(ItemType type, const engine::Vector3& p)
{
    engine::GameObject* object = ItemsDBAccessor::instantiateForItemType(type, RigidBodyState::NoRigidBody, 1);
    EXPECT_NE(object, nullptr);
    SavedObjectNames::removePickUp(*object);
    object->transform().setPosition(p);
    engine::Engine::step(DT);
    return object;
}

class BuildingHooksTest : public ::testing::Test {
protected:
    // Resets the engine after each test, so that objects made by one test are not found by the
    // next.
    void TearDown() override { engine::Engine::reset(); }
};

// The hub gets both panels while they are still active, and one engine step must leave both
// inactive. Singleton is emptied beforehand, so the last check can pass only if something in the
// step, or after it, points it at the controls again.
TEST_F(BuildingHooksTest, TheActionHubHidesTheBuildingPanelsAtStartAndNamesTheControls)
{
    // The title panel's object alone: its component takes itself away when it wakes.
    engine::GameObject* title = engine::GameObject::create("UIBuilding");
    engine::GameObject* controls = engine::GameObject::create("BuildingButtons");
    auto* buttons = controls->addComponent<BuildingButtons>();
    BuildingButtons::Singleton = {}; // as when the controls were hidden before they woke
    auto* hub = engine::GameObject::create("Hub")->addComponent<PlayerInventory>();
    hub->uiBuilding = title;
    hub->uiBuildingOld = controls;
    engine::Engine::step(0.02f);
    EXPECT_FALSE(title->activeSelf());
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_EQ(BuildingButtons::Singleton.get(), buttons);
}

// Follows a pot from empty to planted, then sets a standing torch down, calling the hooks as the
// arms would. Both halves compare what the hook did with the state of the real component.
TEST_F(BuildingHooksTest, TheArmsPlantInPotsAndSetStandingTorchesDown)
{
    engine::GameObject* pot = placed(ItemType::TirePot, {1.0f, 0.0f, 0.0f});
    engine::GameObject* plant = engine::GameObject::create("Plant");
    EXPECT_TRUE(ArmsWorldHooks::potIsEmptySafe(*pot));
    // Compares with the pot's own answer and not with fixed coordinates, so the test still holds
    // if the planting point on the model moves.
    EXPECT_EQ(ArmsWorldHooks::potPlantPosSafe(*pot, {}), pot->getComponent<Pot>()->getPlantPos());
    ArmsWorldHooks::potAttachPlantSafe(*pot, *plant);
    EXPECT_FALSE(ArmsWorldHooks::potIsEmptySafe(*pot));
    // The plant has no Pot, so false here means that it is not a pot, whereas the line above gets
    // false from a pot that is taken.
    EXPECT_FALSE(ArmsWorldHooks::potIsEmptySafe(*plant));

    auto* arms = engine::GameObject::create("Arms")->addComponent<FirstPersonArms>();
    engine::GameObject* torch = placed(ItemType::StandingTorch, {});
    ArmsWorldHooks::placeStandingTorchSafe(*torch, *arms);
    EXPECT_TRUE(torch->getComponent<StandingTorch>()->bPlacedOnGround);
    // Setting the torch down must also leave it with its constructable part, besides the flag on
    // StandingTorch.
    EXPECT_NE(torch->getComponent<ConstructableStandingTorch>(), nullptr);
    // The two torch kinds are checked as a pair, so a hook that gave the same answer for both
    // would fail.
    EXPECT_FALSE(PlacingHooks::isWallTorchSafe(*torch));
    EXPECT_TRUE(PlacingHooks::isWallTorchSafe(*placed(ItemType::WallTorch, {})));
}

// The steps build on each other: two pegs, then a rope between them, then a plank on that rope.
// The pegs stand 3 m apart so that the rope has a length.
TEST_F(BuildingHooksTest, PlacingTiesRopesBetweenPegsAndLaysPlanksOnThem)
{
    engine::GameObject* a = placed(ItemType::Peg, {});
    engine::GameObject* b = placed(ItemType::Peg, {3.0f, 0.0f, 0.0f});
    EXPECT_TRUE(PlacingHooks::isPegSafe(*a));
    EXPECT_TRUE(PlacingHooks::pegCanConnectRopeNowSafe(*a));
    EXPECT_EQ(PlacingHooks::pegConPosSafe(*a), a->getComponent<Peg>()->getConPos());
    // Checked before tying, so the true results further down are known to come from
    // setupRopeBetween.
    EXPECT_FALSE(PlacingHooks::pegHasRopeToSafe(*a, *b));

    engine::GameObject* ropeObject = engine::GameObject::create("Rope");
    // The object starts without a Rope, which exercises the branch where the hook adds one.
    PlacingHooks::setupRopeBetweenSafe(*ropeObject, *a, *b);
    EXPECT_TRUE(PlacingHooks::pegHasRopeToSafe(*a, *b));
    // Asked in both directions, because the hook puts the question to its first peg only.
    EXPECT_TRUE(PlacingHooks::pegHasRopeToSafe(*b, *a));
    // The collider goes on a child of the rope object, so the lookup has to climb one level to
    // find the Rope.
    auto* collider =
        engine::GameObject::create("LineCollider", &ropeObject->transform())->addComponent<engine::BoxCollider>();
    EXPECT_EQ(PlacingHooks::findRopeInParentSafe(*collider), ropeObject);
    EXPECT_EQ(PlacingHooks::findRopeInParentSafe(*a->getComponent<engine::BoxCollider>()), nullptr);

    engine::GameObject* plank = engine::GameObject::create("Plank");
    // One rope serves as both sides, which is enough to show that the Plank is added and linked.
    PlacingHooks::addPlankSafe(*plank, *ropeObject, *ropeObject);
    ASSERT_NE(plank->getComponent<Plank>(), nullptr);
    EXPECT_EQ(plank->getComponent<Plank>()->leftRope.get(), ropeObject->getComponent<Rope>());

    // The same peg accepted a rope earlier in the test. Giving it a PickUpItem must turn the
    // answer to false, since a peg that can still be picked up is not yet a fixed anchor.
    a->addComponent<PickUpItem>();
    EXPECT_FALSE(PlacingHooks::pegCanConnectRopeNowSafe(*a));
}

} // namespace
