// The player's touch input settings: control modes and sensitivities, re-read from the stored
// preferences at level start.
#pragma once

#include "common/Settings.h"

class MobileInputHelper {
public:
    static inline ControlMode controlModeWalk = ControlMode::Screen;
    static inline ControlMode controlModeLook = ControlMode::Screen;
    static inline float sensWalk = 1.0f;
    static inline float sensLook = 1.0f;

    /// Re-applies the stored modes and sensitivities.
    static void Init() { setAgainControlModes(); }
    static void setAgainControlModes();
};
