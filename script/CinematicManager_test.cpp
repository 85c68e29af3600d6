/*
 * Builds a small UI with the cinematic bar and the hint arrow, a player and two cameras, then
 * drives the manager and the static UI calls and checks what is active afterwards. The state of
 * the whole view is reduced to two predicates, one for the cinematic and one for normal play. Time
 * moves only by explicit engine steps, so delays are counted in frames. The last two tests use no
 * fixture: one checks how a rectangle grows to hold a point, the other how a script's rotation
 * passes through zero.
 */
#include "script/CinematicManager.h"

#include "creatures/CreatureHooks.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestScene.h"
#include "player/FirstPersonController.h"
#include "script/ScriptManager.h"
#include "script/ScriptRotater.h"
#include "script/ScriptThread.h"
#include "script/UICanvasCinematicBotBar.h"
#include "script/UICanvasHintArrow.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr float DT = 0.1f;
constexpr Vector2 SCREEN{800.0f, 600.0f};
constexpr Vector2 ARROW_SIZE{100.0f, 40.0f};

// A rectangle filling its parent.
GameObject* makeStretched(const std::string& name, engine::Transform& parent)
{
    GameObject* go = GameObject::create(name, &parent);
    // Anchors at the parent's opposite corners with no size difference make the rectangle take its
    // parent's size, so HUD and bar cover the whole canvas.
    engine::RectAnchoring fill;
    fill.anchorMin = {0.0f, 0.0f};
    fill.anchorMax = {1.0f, 1.0f};
    fill.sizeDelta = {0.0f, 0.0f};
    go->addComponent<engine::RectTransform>()->setAnchoring(fill);
    return go;
}

// The cinematic bar and the hint arrow as the game's UI holds them, the player, and two cameras.
class CinematicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Engine::reset();
        engine::Canvas* ui = engine::uitest::makeCanvas("UI", SCREEN);
        hud = makeStretched("HUD", ui->transform());
        joysticks = makeStretched("Joysticks", hud->transform());

        GameObject* barObject = makeStretched("CinematicBar", ui->transform());
        barObject->setActive(false); // fields are set before the bar wakes
        bar = barObject->addComponent<UICanvasCinematicBotBar>();
        bar->txt =
            engine::uitest::makeRect("Text", barObject->transform(), {0, 0}, {600, 40})->addComponent<engine::Text>();
        bar->btnNext = engine::uitest::makeImage("btnNext", barObject->transform(), {650, 10}, {100, 40})
                           ->gameObject()
                           .addComponent<engine::Button>();
        bar->hider_hud = hud;
        bar->hider_joysticks = joysticks;
        barObject->setActive(true);

        GameObject* arrowRoot = GameObject::create("HintArrow");
        // Inactive for the same reason as the bar: canvas, hider, arrow and text have to be
        // assigned before the component wakes.
        arrowRoot->setActive(false);
        arrowRoot->addComponent<engine::RectTransform>();
        hint = arrowRoot->addComponent<UICanvasHintArrow>();
        hint->canvas = arrowRoot->addComponent<engine::Canvas>();
        GameObject* hider = makeStretched("Hider", arrowRoot->transform());
        hint->hiderForCinematic = hider;
        GameObject* arrowObject = GameObject::create("Arrow", &hider->transform());
        engine::RectAnchoring centred; // anchors and pivot at the centre
        centred.sizeDelta = ARROW_SIZE;
        arrowObject->addComponent<engine::RectTransform>()->setAnchoring(centred);
        hint->arrow = arrowObject->addComponent<engine::Image>();
        hint->hintText = engine::uitest::makeRect("HintText", arrowObject->transform(), {0, 0}, {100, 20})
                             ->addComponent<engine::Text>();
        arrowRoot->setActive(true);

        player = GameObject::create("Player");
        player->addComponent<FirstPersonController>();
        first = GameObject::create("CamA")->addComponent<engine::Camera>();
        second = GameObject::create("CamB")->addComponent<engine::Camera>();
        // Both cameras start disabled, so one found enabled later can only be the manager's doing.
        first->setEnabled(false);
        second->setEnabled(false);
        CinematicManager::ensureAllocated();
        manager = CinematicManager::Singleton.get();
        engine::Engine::step(DT);
    }
    void TearDown() override { engine::Engine::reset(); }

    bool skipShown() const { return bar->btnNext->gameObject().activeSelf(); }
    bool inCinematic() const
    {
        // activeSelf reads an object's own switch and ignores its parents, so the joysticks are
        // checked apart from the HUD that contains them.
        return bar->gameObject().activeSelf() && !hud->activeSelf() && !joysticks->activeSelf() &&
               !player->activeSelf() && !hint->hiderForCinematic->activeSelf();
    }
    bool inPlay() const
    {
        // Not the negation of inCinematic: a single object left in the wrong state makes both
        // false, so a half-finished switch fails either check.
        return !bar->gameObject().activeSelf() && hud->activeSelf() && joysticks->activeSelf() &&
               player->activeSelf() && hint->hiderForCinematic->activeSelf();
    }

    GameObject* hud = nullptr;
    GameObject* joysticks = nullptr;
    GameObject* player = nullptr;
    UICanvasCinematicBotBar* bar = nullptr;
    UICanvasHintArrow* hint = nullptr;
    engine::Camera* first = nullptr;
    engine::Camera* second = nullptr;
    CinematicManager* manager = nullptr;
};

