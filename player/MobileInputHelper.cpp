#include "player/MobileInputHelper.h"

void MobileInputHelper::setAgainControlModes()
{
    sensWalk = Settings::Get_Sens_Walk();
    sensLook = Settings::Get_Sens_Look();
    controlModeWalk = Settings::Get_ControlMode_Walk();
    controlModeLook = Settings::Get_ControlMode_Look();
}
