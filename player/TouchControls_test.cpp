// Touch input: screen-half drags, joysticks, arrow pads, mode switches and action buttons, turned
// into the player's yaw, pitch and walking input.
#include "common/Settings.h"
#include "creatures/AIObject.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/Preferences.h"
#include "engine/ui/UITestScene.h"
#include "player/FirstPersonController.h"
#include "player/MobileInputHelper.h"
#include "player/PlayerInventory.h"
#include "player/ScreenDragListener.h"
#include "player/SmartButton.h"
#include "player/VirtualArrows.h"
#include "player/VirtualJoystick.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float FRAME = 0.02f;
// The middle lies at x = 400: the tests press at 700 to look and at 100 or 200 to walk.
constexpr engine::Vector2 SCREEN{800.0f, 600.0f};

// The delta is not derived from positions. A look drag needs it given, whereas a walk drag is
// worked out from the position alone.
engine::PointerEventData pointer(int id, engine::Vector2 position, engine::Vector2 delta = {0.0f, 0.0f})
{
    engine::PointerEventData e;
    e.pointerId = id;
    e.position = position;
    e.delta = delta;
    return e;
}

class TouchControlsTest : public ::testing::Test {
protected:
    // Clears the engine and the stored preferences before building anything, because control modes
    // are saved and one test's choice would otherwise reach the next. The AIObject is marked as
    // the local player before the controller joins it.
    void SetUp() override
    {
        engine::Engine::reset();
        engine::Preferences::deleteAll();
        canvas = engine::uitest::makeCanvas("HUD", SCREEN);
        engine::GameObject* object = engine::GameObject::create("Player");
        AIObject* own = object->addComponent<AIObject>();
        own->bIsLocalPlayer = true; // authored so on the player template
        own->team = AIObjectType::TeamPlayer;
        player = object->addComponent<FirstPersonController>();
    }
    void TearDown() override
    {
        engine::Engine::reset();
        engine::Preferences::deleteAll();
    }

    // The step lets Start run, which publishes the listener as singleton; the input helper is
    // called only after that.
    ScreenDragListener& makeDrag()
    {
        auto* drag = engine::GameObject::create("Drag")->addComponent<ScreenDragListener>();
        engine::Engine::step(FRAME);
        return *drag;
    }
    /// A 200 x 200 joystick centred at `centre` on the screen, with its knob.
    VirtualJoystick& makeJoystick(JoySide side, engine::Vector2 centre)
    {
        engine::GameObject* bg = engine::uitest::makeRect("Joystick", canvas->transform(), centre, {200.0f, 200.0f});
        engine::RectTransform* rect = bg->getComponent<engine::RectTransform>();
        // With the pivot in the middle, a drag position minus `centre` is the offset from the
        // stick's rest point, and the reach is half of 200, or 100 pixels.
        rect->setPivot({0.5f, 0.5f});
        bg->addComponent<engine::Image>();
        engine::GameObject* knob = engine::uitest::makeRect("Knob", bg->transform(), {0.0f, 0.0f}, {50.0f, 50.0f});
        knob->addComponent<engine::Image>();
        auto* joy = bg->addComponent<VirtualJoystick>();
        // The side is set before the first step, so the stick starts with the side the test asked
        // for.
        joy->side = side;
        engine::Engine::step(FRAME);
        return *joy;
    }
    VirtualArrows& makePad(JoySide side)
    {
        engine::GameObject* object = engine::GameObject::create("Pad");
        auto* pad = object->addComponent<VirtualArrows>();
        pad->side = side;
        // Each of the four references gets a key object of its own under the pad, all in place
        // before the first step.
        for (engine::Ref<VirtualArrowKey>* key : {&pad->key_right, &pad->key_left, &pad->key_up, &pad->key_down}) {
            *key = engine::Ref<VirtualArrowKey>(
                engine::GameObject::create("Key", &object->transform())->addComponent<VirtualArrowKey>());
        }
        engine::Engine::step(FRAME);
        return *pad;
    }
    float yaw() const { return player->transform().eulerAngles().y; }

    engine::Canvas* canvas = nullptr;
    FirstPersonController* player = nullptr;
};