TEST_F(CinematicTest, BarAndArrowStartHiddenAndTheManagerIsMadeOnce)
{
    // SetUp switched the objects of both the bar and the arrow on, so finding them off shows that
    // they hide themselves; the manager has not been asked for anything yet.
    EXPECT_TRUE(inPlay());
    EXPECT_FALSE(hint->canvas->gameObject().activeSelf());
    EXPECT_EQ(UICanvasCinematicBotBar::Singleton.get(), bar);
    CinematicManager::ensureAllocated();
    EXPECT_EQ(CinematicManager::Singleton.get(), manager);
    // No frame is stepped afterwards: the reference must already read as empty for the next call
    // to make a manager.
    engine::Object::destroyImmediate(&manager->gameObject());
    CinematicManager::ensureAllocated(); // the old one is gone: a new one
    ASSERT_NE(CinematicManager::Singleton.get(), nullptr);
    EXPECT_NE(CinematicManager::Singleton.get(), manager);
}

TEST_F(CinematicTest, ASecondCameraDisablesTheFirstAndDisablingLeavesBothOff)
{
    // Uses the game object overload, while the second switch below passes the camera itself, so
    // both ways in are covered.
    manager->activateCamera(&first->gameObject());
    EXPECT_TRUE(first->isEnabled());
    EXPECT_TRUE(inCinematic());
    // Goes through the hook that the manager's source installs at start-up, the route the
    // billboards use.
    EXPECT_EQ(CreatureHooks::cinematicCameraSafe(), first);

    manager->activateCamera(second);
    EXPECT_FALSE(first->isEnabled());
    EXPECT_TRUE(second->isEnabled());
    EXPECT_EQ(manager->getActiveCamera(), second);

    manager->disableCinematic();
    EXPECT_FALSE(first->isEnabled());
    EXPECT_FALSE(second->isEnabled());
    EXPECT_EQ(manager->getActiveCamera(), nullptr);
    EXPECT_TRUE(inPlay());

    // The cast picks the camera overload; a bare nullptr would be ambiguous between the two
    // pointer types.
    manager->activateCamera(static_cast<engine::Camera*>(nullptr)); // nothing
    manager->activateCamera(hud);                                   // no camera: nothing
    EXPECT_TRUE(inPlay());
}

TEST_F(CinematicTest, DisablingWithoutACameraStillRestoresThePlayersView)
{
    // Sets all five objects to the cinematic state by hand while the manager has no camera, so an
    // early return in disableCinematic would fail here.
    bar->gameObject().setActive(true);
    hud->setActive(false);
    joysticks->setActive(false);
    player->setActive(false);
    hint->hiderForCinematic->setActive(false);
    manager->disableCinematic();
    EXPECT_TRUE(inPlay());
}

