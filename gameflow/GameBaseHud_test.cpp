// The base scene's HUD as a level shows it: the survival bars, the centre text, the damage overlay,
// the scope frame and the stance icon wake with the HUD and are found where the game looks them
// up; the hotbar holds its slots; the player's eye is the camera the look rays start from.
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameflow/BloodScreenOverlay.h"
#include "gameflow/CenterText.h"
#include "gameflow/GameFlowTesting.h"
#include "gameflow/LifeBar.h"
#include "gameflow/LifeBarsSystem.h"
#include "gameflow/MessageBox.h"
#include "gameflow/UIScopeViewManager.h"
#include "gameflow/UIStanceDisplay.h"
#include "items/DragItem.h"
#include "items/Inventory.h"
#include "player/FirstPersonController.h"
#include "player/Hotbar.h"
#include "player/HotbarSlotBackground.h"
#include "script/SVMObjectAccessor.h"
#include "script/ScriptFile.h"
#include "script/ScriptManager.h"
#include "script/ScriptParser.h"
#include "script/UICanvasCinematicBotBar.h"
#include "script/UICanvasHintArrow.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using engine::LogCapture;
using engine::LogLevel;
using gameflow_testing::GameFlowTest;

namespace {

class GameBaseHudTest : public GameFlowTest {
protected:
    void SetUp() override
    {
        GameFlowTest::SetUp();
        engine::SceneManager::loadScene(GameStarter::BASE_SCENE);
        steps(10);
        ASSERT_NE(GameStarter::singleton.get(), nullptr);
    }
    /// Enters the test map and closes the starter kit offer, as the headless game does.
    static void enterTestMap()
    {
        GameStarter::changeLevel(GameScenes::TEST_MAP);
        ASSERT_TRUE(runLevelEntry());
        ASSERT_TRUE(MessageBox::isVisible());
        MessageBox::Singleton->onClickedClose();
        ASSERT_NE(FirstPersonController::instance.get(), nullptr);
    }
    static engine::GameObject* hud()
    {
        const GameStarter* starter = GameStarter::singleton.get();
        return starter != nullptr ? starter->invCanvas.get() : nullptr;
    }
    static bool underHud(const engine::Component* c)
    {
        return c != nullptr && hud() != nullptr && c->transform().isChildOf(hud()->transform());
    }
    static FirstPersonController& player() { return *FirstPersonController::instance.get(); }
};

TEST_F(GameBaseHudTest, TheHudPartsWakeWithTheHudWhereTheGameFindsThem)
{
    LogCapture capture;
    enterTestMap();
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
    ASSERT_NE(hud(), nullptr);
    EXPECT_TRUE(hud()->activeInHierarchy());

    // Still first in the HUD, behind every other element.
    EXPECT_TRUE(hud()->transform().getChild(0)->gameObject().name().starts_with(DragItem::DRAG_LISTENER_PREFIX));

    struct Bar {
        const engine::Ref<LifeBar>& bar;
        const char* name;
    };
    const Bar bars[] = {{LifeBarsSystem::bar_health, "Health"},   {LifeBarsSystem::bar_hunger, "Hunger"},
                        {LifeBarsSystem::bar_thirst, "Thirst"},   {LifeBarsSystem::bar_air, "Air"},
                        {LifeBarsSystem::bar_poison, "Sickness"}, {LifeBarsSystem::bar_stamina, "Stamina"}};
    const engine::Transform* panel = nullptr;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(bars[i].name);
        const LifeBar* bar = bars[i].bar.get();
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(underHud(bar));
        EXPECT_EQ(bar->barName, bars[i].name);
        ASSERT_NE(bar->filler.get(), nullptr);
        ASSERT_NE(bar->txt.get(), nullptr);
        EXPECT_NE(bar->background.get(), nullptr);
        EXPECT_NE(bar->notFilled.get(), nullptr);
        // Each bar points at its own images, not at the template's.
        EXPECT_TRUE(bar->filler->transform().isChildOf(bar->transform()));
        EXPECT_EQ(bar->filler->type, engine::Image::Type::Filled);
        panel = panel == nullptr ? bar->transform().parent() : panel;
        EXPECT_EQ(bar->transform().parent(), panel);
        EXPECT_EQ(bar->transform().getSiblingIndex(), i);
    }