// Four pixels give one degree, so the look drag is worth 0.25 degrees per pixel at normal zoom.
// UpdateInput is called by hand, and each call applies the held movement once.
TEST_F(TouchControlsTest, AFourPixelLookDragTurnsOneDegreePerStepAndASixthWithBinoculars)
{
    ScreenDragListener& drag = makeDrag();
    auto e = pointer(1, {700.0f, 300.0f});
    drag.OnPointerDown(e);
    e = pointer(1, {704.0f, 300.0f}, {4.0f, 0.0f});
    drag.OnDrag(e);
    MobileInputHelper::UpdateInput();
    EXPECT_NEAR(yaw(), 1.0f, 1e-3f);
    MobileInputHelper::UpdateInput(); // the latest movement holds until the next drag event
    EXPECT_NEAR(yaw(), 2.0f, 1e-3f);
    // 10 / 60 is one sixth, so the same 4 pixels now add about 0.167 degrees and the yaw comes to
    // about 2.167.
    FirstPersonController::zoomRotSensScale = 10.0f / 60.0f;
    MobileInputHelper::UpdateInput();
    EXPECT_NEAR(yaw(), 2.0f + 1.0f / 6.0f, 1e-3f);
    // The scale is static and not part of the player object, so it is put back by hand. With
    // normal sensitivity restored, a look movement left over after the release would show as a
    // full degree.
    FirstPersonController::zoomRotSensScale = 1.0f;
    // The event still carries its delta of 4, but a release goes by the pointer id alone and
    // zeroes the look vector.
    drag.OnPointerUp(e);
    MobileInputHelper::UpdateInput();
    EXPECT_NEAR(yaw(), 2.0f + 1.0f / 6.0f, 1e-3f);
}

// Pointer 1 owns the left half, so pointer 2 matches neither id and its 100 pixel drag is dropped.
// Only the 5 pixels of pointer 1 count.
TEST_F(TouchControlsTest, OnlyTheFirstFingerOnTheLeftHalfWalksUntilItIsReleased)
{
    ScreenDragListener& drag = makeDrag();
    auto first = pointer(1, {100.0f, 100.0f});
    auto second = pointer(2, {200.0f, 200.0f});
    drag.OnPointerDown(first);
    drag.OnPointerDown(second);
    second = pointer(2, {200.0f, 300.0f});
    drag.OnDrag(second);
    first = pointer(1, {100.0f, 105.0f});
    drag.OnDrag(first);
    MobileInputHelper::UpdateInput();
    EXPECT_NEAR(player->my, 0.5f, 1e-5f) << "5 pixels of 10 for full input";
    drag.OnPointerUp(first);
    // Checked without another UpdateInput: the release itself sets the player's movement to zero.
    EXPECT_EQ(player->my, 0.0f) << "a released walk finger stops at once";
    // The half is free again, but only a new press can claim it; a finger that was already down
    // stays ignored.
    drag.OnDrag(second);
    MobileInputHelper::UpdateInput();
    EXPECT_EQ(player->my, 0.0f) << "the second finger does not take over";
}

TEST_F(TouchControlsTest, AJoystickDraggedBeyondItsEdgeStaysOnItsCircle)
{
    MobileInputHelper::Set_ControlMode_Walk(ControlMode::Joystick);
    VirtualJoystick& joy = makeJoystick(JoySide::Left, {200.0f, 200.0f});
    ASSERT_EQ(VirtualJoystick::singletonLeft.get(), &joy);
    // The offset (300, 400) is 500 pixels long, five times the reach. Cut to length 1 it becomes
    // (0.6, 0.8), which is why both parts must exceed 0.5, and the knob ends 100 pixels from the
    // centre.
    auto e = pointer(1, {200.0f + 300.0f, 200.0f + 400.0f});
    joy.OnDrag(e);
    EXPECT_NEAR(joy.inputVector.magnitude(), 1.0f, 1e-5f);
    EXPECT_GT(joy.inputVector.x, 0.5f);
    EXPECT_GT(joy.inputVector.y, 0.5f);
    const engine::Vector2 knob =
        joy.joystickImg->gameObject().getComponent<engine::RectTransform>()->anchoredPosition();
    EXPECT_NEAR(knob.magnitude(), 100.0f, 1e-3f);
    // No right-hand joystick: walking still works.
    MobileInputHelper::UpdateInput();
    EXPECT_NEAR(player->mx, joy.inputVector.x, 1e-4f);
    EXPECT_NEAR(player->my, joy.inputVector.y, 1e-4f);
    // Releasing the stick must return the input to zero, or the player would walk on.
    joy.OnPointerUp(e);
    EXPECT_EQ(joy.inputVector, engine::Vector2(0.0f, 0.0f));
}

