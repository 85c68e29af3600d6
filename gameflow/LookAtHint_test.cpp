// The look-at hint and the context buttons as the shipped game runs them on the test map: the HUD
// holds both, looking at the map's tree, rock and pick-ups words the panel and raises the hint
// events, and a seed held over the ground lets the arms plant, so planting works in play.
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameflow/GameFlowTesting.h"
#include "gameflow/PlayerUIEventsWrapper.h"
#include "items/Inventory.h"
#include "items/ItemsDBAccessor.h"
#include "player/ArmsWorldHooks.h"
#include "player/CanvasDynamicIcons.h"
#include "player/FirstPersonController.h"
#include "player/Hotbar.h"
#include "player/LookAtItemHint2D.h"
#include "player/PlayerInventory.h"
#include "world/BuildableWithMover.h"
#include "world/CampFire.h"
#include "world/PickUpItem.h"
#include "world/Tree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using engine::LogCapture;
using engine::LogLevel;

namespace {

constexpr float STAND_OFF = 1.3f;    // from the aimed point, on the player's +z side [Units: m]
constexpr float STAND_HEIGHT = 1.1f; // the player's centre above the ground it stands on [Units: m]

// One event seen by the hook: its name, copied into a string, and the other object it concerns,
// which is null when a pick-up has left the view.
struct Raised {
    std::string name;
    engine::GameObject* other;
};

// Starts each test on the entered test map and wraps the raise hook: an event is noted in raised
// and then handed to the saved hook, so the game still reacts to it. The helpers equip an item,
// place objects and aim the eye; the tests then compare the panel's texts and the noted events.
class LookAtHintInGameTest : public gameflow_testing::GameFlowTest {
protected:
    void SetUp() override
    {
        GameFlowTest::SetUp();
        engine::SceneManager::loadScene(GameStarter::BASE_SCENE);
        steps(10);
        GameStarter::changeLevel(GameScenes::TEST_MAP);
        ASSERT_TRUE(runLevelEntry());
        closeMessageBox();
        ASSERT_NE(FirstPersonController::instance.get(), nullptr);
        raised.clear();
        // The old hook is saved before it is replaced, because the wrapper calls it to pass events
        // on.
        savedRaise = ArmsWorldHooks::raiseEvent.function();
        ArmsWorldHooks::raiseEvent = [this](const char* name, engine::GameObject* self, engine::GameObject* other) {
            raised.push_back({name, other});
            savedRaise(name, self, other);
        };
    }
    void TearDown() override
    {
        // The wrapper captures this fixture, so the old hook is put back before the game is torn
        // down and the fixture goes.
        ArmsWorldHooks::raiseEvent = savedRaise;
        GameFlowTest::TearDown();
    }
    // Finds the hint under the HUD canvas of the current GameStarter, or gives null when the
    // starter, the canvas or the hint is missing. The helper texts() uses the result directly, so
    // it needs a HUD that is in place.
    static LookAtItemHint2D* hint()
    {
        const GameStarter* starter = GameStarter::singleton.get();
        engine::GameObject* hud = starter != nullptr ? starter->invCanvas.get() : nullptr;
        return hud != nullptr ? hud->getComponentInChildren<LookAtItemHint2D>() : nullptr;
    }
    static std::string texts()
    {
        const LookAtItemHint2D* h = hint();
        return h->txtName->text + " / " + h->txtHint->text;
    }
    /// Stands the player on the +z side of the point and turns the eye to it; the hint casts then.
    static void aimAt(const engine::Vector3& t, bool bStandOnIt = false)
    {
        FirstPersonController& player = *FirstPersonController::instance.get();
        // Targets near the player keep its current height. A ground point elsewhere on the map may
        // lie higher or lower, so there the height comes from the point: ground at y = 2 puts the
        // centre at 3.1.
        const float y = bStandOnIt ? t.y + STAND_HEIGHT : player.transform().position().y;
        player.teleportTo({t.x, y, t.z + STAND_OFF});
        // The player stands on the +z side of the target, so facing it means looking along -z.
        player.transform().setRotation(engine::Quaternion::lookRotation(engine::Vector3::back()));
        // These steps come before the camera position is read, since the pitch is computed from
        // where the eye really is after the teleport.
        steps(25);
        const engine::Vector3 e = engine::Camera::main()->transform().position();
        // A positive pitch looks down. With the eye 0.6 m above the point and 1.3 m away
        // horizontally, the angle is atan2(0.6, 1.3), about 24.8 degrees; a point above the eye
        // gives a negative pitch.
        player.setPitchRotation(std::atan2(e.y - t.y, std::hypot(t.x - e.x, t.z - e.z)) * engine::Mathf::Rad2Deg);
        steps(10);
    }
    static void give(ItemType t, int count)
    {
        PlayerInventory::mainInventory->addItemToInventory(t, count, false, true, AutoEquipMode::DontEquip, false);
    }
    static void hotbarClear() { Hotbar::singleton->clearCurrentItem(); }
    static void equip(ItemType t)
    {
        // The item is added first so that the hotbar has something to activate. A failed assertion
        // here fails the test but returns from this helper alone, so the test body goes on.
        give(t, 1);
        ASSERT_TRUE(Hotbar::singleton->activateHotbarSlot(t));
    }
    /// A loose item of that kind and count: a box the hint ray can meet, at p.
    static engine::GameObject* pickup(ItemType t, int count, const engine::Vector3& p)
    {
        engine::GameObject* go = engine::GameObject::create("Loose");
        go->transform().setPosition(p);
        go->addComponent<engine::BoxCollider>()->setSize({0.4f, 0.4f, 0.4f});
        auto* item = go->addComponent<PickUpItem>();
        item->item = ItemsDBAccessor::getFirstItemOfType(t);
        item->itemValue = count;
        // The object was created and moved between physics steps; the sync brings its box to the
        // new place before the next ray.
        engine::Physics::syncTransforms();
        return go;
    }
    int count(const std::string& name) const
    {
        int n = 0;
        for (const Raised& r : raised) {
            n += r.name == name ? 1 : 0;
        }
        return n;
    }
    /// A point of the map's terrain (not of its ground boxes) away from trees; the origin when none.
    static engine::Vector3 terrainPoint()
    {
        // Tries nine places, beginning with x = 100 and z = 0, and takes the first that fits.
        for (float x : {100.0f, 150.0f, 70.0f}) {
            for (float z : {0.0f, -40.0f, 40.0f}) {
                engine::RaycastHit h;
                // The ray starts at height 30 and reaches down to -30. The first solid collider it
                // meets must be the terrain itself, so a place covered by a box or another object
                // is rejected, as is one with a tree within 2 m, where the planting test would be
                // disturbed.
                if (engine::Physics::raycast({{x, 30.0f, z}, engine::Vector3::down()}, h, 60.0f, ~0,
                                             engine::QueryTriggerInteraction::Ignore) &&
                    h.collider->gameObject().getComponent<engine::TerrainCollider>() != nullptr &&
                    !Tree::isAnyTreeWithinRangeXZ(h.point, 2.0f)) {
                    return h.point;
                }
            }
        }
        // The origin stands for "nothing found", and the planting test asserts against it before
        // it goes there.
        return {};
    }

