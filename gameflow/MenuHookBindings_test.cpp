// The menu's hooks as the game fills them: the options page and the UI style reach the running
// touch input, grass generator, joysticks and hotbar; values stored in the menu are in force once a
// level has started; the developer entries act on the scene.
#include "common/Notifications.h"
#include "common/Settings.h"
#include "creatures/AITargetBase.h"
#include "creatures/AnimalBase.h"
#include "creatures/AutoPerchTargetGen.h"
#include "creatures/BirdFlock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "gameflow/GameFlowTesting.h"
#include "gameflow/GameScenes.h"
#include "gameflow/MenuHooks.h"
#include "gameflow/UIMainMenu.h"
#include "gameflow/UIPanelNotifications.h"
#include "gameflow/UIStyle.h"
#include "items/StorageInventory.h"
#include "player/FirstPersonController.h"
#include "player/Hotbar.h"
#include "player/MobileInputHelper.h"
#include "player/VirtualArrows.h"
#include "player/VirtualJoystick.h"
#include "terrain/GrassGeneratorForMeshWorld.h"
#include "terrain/TestRainController.h"
#include "terrain/TimeOfDayManager.h"
#include "terrain/WaterManager.h"
#include "world/PickUpItem.h"
#include "world/UniversalPrefabCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using engine::GameObject;
using gameflow_testing::GameFlowTest;

/// The base scene with its menu, HUD and idle player, as the game starts.
class MenuHookBindingsTest : public GameFlowTest {
protected:
    // The frames let the base scene come up. The menu is asserted here because menu() dereferences
    // the singleton without a check.
    void SetUp() override
    {
        GameFlowTest::SetUp();
        engine::SceneManager::loadScene(GameStarter::BASE_SCENE);
        steps(12);
        ASSERT_NE(UIMainMenu::singleton.get(), nullptr);
    }

    static UIMainMenu& menu() { return *UIMainMenu::singleton.get(); }

    /// A value inside the slider's range that it does not show now.
    static float otherValue(const engine::Slider& s)
    {
        // Three quarters along the range, or the minimum if the slider already stands there. A
        // slider from 0 to 4 gives 3, and 0 when it shows 3. The result differs from the present
        // value, so a check can't pass on what was there before.
        const float v = s.minValue() + 0.75f * (s.maxValue() - s.minValue());
        return v == s.value() ? s.minValue() : v;
    }

    /// Enters the test map from the menu, as its level button does.
    static void enterTestMap()
    {
        // A failed ASSERT returns from this helper only, not from the test that called it. Callers
        // therefore wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on without a level.
        GameStarter::menu_startLevelWithLoadingScreen(GameScenes::TEST_MAP);
        ASSERT_TRUE(runLevelEntry());
    }

    /// The number of animal bodies in the loaded scenes.
    static std::size_t animalCount() { return GameObject::findObjectsOfType<AnimalBase>().size(); }
};

// Null counts as not shown, so a missing object would satisfy an EXPECT_FALSE. The tests assert
// that the control exists before they expect it to be hidden.
bool isShown(const engine::Component* c)
{
    return c != nullptr && c->gameObject().activeSelf();
}