TEST_F(CinematicTest, SkipButtonDelayCountsGameTime)
{
    manager->activateCamera(first);
    manager->setCinematicSkipButtonDelay(2.0f);
    EXPECT_FALSE(skipShown());
    for (int frame = 1; frame <= 19; ++frame)
        engine::Engine::step(DT);
    EXPECT_FALSE(skipShown()); // 1.9 s
    engine::Engine::step(DT);
    engine::Engine::step(DT); // past 2 s, whatever the rounding of the steps
    EXPECT_TRUE(skipShown());
    // An exact comparison works because the marker is assigned, not what the subtraction left
    // over.
    EXPECT_EQ(manager->curDelaytoShowButton, CinematicManager::NO_COUNTDOWN);

    // Each round first starts a real countdown, so showing the button must also cancel it. For -3
    // the stored value has to be the marker -1, not the argument.
    for (const float immediate : {0.0f, -3.0f}) {
        manager->setCinematicSkipButtonDelay(5.0f);
        EXPECT_FALSE(skipShown());
        manager->setCinematicSkipButtonDelay(immediate);
        EXPECT_TRUE(skipShown()) << immediate;
        EXPECT_EQ(manager->curDelaytoShowButton, CinematicManager::NO_COUNTDOWN);
    }
}

// A script that ends its own cut-scene sends the bar the skip button's message by name.
TEST_F(CinematicTest, TheSkipAnswersTheBarsMessageByName)
{
    // The thread is shared with the script manager's list, so the end of its wait can be read
    // through this pointer. No button is pressed; the message name alone reaches the handler.
    auto waiting = std::make_shared<SVM::ScriptThread>();
    waiting->waitingFor = SVM::EventForThreadToWait::WaitForCinematicSkip;
    SVM::ScriptManager::Singleton().threads.push_back(waiting);
    EXPECT_EQ(engine::TypeRegistry::sendMessage(bar->gameObject(), "onClickedNext"), 1);
    EXPECT_EQ(waiting->waitingFor, SVM::EventForThreadToWait::None);
}

TEST_F(CinematicTest, TextAndInGameMenuPartFollowTheBar)
{
    manager->setCinematicText("The ferry leaves");
    EXPECT_EQ(bar->txt->text, "The ferry leaves");
    GameObject* menuPart = GameObject::create("MenuPart");
    bar->willBeHiddenWhenMainMenuIsShown = menuPart;
    // The two handlers are static and take no bar, so they have to find menuPart through the bar's
    // shared instance.
    UICanvasCinematicBotBar::onHideGameMenu();
    EXPECT_FALSE(menuPart->activeSelf());
    UICanvasCinematicBotBar::onShowGameMenu();
    EXPECT_TRUE(menuPart->activeSelf());
}