TEST_F(TouchControlsTest, ArrowPadsGiveUnitDiagonalsAndCancelOppositeKeys)
{
    MobileInputHelper::Set_ControlMode_Look(ControlMode::Arrows); // a pad hides outside its mode
    VirtualArrows& pad = makePad(JoySide::Right);
    // The keys' flags are set directly instead of through pointer events; the pad turns them into
    // its vector during the next step.
    pad.key_up->bDown = true;
    pad.key_right->bDown = true;
    engine::Engine::step(FRAME);
    // Up and right together make (1, 1), scaled to length 1: 1 / √2 is about 0.7071 on each axis,
    // so a diagonal is no faster than a straight direction.
    EXPECT_NEAR(pad.inputVector.x, 0.7071f, 1e-4f);
    EXPECT_NEAR(pad.inputVector.y, 0.7071f, 1e-4f);
    pad.key_up->bDown = false;
    // Right is still held from before, so left and right add up to zero.
    pad.key_left->bDown = true;
    engine::Engine::step(FRAME);
    EXPECT_EQ(pad.inputVector, engine::Vector2(0.0f, 0.0f));
    // Held fully right in look mode: 10 × 0.25 = 2.5 degrees a step.
    pad.key_left->bDown = false;
    engine::Engine::step(FRAME);
    // Comparing with the yaw just before the call makes the check independent of any turn from
    // earlier steps.
    const float before = yaw();
    MobileInputHelper::UpdateInput();
    EXPECT_NEAR(yaw() - before, 2.5f, 1e-3f);
}

// A joystick and a pad for the same side exist together, so each switch must both show one control
// and hide the other.
TEST_F(TouchControlsTest, TheWalkModeShowsOnlyItsOwnControlAndIsStored)
{
    VirtualJoystick& joy = makeJoystick(JoySide::Left, {200.0f, 200.0f});
    VirtualArrows& pad = makePad(JoySide::Left);
    MobileInputHelper::Set_ControlMode_Walk(ControlMode::Arrows);
    EXPECT_FALSE(joy.gameObject().activeSelf());
    EXPECT_TRUE(pad.gameObject().activeSelf());
    // The choice is read back through Settings, which shows that it was stored and not just
    // applied to the controls.
    EXPECT_EQ(Settings::Get_ControlMode_Walk(), ControlMode::Arrows);
    // Screen mode uses neither of the two controls, so both must be hidden.
    MobileInputHelper::Set_ControlMode_Walk(ControlMode::Screen);
    EXPECT_FALSE(joy.gameObject().activeSelf());
    EXPECT_FALSE(pad.gameObject().activeSelf());
    MobileInputHelper::Set_ControlMode_Walk(ControlMode::Joystick);
    // The joystick was inactive until now, so the switch must also reach hidden controls.
    EXPECT_TRUE(joy.gameObject().activeSelf());
}

TEST_F(TouchControlsTest, AButtonPassesItsHoldTimeOnlyAfterAPress)
{
    player->gameObject().addComponent<PlayerInventory>();
    auto* button = engine::GameObject::create("Attack")->addComponent<SmartButton>();
    button->setAction(ButtonAction::Attack);
    engine::LogCapture capture;
    auto e = pointer(1, {700.0f, 100.0f});
    // A release with no press before it: the button must not call the inventory at all.
    button->OnPointerUp(e);
    EXPECT_FALSE(capture.contains("onAttackKey"));
    button->OnPointerDown(e);
    // 75 steps of 0.02 s make 1.5 s. The sum is built from many float additions, hence the
    // tolerance in the check.
    for (int i = 0; i < 75; ++i) {
        engine::Engine::step(FRAME);
    }
    EXPECT_NEAR(button->timeDown, 1.5f, 1e-3f);
    button->OnPointerUp(e);
    // The inventory's log line is the evidence that the hold time arrived, written there with two
    // decimals.
    EXPECT_TRUE(capture.contains("PlayerInventory::onAttackKey: held 1.50 s"));
}

} // namespace
