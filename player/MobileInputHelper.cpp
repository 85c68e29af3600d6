#include "player/MobileInputHelper.h"

#include "engine/core/Engine.h"
void MobileInputHelper::setAgainControlModes()
{
    sensWalk = Settings::Get_Sens_Walk();
    sensLook = Settings::Get_Sens_Look();
    controlModeWalk = Settings::Get_ControlMode_Walk();
    controlModeLook = Settings::Get_ControlMode_Look();
}

namespace {

// Touch controls as at start.
const engine::StaticReset staticReset{[] {
    MobileInputHelper::controlModeWalk = ControlMode::Screen;
    MobileInputHelper::controlModeLook = ControlMode::Screen;
    MobileInputHelper::sensWalk = 1.0f;
    MobileInputHelper::sensLook = 1.0f;
}};

} // namespace