TEST_F(CinematicTest, HintArrowSitsRightOfPointsNearTheLeftEdge)
{
    UICanvasHintArrow::setVisibleSafe(true);
    EXPECT_TRUE(hint->canvas->gameObject().activeSelf());
    engine::RectTransform& arrow = *hint->arrowTransform;
    // A 100 by 40 box turned by an odd multiple of 45 degrees spans (100 + 40) * 0.7071 = 98.99 on
    // both axes, so one size serves both rows.
    const float turnedSide = (ARROW_SIZE.x + ARROW_SIZE.y) * std::sqrt(0.5f); // box of the turned arrow
    const struct {
        float x;
        float angle; // as the transform reads it back, 0..360
        float side;  // +1: the arrow's centre is right of the point
    } cases[] = {{199.0f, 225.0f, 1.0f}, {200.0f, 315.0f, -1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        hint->setPosition(Vector2{c.x, 100.0f});
        EXPECT_NEAR(arrow.transform().localEulerAngles().z, c.angle, 0.01f);
        // The text is a child of the arrow, so it stays level only if it is turned back by the
        // arrow's own angle.
        EXPECT_NEAR(hint->hintText->transform().eulerAngles().z, 0.0f, 0.01f); // the text stays level
        const engine::Rect box = UICanvasHintArrow::GetScreenCoordinates(arrow);
        EXPECT_NEAR(box.width, turnedSide, 0.01f);
        // The centre lies a quarter of the box from the point, 24.75 on each axis: about 223.75
        // for x = 199 and 175.25 for x = 200, with y at 124.75 in both.
        EXPECT_NEAR(box.center().x, c.x + c.side * 0.25f * turnedSide, 0.01f);
        EXPECT_NEAR(box.center().y, 100.0f + 0.25f * turnedSide, 0.01f);
    }
}

TEST_F(CinematicTest, HintArrowAimsAtAnElementsCentreAndLogsIt)
{
    engine::LogCapture capture;
    GameObject* button =
        engine::uitest::makeRect("Target", hud->transform(), {500.0f, 400.0f}, {60.0f, 20.0f}); // centre 530, 410
    engine::Engine::step(DT);
    UICanvasHintArrow::setPositionSafe(button);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Info, "Obj pos (530.0, 410.0)"))
        << (capture.lines().empty() ? "" : capture.lines().back().text);
    // At 530 the target is past the switch at 200, so the angle is that of the second row in the
    // test above.
    EXPECT_NEAR(hint->arrowTransform->transform().localEulerAngles().z, 315.0f, 0.01f);
    UICanvasHintArrow::setTextSafe("Open your bag");
    EXPECT_EQ(hint->hintText->text, "Open your bag");
    UICanvasHintArrow::setPositionSafe(player); // no rectangle: logged, nothing moves
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "Player is no UI element"));
}

TEST(RectExtensions, GetExtendedGrowsOnlyToHoldThePoint)
{
    const engine::Rect r(0.0f, 0.0f, 10.0f, 5.0f);
    EXPECT_EQ(RectExtensions::GetExtended(r, {3.0f, 2.0f}), r);
    // The left edge moves from 0 to -2 while the right one stays at 10, so the width becomes 12;
    // the height grows from 5 to 8.
    EXPECT_EQ(RectExtensions::GetExtended(r, {-2.0f, 8.0f}), engine::Rect(-2.0f, 0.0f, 12.0f, 8.0f));
    // A rectangle without area still counts as the point 4, 4: the result spans from there to 1, 6
    // instead of shrinking to the new point.
    EXPECT_EQ(RectExtensions::GetExtended(engine::Rect(4.0f, 4.0f, 0.0f, 0.0f), {1.0f, 6.0f}),
              engine::Rect(1.0f, 4.0f, 3.0f, 2.0f));
}

TEST(ScriptRotater, TurnsTheShortWayAndLandsExactly)
{
    // Without a fixture the test resets the engine itself, here and at its end.
    engine::Engine::reset();
    GameObject* go = GameObject::create("Door");
    // From 350 to 10 is 20 degrees through zero but 340 the other way; interpolating the plain
    // numbers would pass 180.
    go->transform().setLocalEulerAngles({0.0f, 350.0f, 0.0f});
    auto* rotater = go->addComponent<SVM::ScriptRotater>();
    rotater->beginRotationTowards({0.0f, 10.0f, 0.0f}, 90.0f); // 20 degrees: under a quarter second
    float furthestFromZero = 0.0f;
    // 20 degrees at 90 per second take 0.22 s, about 12 of these steps; the cap of 30 ends the
    // loop if the rotation never finishes.
    for (int frame = 0; frame < 30 && rotater->bMoving; ++frame) {
        engine::Engine::step(0.02f);
        const float y = go->transform().localEulerAngles().y;
        // Distance from zero whichever way round: 350 and 10 both give 10, so the short way never
        // exceeds 10.
        furthestFromZero = std::max(furthestFromZero, std::min(y, 360.0f - y));
    }
    EXPECT_FALSE(rotater->bMoving);
    EXPECT_NEAR(go->transform().localEulerAngles().y, 10.0f, 1e-3f);
    EXPECT_LE(furthestFromZero, 10.0f + 1e-3f); // never near 180
    engine::Engine::reset();
}

} // namespace