// Drives one menu control or style push per hook and then reads the owner on the other side. It
// runs inside the test map because the grass generator, the touch controls and the hotbar must
// exist to be read.
TEST_F(MenuHookBindingsTest, OptionsAndStyleReachTheRunningOwners)
{
    ASSERT_NO_FATAL_FAILURE(enterTestMap());
    GrassGeneratorForMeshWorld* grass = GrassGeneratorForMeshWorld::Singleton.get();
    ASSERT_NE(grass, nullptr);
    // The grass case below chooses 1, so it proves something only if the setting starts at another
    // value.
    ASSERT_EQ(GrassGeneratorForMeshWorld::settings_drawGrass, 0);
    VirtualJoystick* joyLeft = VirtualJoystick::singletonLeft.get();
    VirtualJoystick* joyRight = VirtualJoystick::singletonRight.get();
    VirtualArrows* padLeft = VirtualArrows::singletonLeft.get();
    VirtualArrows* padRight = VirtualArrows::singletonRight.get();
    ASSERT_NE(joyLeft, nullptr);
    ASSERT_NE(joyRight, nullptr);
    ASSERT_NE(padLeft, nullptr);
    ASSERT_NE(padRight, nullptr);
    ASSERT_NE(Hotbar::singleton.get(), nullptr);
    engine::Image* hotbarBackground = Hotbar::singleton->gameObject().getComponent<engine::Image>();
    ASSERT_NE(hotbarBackground, nullptr);
    const std::shared_ptr<StyleDef> style = engine::Resources::load<StyleDef>(GameStarter::STYLE_NAME);
    ASSERT_NE(style, nullptr);
    menu().onClickedOptions();

    // One hook's trial: drive acts through the menu or the style code, check looks at the owner.
    // The hook name only labels a failure. The cases share the running level and are not undone,
    // so a later one sees what earlier ones set.
    struct Case {
        const char* hook;
        std::function<void()> drive;
        std::function<void()> check;
    };
    // Declared outside the table because drive writes the chosen value and check reads it back,
    // both through reference captures.
    float walkSens = 0.0f;
    float lookSens = 0.0f;
    const Case cases[] = {
        {"setSensWalk",
         [&] {
             walkSens = otherValue(*menu().sliderSensWalk.get());
             menu().sliderSensWalk->setValue(walkSens);
         },
         [&] {
             // The running touch input and the stored setting are both compared, since a value
             // that reached only one of them would be lost either now or at the next start.
             EXPECT_FLOAT_EQ(MobileInputHelper::userWalkSensScale, walkSens);
             EXPECT_FLOAT_EQ(Settings::Get_Sens_Walk(), walkSens);
         }},
        {"setSensLook",
         [&] {
             lookSens = otherValue(*menu().sliderSensLook.get());
             menu().sliderSensLook->setValue(lookSens);
         },
         [&] {
             EXPECT_FLOAT_EQ(MobileInputHelper::userLookSensScale, lookSens);
             EXPECT_FLOAT_EQ(Settings::Get_Sens_Look(), lookSens);
         }},
        {"setControlModeWalk", [] { menu().dropdownControlModeWalk->setValue(1); },
         [&] {
             // Entry 1 of the dropdown is Joystick and entry 2, used for looking below, is Arrows.
             // Choosing one must also swap the controls on screen: the joystick appears and the
             // arrow pad goes, or the reverse.
             EXPECT_EQ(MobileInputHelper::walk, ControlMode::Joystick);
             EXPECT_EQ(Settings::Get_ControlMode_Walk(), ControlMode::Joystick);
             EXPECT_TRUE(isShown(joyLeft));
             EXPECT_FALSE(isShown(padLeft));
         }},
        {"setControlModeLook", [] { menu().dropdownControlModeLook->setValue(2); },
         [&] {
             EXPECT_EQ(MobileInputHelper::look, ControlMode::Arrows);
             EXPECT_EQ(Settings::Get_ControlMode_Look(), ControlMode::Arrows);
             EXPECT_FALSE(isShown(joyRight));
             EXPECT_TRUE(isShown(padRight));
         }},
        {"onGrassDrawSettingChanged", [] { menu().dropdownGrassQuality->setValue(1); },
         [&] {
             EXPECT_EQ(GrassGeneratorForMeshWorld::settings_drawGrass, 1);
             // No frame is stepped between drive and check, so the mark is read before the
             // generator's own update has a chance to replace it.
             EXPECT_EQ(grass->lastX, GrassGeneratorForMeshWorld::FORCE_UPDATE_CELL);
         }},
        {"setJoysticksColors",
         [&] {
             // Entering the level has already applied the style. Painting the joystick black first
             // means the expected colours can only come from the update forced next.
             joyLeft->setColors(engine::Color::black(), engine::Color::black());
             GameStarter::singleton->forceStyleUpdate();
         },
         [&] {
             EXPECT_EQ(joyLeft->joystickImg->color, style->joystickKnobColor);
             EXPECT_EQ(joyLeft->bgImg->color, style->joystickBackgroundColor);
             // The right joystick is compared as well, because one call of the hook has to colour
             // both.
             EXPECT_EQ(joyRight->bgImg->color, style->joystickBackgroundColor);
         }},
        {"setHotbarBackgroundColor",
         [&] {
             // Blackened for the same reason as the joystick: the colour from the level entry
             // would otherwise satisfy the check.
             hotbarBackground->color = engine::Color::black();
             GameStarter::singleton->forceStyleUpdate();
         },
         [&] { EXPECT_EQ(hotbarBackground->color, style->hudImagesColor); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hook);
        c.drive();
        c.check();
    }
}

// Choices are made while no level runs, then the static values are put back to their defaults by
// hand. What the level shows afterwards can therefore only have come from the stored settings. The
// second half spawns an animal from the map's own templates and removes it again.
TEST_F(MenuHookBindingsTest, ValuesChosenInTheMenuAreInForceOnceTheLevelStarts)
{
    menu().onClickedOptions();
    menu().sliderSensLook->setValue(2.0f);
    menu().dropdownControlModeWalk->setValue(1);
    menu().dropdownGrassQuality->setValue(1);
    // As after a restart: the touch input and the grass start from their class defaults.
    MobileInputHelper::userLookSensScale = 1.0f;
    MobileInputHelper::walk = ControlMode::Screen;
    GrassGeneratorForMeshWorld::settings_drawGrass = 0;

    ASSERT_NO_FATAL_FAILURE(enterTestMap());
    EXPECT_FLOAT_EQ(MobileInputHelper::userLookSensScale, 2.0f);
    EXPECT_EQ(MobileInputHelper::walk, ControlMode::Joystick);
    EXPECT_TRUE(isShown(VirtualJoystick::singletonLeft.get()));
    ASSERT_NE(VirtualArrows::singletonLeft.get(), nullptr);
    EXPECT_FALSE(isShown(VirtualArrows::singletonLeft.get()));
    ASSERT_NE(GrassGeneratorForMeshWorld::Singleton.get(), nullptr);
    EXPECT_EQ(GrassGeneratorForMeshWorld::settings_drawGrass, 1);
    // The style pushed during the entry reached the HUD that started with it.
    const std::shared_ptr<StyleDef> style = engine::Resources::load<StyleDef>(GameStarter::STYLE_NAME);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(Hotbar::singleton->gameObject().getComponent<engine::Image>()->color, style->hudImagesColor);
    EXPECT_EQ(VirtualJoystick::singletonLeft->bgImg->color, style->joystickBackgroundColor);

    // The map's own wolf template comes out in front of the camera, and goes with every animal.
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // The map may hold animals of its own, so the spawn is judged by the difference of one and not
    // by a total.
    const std::size_t before = animalCount();
    ASSERT_TRUE(menu().runButtonAction("SpawnWolf"));
    // Fatal on failure, because back() below needs a list that isn't empty.
    ASSERT_EQ(animalCount(), before + 1);
    // Relies on a new animal being added at the end of the list.
    const AnimalBase* wolf = AnimalBase::allAnimals.back();
    EXPECT_EQ(wolf->renderModel, CachedPrefabCode::Wolf);
    const engine::Transform& eye = camera->transform();
    // The offset ahead follows the camera's gaze, while the lift is along the world's up. With the
    // eye at the origin looking along +z, the point is (0, SPAWN_LIFT, SPAWN_AHEAD). The position
    // is compared before a frame is stepped, so the wolf has had no time to walk or fall.
    const engine::Vector3 expected = eye.position() + eye.forward() * FirstPersonController::SPAWN_AHEAD +
                                     engine::Vector3::up() * FirstPersonController::SPAWN_LIFT;
    EXPECT_LT((wolf->transform().position() - expected).magnitude(), 0.01f);

    ASSERT_TRUE(menu().runButtonAction("RemoveAllAnimals"));
    // The animals are counted after a frame, so that their removal has gone through.
    steps(1);
    EXPECT_EQ(animalCount(), 0u);
    // The removal covers every animal, including those the map brought, but must leave the player
    // in place and active.
    ASSERT_NE(FirstPersonController::instance.get(), nullptr);
    EXPECT_TRUE(FirstPersonController::instance->gameObject().activeSelf());
}

// Works in the base scene without entering a map: the template cache, rain, terrain, flock and
// perches are made by hand, so each entry has exactly one known thing to act on.
TEST_F(MenuHookBindingsTest, DeveloperEntriesActOnTheScene)
{
    // Spawning needs a template of that code; without one nothing is made.
    auto* cache = GameObject::create("Cache")->addComponent<UniversalPrefabCache>();
    {
        // The capture lives in its own block, so it covers just the spawn that has no template.
        // The menu still reports the entry as handled; the warning and the count of 0 show that
        // nothing was made.
        engine::LogCapture log;
        ASSERT_TRUE(menu().runButtonAction("SpawnDeer"));
        EXPECT_EQ(animalCount(), 0u);
        EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "spawnMonsterInFrontOfPlayer: no animal template for"));
    }
    cache->registerPrefab(CachedPrefabCode::Deer, engine::Resources::loadTemplate("templates/animals/Deer"),
                          CacheSource::AssetsPrefab);
    ASSERT_TRUE(menu().runButtonAction("SpawnDeer"));
    EXPECT_EQ(animalCount(), 1u);

    GameObject::create("Rain")->addComponent<TestRainController>();
    engine::GameObject* terrainObject = GameObject::create("Terrain");
    auto* terrain = terrainObject->addComponent<engine::Terrain>();
    terrain->terrainData = std::make_shared<engine::TerrainData>();
    // One prototype is put in so that the empty list checked later is the work of the grass entry
    // and not the starting state.
    terrain->terrainData->setDetailPrototypes({engine::DetailPrototype{}});
    auto* flock = GameObject::create("Flock")->addComponent<BirdFlockController>();
    auto* perches = GameObject::create("Perches")->addComponent<AutoPerchTargetGen>();
    // Gives the new components a frame to start before their pause is set by hand below.
    steps(1);
    // Both the perches and the flock are paused, because CallBirds has to release the two of them
    // in one call.
    perches->pauseAllBirdsFor(60.0f);
    flock->bPaused = true;

    for (const char* entry : {"RemoveAllAnimals", "RemoveRainAndSnow", "RemoveGrass", "CallBirds"}) {
        ASSERT_TRUE(menu().runButtonAction(entry)) << entry;
    }
    steps(1);
    EXPECT_EQ(animalCount(), 0u);
    // Whatever is left in the target list must be the local player, so no removed animal lingers
    // there.
    for (const AITargetBase* target : AITargetBase::allTargets) {
        EXPECT_TRUE(target->bIsLocalPlayer) << target->gameObject().name();
    }
    EXPECT_EQ(GameObject::findObjectOfType<TestRainController>(), nullptr);
    EXPECT_TRUE(terrain->terrainData->detailPrototypes().empty());
    // The pause was set for 60 seconds and a single frame has passed, so a value below zero means
    // it was called off and did not run out.
    EXPECT_LT(perches->birdsPausedUntil, 0.0f);
    EXPECT_FALSE(flock->bPaused);

    ASSERT_TRUE(menu().runButtonAction("PrintBirdInfo"));
    // The hook prints the perches first and the flock second, so the last notification is the
    // flock's line.
    EXPECT_EQ(UIPanelNotifications::lastAddedText, "BirdFlockController bird kinds = 1");
}