    std::vector<Raised> raised;
    std::function<void(const char*, engine::GameObject*, engine::GameObject*)> savedRaise;
};

TEST_F(LookAtHintInGameTest, TheHudNamesTheMapsTreeAndRockByTheItemInHand)
{
    LookAtItemHint2D* h = hint();
    ASSERT_NE(h, nullptr);
    ASSERT_NE(h->txtName.get(), nullptr);
    ASSERT_NE(h->txtHint.get(), nullptr);
    ASSERT_NE(CanvasDynamicIcons::Singleton.get(), nullptr);
    ASSERT_NE(CanvasDynamicIcons::Singleton->button_attack.get(), nullptr);

    // The objects are looked up by name, so the test depends on the map keeping a "Tree" and a
    // "Rock".
    engine::GameObject* tree = engine::GameObject::find("Tree");
    engine::GameObject* rock = engine::GameObject::find("Rock");
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(rock, nullptr);
    equip(ItemType::Axe);
    aimAt(tree->transform().position() + engine::Vector3{0.0f, 1.0f, 0.0f});
    EXPECT_EQ(texts(), "Tree / Use your axe to harvest the tree.");
    // Asks for at least one event rather than an exact number, as the aiming spans many frames.
    ASSERT_GE(count(LookAtItemHint2D::TREE_HINT_EVENT), 1);
    EXPECT_TRUE(LookAtItemHint2D::bShowHint);

    // Changes the item in hand before turning to the rock, because the wording of the hint depends
    // on what is held.
    equip(ItemType::Rock);
    aimAt(rock->transform().position());
    EXPECT_EQ(texts(), "Big rock / Press attack to try harvesting the rock.");
    EXPECT_EQ(count("PlayerPickupHintChange"), 0); // neither is a pick-up
}

TEST_F(LookAtHintInGameTest, PickupsShowTheirCountAndTheirChangeIsRaised)
{
    const engine::Vector3 ground =
        FirstPersonController::instance->transform().position() + engine::Vector3{0.0f, 0.0f, -3.0f};
    engine::GameObject* three = pickup(ItemType::Apple, 3, ground + engine::Vector3{0.0f, 1.0f, 0.0f});
    // The second box stands 2 m to the side. With boxes 0.4 m wide that leaves a gap of 1.6 m, so
    // the ray to one does not meet the other.
    engine::GameObject* one = pickup(ItemType::Apple, 1, ground + engine::Vector3{-2.0f, 1.0f, 0.0f});
    // The name is read from the item database, so renaming the item does not break the test.
    const std::string apple = ItemsDBAccessor::getFirstItemOfType(ItemType::Apple)->itemName;

    aimAt(three->transform().position());
    EXPECT_EQ(texts(), apple + " (3) / Press use (hand icon) to pickup");
    ASSERT_FALSE(raised.empty());
    EXPECT_EQ(raised.back().name, LookAtItemHint2D::PICKUP_HINT_EVENT);
    EXPECT_EQ(raised.back().other, three);

    aimAt(one->transform().position());
    // A single item shows its bare name; the count in brackets belongs to larger stacks, such as
    // the three apples above.
    EXPECT_EQ(texts(), apple + " / Press use (hand icon) to pickup");
    EXPECT_EQ(raised.back().other, one);

    // To the sky: the change to no pick-up is raised as well.
    FirstPersonController::instance->setPitchRotation(-80.0f);
    steps(10);
    EXPECT_EQ(raised.back().name, LookAtItemHint2D::PICKUP_HINT_EVENT);
    EXPECT_EQ(raised.back().other, nullptr);

    // Without the bus the hint goes on and nothing is raised anywhere.
    engine::Object::destroyImmediate(&PlayerUIEventsWrapper::Singleton->gameObject());
    // Capturing starts after the bus is destroyed, so the error count covers just the aiming done
    // without it.
    LogCapture capture;
    aimAt(three->transform().position());
    EXPECT_EQ(texts(), apple + " (3) / Press use (hand icon) to pickup");
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
}

TEST_F(LookAtHintInGameTest, ASeedOverTheGroundPlantsButNotBesideATree)
{
    const engine::Vector3 ground = terrainPoint();
    ASSERT_NE(ground, engine::Vector3{});
    give(ItemType::TreeSeed, 3);
    ASSERT_TRUE(Hotbar::singleton->activateHotbarSlot(ItemType::TreeSeed));
    // The terrain point can be far from where the player entered, at another height, so the player
    // is stood on it.
    aimAt(ground, true);
    ASSERT_TRUE(LookAtItemHint2D::hasHitTerrain())
        << (LookAtItemHint2D::h.collider ? LookAtItemHint2D::h.collider->gameObject().name() : "none") << " "
        << ground.x << "," << ground.y << "," << ground.z << " " << texts();
    EXPECT_EQ(texts(), "Terrain / Press plant (tree icon) to plant seed");
    EXPECT_TRUE(CanvasDynamicIcons::Singleton->isUseRemappedToPlant());

    // A tree 0.4 m away (horizontally) hides the panel at once; at 0.6 m the ground takes seeds.
    engine::GameObject* near = engine::GameObject::create("NearTree");
    // The distance to a Tree is what hides the hint here, so the object gets that component and no
    // collider is added for the ray to meet.
    near->addComponent<Tree>();
    near->transform().setPosition(LookAtItemHint2D::getLastHitPos() + engine::Vector3{0.4f, 0.0f, 0.0f});
    // Asks for a new evaluation, so that a single step is enough to see the effect of the tree's
    // new place.
    LookAtItemHint2D::forceHintRefresh();
    steps(1);
    EXPECT_FALSE(LookAtItemHint2D::bShowHint);
    EXPECT_FALSE(LookAtItemHint2D::hasHitTerrain());
    // One step after the refresh the panel is already fully transparent, which shows that it is
    // not faded out.
    EXPECT_FLOAT_EQ(hint()->currentAlpha, 0.0f);
    // The last hit position is read again while the hint is hidden, so it must survive the
    // refusal; the tree is placed relative to it.
    near->transform().setPosition(LookAtItemHint2D::getLastHitPos() + engine::Vector3{0.6f, 0.0f, 0.0f});
    LookAtItemHint2D::forceHintRefresh();
    steps(1);
    EXPECT_TRUE(LookAtItemHint2D::bShowHint);
    ASSERT_TRUE(LookAtItemHint2D::hasHitTerrain());

    // The use key now plants through the arms, as the button shows (from the next frame).
    steps(1);
    ASSERT_TRUE(CanvasDynamicIcons::Singleton->isUseRemappedToPlant());
    // The count is taken right before the key press, so the later difference is the one seed
    // planted, whatever the inventory held before.
    const int before = PlayerInventory::mainInventory->getItemCount(ItemType::TreeSeed);
    PlayerInventory::singleton->onUseKey(0.0f);
    steps(10);
    EXPECT_EQ(PlayerInventory::mainInventory->getItemCount(ItemType::TreeSeed), before - 1);
    // Exactly one event: a single key press must not plant again during the ten steps that follow.
    EXPECT_EQ(count("OnPlayerPlantedSeed"), 1);
}

TEST_F(LookAtHintInGameTest, MeatHeldAtABuiltCampfireIsCookedThere)
{
    engine::GameObject* built =
        ItemsDBAccessor::instantiateForItemType(ItemType::CampFire, RigidBodyState::NoRigidBody, 1);
    ASSERT_NE(built, nullptr);
    // An object made for an item type may carry a PickUpItem. It is removed at once, so that the
    // next cast meets a built campfire and not something to pick up.
    if (auto* asPickup = built->getComponent<PickUpItem>()) {
        engine::Object::destroyImmediate(asPickup);
    }
    const engine::Vector3 p =
        FirstPersonController::instance->transform().position() + engine::Vector3{0.0f, -0.5f, -3.0f};
    built->transform().setPosition(p);
    engine::Physics::syncTransforms();
    CampFire* fire = built->getComponent<CampFire>();
    equip(ItemType::Meat);

    aimAt(p);
    ASSERT_TRUE(LookAtItemHint2D::hasHitCampFire());
    EXPECT_EQ(LookAtItemHint2D::getHitCampFire(), built);
    EXPECT_EQ(texts(), "Campfire / Press cook icon to start cooking Meat");
    steps(1);
    EXPECT_EQ(CanvasDynamicIcons::Singleton->button_attack->getComponent<engine::Image>()->sprite,
              CanvasDynamicIcons::Singleton->icon_eat); // meat is also eaten: the eat icon wins

    // Cooking goes through the attack key, whereas planting and doors use the use key.
    PlayerInventory::singleton->onAttackKey(0.0f, false);
    steps(10);
    EXPECT_TRUE(fire->isBusyCooking());
    // The player has not moved or turned, so the new wording comes from the fire's changed state.
    EXPECT_EQ(texts(), "Campfire / Wait for cooking to finish");
}

TEST_F(LookAtHintInGameTest, ADoorsLeafShowsAndAnswersTheDoorsHint)
{
    engine::GameObject* door = engine::Object::instantiate(
        engine::Resources::loadTemplate("templates/buildables/Door_Wide_WoodTrunks_MoverUpDown"));
    ASSERT_NE(door, nullptr);
    door->setActive(true);
    const engine::Vector3 p =
        FirstPersonController::instance->transform().position() + engine::Vector3{0.0f, 0.0f, -3.0f};
    door->transform().setPosition(p);
    // Gives the newly activated door one frame before its colliders are synced and its leaf is
    // looked up.
    steps(1);
    engine::Physics::syncTransforms();
    // The ray meets the leaf, a child, while the BuildableWithMover sits on the door object above
    // it. The hint must therefore find its way from the collider that was hit to the parent.
    engine::Transform* leaf = door->transform().getChild(0);
    // Empties the hand, so that no held item shapes the hint or takes over the use key.
    hotbarClear();
    aimAt(leaf->position());
    ASSERT_NE(LookAtItemHint2D::h.collider, nullptr);
    EXPECT_EQ(&LookAtItemHint2D::h.collider->gameObject(), &leaf->gameObject());
    EXPECT_EQ(texts(), "Door / Press use to open/close");
    EXPECT_TRUE(LookAtItemHint2D::hasExternalUseableObject());

    PlayerInventory::singleton->onUseKey(0.0f);
    // The state is read without a step in between, so opening has to begin within the key call
    // itself.
    EXPECT_EQ(door->getComponent<BuildableWithMover>()->state, BuildableWithMover::OPENING);
}

} // namespace
