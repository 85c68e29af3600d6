// What a target needs of the player controller that carries it. The controller lives above the
// creatures, so it implements this interface and the player's own target calls it.
#pragma once

#include "creatures/DamageType.h"

class AITargetBase;

class AIPlayerController {
public:
    virtual ~AIPlayerController() = default;

    /// Adds `sec` to the sickness bar. [Units: s]
    virtual void poisonPlayer(float sec) = 0;
    /// Told after each damage to the player's own target.
    virtual void onDamageTaken(DamageType dmgType, float healthNow, float damageTaken, AITargetBase* inflictor) = 0;
    /// Told once when the player's own target dies.
    virtual void onPlayerDeath(DamageType dmgType, AITargetBase* inflictor) = 0;

protected:
    AIPlayerController() = default;
    AIPlayerController(const AIPlayerController&) = default;
    AIPlayerController& operator=(const AIPlayerController&) = default;
};