    const CenterText* centre = CenterText::Singleton.get();
    ASSERT_NE(centre, nullptr);
    EXPECT_TRUE(underHud(centre));
    ASSERT_NE(centre->txt.get(), nullptr);
    EXPECT_EQ(centre->txt->text, "");

    const BloodScreenOverlay* overlay = BloodScreenOverlay::Singleton.get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(underHud(overlay));
    ASSERT_NE(overlay->img.get(), nullptr);
    EXPECT_FALSE(overlay->img->raycastTarget); // the screen stays touchable through it
    EXPECT_LE(overlay->img->color.a, 0.0f);

    UIScopeViewManager* scope = UIScopeViewManager::Singleton.get();
    ASSERT_NE(scope, nullptr);
    EXPECT_TRUE(underHud(scope));
    ASSERT_NE(scope->scope_binoculars.get(), nullptr);
    UIScopeViewManager::setZoomModeSafe(PlayerZoomMode::Binoculars);
    EXPECT_TRUE(scope->scope_binoculars->activeSelf());
    UIScopeViewManager::setZoomModeSafe(PlayerZoomMode::None);
    EXPECT_FALSE(scope->scope_binoculars->activeSelf());

    const UIStanceDisplay* stance = UIStanceDisplay::Singleton.get();
    ASSERT_NE(stance, nullptr);
    EXPECT_TRUE(underHud(stance));
    ASSERT_NE(stance->refImage.get(), nullptr);
    ASSERT_NE(stance->spriteStand, nullptr);
    ASSERT_NE(stance->spriteCrouch, nullptr);
    EXPECT_EQ(stance->refImage->sprite, stance->spriteCrouch); // standing: a press would crouch
    UIStanceDisplay::onPlayerStanceChangeSafe(true);
    EXPECT_EQ(stance->refImage->sprite, stance->spriteStand);

    // The hotbar is the main inventory's first store: its slots are its second child's children.
    const Hotbar* bar = Hotbar::singleton.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->gameObject().compareTag(Inventory::HOTBAR_TAG));
    ASSERT_NE(bar->slotContainer(), nullptr);
    EXPECT_EQ(bar->slotContainer()->childCount(), 8);
    EXPECT_EQ(bar->getNumberFreeHotbarSlots(), 8);
    for (int i = 0; i < bar->slotContainer()->childCount(); ++i) {
        EXPECT_NE(bar->slotContainer()->getChild(i)->gameObject().getComponent<HotbarSlotBackground>(), nullptr) << i;
    }
}

TEST_F(GameBaseHudTest, TheBarsFollowThePlayersBars)
{
    enterTestMap();
    steps(1);
    EXPECT_EQ(LifeBarsSystem::bar_hunger->curPercent, 100);
    player().bar_food = 40.0f;
    player().bar_water = 55.2f;
    steps(1);
    const LifeBar& hunger = *LifeBarsSystem::bar_hunger;
    const LifeBar& thirst = *LifeBarsSystem::bar_thirst;
    EXPECT_EQ(hunger.curPercent, 40);
    EXPECT_EQ(hunger.txt->text, "Hunger: 40%");
    EXPECT_FLOAT_EQ(hunger.filler->fillAmount(), 0.4f);
    EXPECT_EQ(thirst.curPercent, 55);
    EXPECT_EQ(thirst.txt->text, "Thirst: 55%");
    EXPECT_EQ(LifeBarsSystem::bar_health->txt->text, "Health: 100%");
}

TEST_F(GameBaseHudTest, ALookRayAfterEntryStartsAtThePlayersEye)
{
    enterTestMap();
    const engine::Camera* eye = player().firstPersonCamera.get();
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(engine::Camera::main(), eye);

    // The player's look and attack rays leave through the screen centre of the main camera.
    const engine::Camera* main = engine::Camera::main();
    ASSERT_NE(main, nullptr);
    const engine::Ray look = main->viewportPointToRay({0.5f, 0.5f, 0.5f});
    const engine::Vector3 forward = eye->transform().forward();
    const engine::Vector3 nearPoint = eye->transform().position() + forward * eye->nearClipPlane;
    EXPECT_LT((look.origin - nearPoint).magnitude(), 1e-4f);
    EXPECT_GT(engine::Vector3::dot(look.direction, forward), 0.9999f);
    // At the player's head, well away from the origin where the menu's camera stands.
    const engine::Vector3 feet = player().transform().position();
    EXPECT_GT(look.origin.y, feet.y);
    EXPECT_LT((look.origin - feet).magnitude(), 2.0f);
    EXPECT_GT(look.origin.magnitude(), 1.0f);
}

