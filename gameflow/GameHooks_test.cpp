// The hooks through which the folders below game flow reach the ones above, as the game links
// them, and the underground state and hour kept by the save file.
#include "common/GameStarterHooks.h"
#include "common/Notifications.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameflow/GameFlowTesting.h"
#include "gameflow/UIPanelNotifications.h"
#include "items/InventoryHooks.h"
#include "items/Item.h"
#include "player/FirstPersonController.h"
#include "player/Hotbar.h"
#include "player/PlayerInventory.h"
#include "terrain/TimeOfDayManager.h"
#include "terrain/UndergroundEntrance.h"
#include "terrain/WaterManager.h"
#include "world/BuildSystem.h"
#include "world/PickUpItem.h"
#include "world/TestBuild.h"

#include <gtest/gtest.h>

#include <memory>

using engine::GameObject;
using gameflow_testing::GameFlowTest;

namespace {

using GameHooksTest = GameFlowTest;

TEST_F(GameHooksTest, TheUpperFoldersFillTheHooksOfTheLowerOnes)
{
    // No Hotbar component exists yet, so the lookup must answer null. Once one is added, the same
    // call must find it without any further registration.
    EXPECT_EQ(InventoryHooks::currentHotbar(), nullptr);
    auto* hotbar = GameObject::create("Hotbar")->addComponent<Hotbar>();
    EXPECT_EQ(InventoryHooks::currentHotbar(), static_cast<InventoryHotbar*>(hotbar));

    GameObject* panel = GameObject::create("MainInventory");
    auto* holder = GameObject::create("Player")->addComponent<PlayerInventory>();
    // The player's component exists, but its inventory reference is still unset, so null is
    // expected. The panel is found through that field, not by its object name.
    EXPECT_EQ(InventoryHooks::currentPlayerInventoryPanel(), nullptr);
    holder->inventory = panel;
    EXPECT_EQ(InventoryHooks::currentPlayerInventoryPanel(), panel);

    GameObject* player = GameObject::create("FPC");
    player->addComponent<FirstPersonController>();
    // ASSERT, not EXPECT: the next lines call through this pointer, and a null one would crash the
    // whole test run instead of failing one test.
    ASSERT_NE(UndergroundTrigger::isPlayer, nullptr);
    EXPECT_TRUE(UndergroundTrigger::isPlayer(*player));
    EXPECT_FALSE(UndergroundTrigger::isPlayer(*panel));

    ASSERT_NE(ItemPickup::addTo, nullptr);
    GameObject* loose = GameObject::create("Loose");
    const ItemPickup* added = ItemPickup::addTo(*loose);
    EXPECT_EQ(added, loose->getComponent<PickUpItem>());

    EXPECT_FALSE(GameStarterHooks::hasBackgroundSceneSafe());
    // std::function::target gives null unless the stored callable has exactly the named type. A
    // plain function pointer passes, while a lambda doing the same work would fail here. The
    // result points at the stored pointer, hence the extra dereference in the last comparison.
    bool (*const* filledWith)() = GameStarterHooks::hasBackgroundScene.function().target<bool (*)()>();
    ASSERT_NE(filledWith, nullptr);
    EXPECT_EQ(*filledWith, &GameStarter::hasBackgroundSceneSafe);
}

TEST_F(GameHooksTest, TheDeveloperBuildersWaitForTheGameStarter)
{
    // The building system alone: the builder waits.
    engine::SceneManager::loadScene(GameStarter::BUILD_SYSTEM_SCENE);
    steps(1);
    engine::GameObject::create("Wall")->addComponent<TestBuild_WoodenFortWall>();
    // BuildSystemHooks::hasGameStarter answers false while GameStarter::singleton is null, so
    // after two frames the build list must still be empty.
    steps(2);
    ASSERT_NE(BuildSystem::instance.get(), nullptr);
    EXPECT_TRUE(BuildSystem::instance->build.empty());

    // The base scene's starter brings the building system with it; a builder then builds at once.
    engine::SceneManager::loadScene(GameStarter::BASE_SCENE);
    steps(3); // the base scene, then the scenes its starter loads
    ASSERT_NE(GameStarter::singleton.get(), nullptr);
    ASSERT_NE(BuildSystem::instance.get(), nullptr);
    // The starter is awake before this builder is created, so the hook already answers true and
    // one frame is enough.
    auto* wall = engine::GameObject::create("Wall")->addComponent<TestBuild_WoodenFortWall>();
    steps(1);
    EXPECT_TRUE(wall->bDone);
    EXPECT_FALSE(BuildSystem::instance->build.empty());
}

TEST_F(GameHooksTest, NotificationsReachTheLivePanel)
{
    GameObject* panel = GameObject::create("Notifications");
    panel->addComponent<engine::RectTransform>();
    GameObject::create("Line", &panel->transform())->addComponent<engine::Text>()->gameObject().setActive(false);
    panel->addComponent<UIPanelNotifications>();

    Notifications::AddNotification("Now you can craft Rope!", Notifications::COLOR_GREEN, engine::FontStyle::Normal);
    EXPECT_EQ(UIPanelNotifications::lastAddedText, "Now you can craft Rope!");
    // Two children: the inactive "Line" made above and the one added for the message.
    EXPECT_EQ(panel->transform().childCount(), 2);
}

// Sets a current level for the save. It must follow the base SetUp, because Engine::reset there
// clears curLevel.
class SavedEnvironmentTest : public gameflow_testing::GameFlowTest {
protected:
    void SetUp() override
    {
        GameFlowTest::SetUp();
        GameStarter::curLevel = GameScenes::TEST_MAP;
    }
};

TEST_F(SavedEnvironmentTest, SaveFileKeepsUndergroundStateAndHour)
{
    WaterManager* water = GameObject::create("Water")->addComponent<WaterManager>();
    auto* sky = GameObject::create("Sky")->addComponent<TimeOfDayManager>();
    // Two rounds with opposite states, underground at 21.5 and on the surface at 9.25, so a
    // default value cannot pass both. Both hours are exact in binary, which allows the plain
    // equality check.
    for (const bool underground : {true, false}) {
        sky->timeline = underground ? 21.5f : 9.25f;
        UndergroundEntrance::setTerrainState(!underground);
        engine::BinaryWriter bw;
        SaveLoad::saveGame(bw);

        // Hour and terrain state are moved away from the saved ones, so the values checked below
        // can only come from the loaded bytes.
        sky->timeline = 3.0f;
        UndergroundEntrance::setTerrainState(underground);
        // Loading takes two calls: loadGame takes the reader, then continueLoadingGame reports the
        // error. The world is checked after the second.
        ASSERT_TRUE(SaveLoad::loadGame(std::make_unique<engine::BinaryReader>(bw.take())));
        EXPECT_EQ(SaveLoad::continueLoadingGame(), LoadingGameError::NoError);
        EXPECT_EQ(sky->timeline, underground ? 21.5f : 9.25f);
        EXPECT_EQ(UndergroundEntrance::bPlayerIsOnTerrain, !underground);
        EXPECT_EQ(water->gameObject().activeSelf(), !underground);
    }
}

} // namespace
