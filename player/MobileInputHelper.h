// The touch input of the player: the walk and look control modes with their sensitivities, and the
// per-frame turn of the active controls into the player's yaw, pitch and walking input. Walking
// reads the left half of the screen or the left-hand joystick or pad, looking the right-hand ones.
#pragma once

#include "common/Settings.h"

class FirstPersonController;

class MobileInputHelper {
public:
    /// Joystick and pad input is scaled by this before the per-pixel sensitivities.
    static constexpr float CONTROL_TO_PIXELS = 10.0f;

    static inline ControlMode walk = ControlMode::Screen;
    static inline ControlMode look = ControlMode::Screen;
    static inline float baseMoveSensitivity = 0.1f;  ///< walking input per pixel of drag
    static inline float baseLookSensitivity = 0.25f; ///< degrees per pixel of drag
    static inline float userWalkSensScale = 1.0f;
    static inline float userLookSensScale = 1.0f;

    /// Re-applies the stored modes and sensitivities.
    static void Init() { setAgainControlModes(); }
    static void setAgainControlModes();
    /// walk = v, stored; the left joystick shows only for Joystick, the left pad only for Arrows.
    static void Set_ControlMode_Walk(ControlMode v);
    static void Set_ControlMode_Look(ControlMode v);
    static void Set_Sens_Walk(float f);
    static void Set_Sens_Look(float f);
    /// Turns the player and sets its walking input from the active controls. Each side reads its
    /// own control; a side whose control is missing gives no input.
    static void UpdateInput();
};