// A map script's cut-scene on the shipped HUD: the bar shows its text over a script camera while the
// HUD, the touch controls, the hotbar and the player are away, the skip button lets the script go
// on, and the hint arrow points at a HUD element once the view is back.
TEST_F(GameBaseHudTest, AMapScriptsCutSceneHidesTheHudAndTheHintArrowPointsAtIt)
{
    enterTestMap();
    UICanvasCinematicBotBar* bar = UICanvasCinematicBotBar::Singleton.get();
    UICanvasHintArrow* hint = UICanvasHintArrow::Singleton.get();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(hint, nullptr);
    ASSERT_NE(bar->btnNext.get(), nullptr);
    ASSERT_NE(bar->txt.get(), nullptr);
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_FALSE(hint->canvas->gameObject().activeSelf());
    EXPECT_EQ(bar->hider_hud.get(), hud());

    auto* camera = engine::GameObject::create("CutSceneCam")->addComponent<engine::Camera>();
    camera->setEnabled(false);
    std::ostringstream trace;
    SVM::ScriptManager& scripts = SVM::ScriptManager::Singleton();
    scripts.cachedFiles.push_back(SVM::ScriptParser(trace).parseText(
        "static_var cam; static_var target; static_var stage = 0;"
        "void main() { activateCinematicCamera(cam); setCinematicText(\"The storm comes\");"
        " setCinematicSkipButtonDelay(0); stage = 1; waitForCinematicSkip(); disableCinematic();"
        " setUIHintArrowVisible(1); setUIHintArrowText(\"Your hunger\"); setUIHintArrowPosition(target); stage = 2; }",
        "cutscene"));
    SVM::ScriptFile* file = scripts.cachedFiles.back().get();
    const auto handle = [](engine::GameObject* go) {
        return SVM::ScriptValue::make(std::make_shared<SVM::SVMObjectAccessor>(SVM::ScriptManager::getSVMObject(go)));
    };
    engine::GameObject* bars = &hud()->transform().find("LifeBars")->gameObject();
    file->staticVars.setVariableInternal("cam", handle(&camera->gameObject()));
    file->staticVars.setVariableInternal("target", handle(bars));
    ASSERT_TRUE(scripts.createThread(nullptr, file->findFunction("main")));
    steps(1);

    const auto stage = [file] { return file->staticVars.getVariableInternal("stage")->getFloatValue(); };
    EXPECT_EQ(stage(), 1.0f);
    EXPECT_TRUE(bar->gameObject().activeInHierarchy());
    EXPECT_EQ(bar->txt->text, "The storm comes");
    EXPECT_TRUE(bar->btnNext->gameObject().activeInHierarchy());
    EXPECT_FALSE(bar->hider_hud->activeSelf());
    EXPECT_FALSE(bar->hider_joysticks->activeSelf());
    EXPECT_FALSE(bar->hider_OtherInputs->activeSelf());
    EXPECT_FALSE(FirstPersonController::instance->gameObject().activeSelf());
    EXPECT_TRUE(camera->isEnabled());

    bar->btnNext->press();
    steps(1);
    EXPECT_EQ(stage(), 2.0f);
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_TRUE(bar->hider_hud->activeSelf());
    EXPECT_TRUE(bar->hider_OtherInputs->activeSelf());
    EXPECT_TRUE(FirstPersonController::instance->gameObject().activeSelf());
    EXPECT_FALSE(camera->isEnabled());
    EXPECT_TRUE(hint->arrow->gameObject().activeInHierarchy());
    EXPECT_EQ(hint->hintText->text, "Your hunger");
    // Beside the bars' centre, above it.
    const engine::Vector2 aim = UICanvasHintArrow::getScreenCenter(*bars->getComponent<engine::RectTransform>());
    const engine::Vector2 arrowAt = UICanvasHintArrow::getScreenCenter(*hint->arrowTransform);
    EXPECT_GT(arrowAt.y, aim.y);
    EXPECT_NE(arrowAt.x, aim.x);
}

} // namespace
