/*
 * Turns the touch controls into walking and looking: the left side walks, the right side looks,
 * each in its own mode. The mode setters save the choice and switch the side's widgets.
 * UpdateInput then reads the control the mode names, scales its vector and passes it to the
 * first-person controller.
 */
#include "player/MobileInputHelper.h"

#include "engine/core/Engine.h"
#include "engine/math/Vector2.h"
#include "player/FirstPersonController.h"
#include "player/ScreenDragListener.h"
#include "player/VirtualArrows.h"
#include "player/VirtualJoystick.h"

#include <optional>

namespace {

/// The input of one side in its mode, in drag pixels; none when that side's control is missing.
std::optional<engine::Vector2> sideInput(ControlMode mode, JoySide side)
{
    switch (mode) {
    case ControlMode::Screen: {
        const ScreenDragListener* drag = ScreenDragListener::singleton.get();
        if (drag == nullptr) {
            return std::nullopt;
        }
        return side == JoySide::Left ? drag->outWalk : drag->outLook;
    }
    case ControlMode::Joystick: {
        const VirtualJoystick* joy =
            (side == JoySide::Left ? VirtualJoystick::singletonLeft : VirtualJoystick::singletonRight).get();
        if (joy == nullptr) {
            return std::nullopt;
        }
        // Joystick and arrow vectors are brought to drag pixels, so one set of sensitivities
        // serves all three modes.
        return joy->inputVector * MobileInputHelper::CONTROL_TO_PIXELS;
    }
    case ControlMode::Arrows: {
        const VirtualArrows* pad =
            (side == JoySide::Left ? VirtualArrows::singletonLeft : VirtualArrows::singletonRight).get();
        if (pad == nullptr) {
            return std::nullopt;
        }
        return pad->inputVector * MobileInputHelper::CONTROL_TO_PIXELS;
    }
    }
    return std::nullopt;
}

void showSide(JoySide side, ControlMode mode)
{
    // Both widgets of the side are told, so the one left behind is switched off; Screen mode
    // switches off both.
    const bool bLeft = side == JoySide::Left;
    if (VirtualJoystick* joy = (bLeft ? VirtualJoystick::singletonLeft : VirtualJoystick::singletonRight).get()) {
        joy->setState(mode == ControlMode::Joystick);
    }
    if (VirtualArrows* pad = (bLeft ? VirtualArrows::singletonLeft : VirtualArrows::singletonRight).get()) {
        pad->setState(mode == ControlMode::Arrows);
    }
}

} // namespace

// Modes go through their setters because the widgets must follow; the sensitivities have none and
// are assigned directly.
void MobileInputHelper::setAgainControlModes()
{
    userWalkSensScale = Settings::Get_Sens_Walk();
    userLookSensScale = Settings::Get_Sens_Look();
    Set_ControlMode_Walk(Settings::Get_ControlMode_Walk());
    Set_ControlMode_Look(Settings::Get_ControlMode_Look());
}

void MobileInputHelper::Set_ControlMode_Walk(ControlMode v)
{
    walk = v;
    Settings::Set_ControlMode_Walk(v);
    showSide(JoySide::Left, v);
}

void MobileInputHelper::Set_ControlMode_Look(ControlMode v)
{
    look = v;
    Settings::Set_ControlMode_Look(v);
    showSide(JoySide::Right, v);
}

void MobileInputHelper::Set_Sens_Walk(float f)
{
    userWalkSensScale = f;
    Settings::Set_Sens_Walk(f);
}

void MobileInputHelper::Set_Sens_Look(float f)
{
    userLookSensScale = f;
    Settings::Set_Sens_Look(f);
}

void MobileInputHelper::UpdateInput()
{
    FirstPersonController* player = FirstPersonController::instance.get();
    if (player == nullptr) {
        return;
    }
    // Without a control nothing is added and the view stays as it is.
    if (const std::optional<engine::Vector2> l = sideInput(look, JoySide::Right)) {
        const float scale = baseLookSensitivity * userLookSensScale * FirstPersonController::zoomRotSensScale;
        player->addSideRotation(l->x * scale);
        // Negated: a positive y lowers the pitch value.
        player->addPitchRotation(-(l->y * scale));
    }
    // A control at rest still passes zero and so ends the last movement; a missing one leaves the
    // movement input untouched.
    if (const std::optional<engine::Vector2> w = sideInput(walk, JoySide::Left)) {
        // With the start values, a drag of 10 pixels gives 10 * 0.1 * 1 = 1.
        const float scale = baseMoveSensitivity * userWalkSensScale;
        player->setMovementInput(w->x * scale, w->y * scale);
    }
}

namespace {

// Touch controls as at start.
const engine::StaticReset staticReset{[] {
    MobileInputHelper::walk = ControlMode::Screen;
    MobileInputHelper::look = ControlMode::Screen;
    MobileInputHelper::baseMoveSensitivity = 0.1f;
    MobileInputHelper::baseLookSensitivity = 0.25f;
    MobileInputHelper::userWalkSensScale = 1.0f;
    MobileInputHelper::userLookSensScale = 1.0f;
}};

} // namespace