// Covers the entries that need a real level: the player's bars, the clock, loose items, storage
// boxes, terrain layers and teleporting.
TEST_F(MenuHookBindingsTest, DeveloperEntriesOnThePlayerTheSkyAndTheMap)
{
    ASSERT_NO_FATAL_FAILURE(enterTestMap());
    // An open message box holds the time scale at 0, so one still up after the entry is closed
    // before the checks begin.
    closeMessageBox();
    FirstPersonController* player = FirstPersonController::instance.get();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(TimeOfDayManager::Singleton.get(), nullptr);
    // One loose item and one crate are added so that the two removal entries have something to
    // remove, whatever the map holds.
    GameObject::create("Loose")->addComponent<PickUpItem>();
    const GameObject* crate = engine::Resources::loadTemplate("templates/storages/CrateSmall");
    ASSERT_NE(crate, nullptr);
    engine::Object::instantiate(crate);
    steps(1);
    ASSERT_FALSE(PickUpItem::items.empty());
    ASSERT_FALSE(StorageInventory::storages.empty());

    // Both bars start far from full and at different values, so neither can pass by standing near
    // MAX_BAR already.
    player->bar_food = 10.0f;
    player->bar_water = 20.0f;
    ASSERT_TRUE(menu().runButtonAction("FillBars"));
    // Full, less the one frame of thirst and hunger the fill runs.
    EXPECT_NEAR(player->bar_food, FirstPersonController::MAX_BAR, 0.01f);
    EXPECT_NEAR(player->bar_water, FirstPersonController::MAX_BAR, 0.01f);

    // The clock can't stand at both hours beforehand, so an entry that did nothing would fail at
    // least one round. The hour is read before a frame can move it on.
    for (const auto& [entry, hour] : {std::pair{"SetHour0", 0.0f}, std::pair{"SetHour12", 12.0f}}) {
        ASSERT_TRUE(menu().runButtonAction(entry)) << entry;
        EXPECT_FLOAT_EQ(TimeOfDayManager::Singleton->timeline, hour) << entry;
    }

    for (const char* entry : {"RemoveAllItems", "RemoveAllBoxes", "ClearTerrainTex"}) {
        ASSERT_TRUE(menu().runButtonAction(entry)) << entry;
    }
    steps(1);
    EXPECT_TRUE(PickUpItem::items.empty());
    EXPECT_TRUE(StorageInventory::storages.empty());
    // The loop below would pass without checking anything if no terrain were active.
    ASSERT_FALSE(engine::Terrain::activeTerrains().empty());
    for (const engine::Terrain* terrain : engine::Terrain::activeTerrains()) {
        EXPECT_TRUE(terrain->terrainData->terrainLayers().empty()) << terrain->gameObject().name();
    }

    // Two metres above a terrain point over the water.
    const engine::Vector3 before = player->transform().position();
    ASSERT_TRUE(menu().runButtonAction("TeleportToRandomPlace"));
    const engine::Vector3 after = player->transform().position();
    EXPECT_NE(after, before);
    // The terrain point lies above the water, so the sum is strictly greater: with water at 10 and
    // ground at 10.5 the player stands at 12.5, above 12.
    EXPECT_GT(after.y, WaterManager::getWaterLevel() + 2.0f);
}

} // namespace
