// The humanoid brain answers the melee fighter's question of who is a humanoid: any target that is
// this brain or one of its subclasses.
#include "creatures/SurThirdPersonAI_Base.h"

#include "creatures/AI_TeamFightMelee.h"

namespace {

const bool bHooked = [] {
    AI_TeamFightMelee::isHumanoid = [](const AITargetBase* t) {
        return dynamic_cast<const SurThirdPersonAI_Base*>(t) != nullptr;
    };
    return true;
}();

} // namespace
