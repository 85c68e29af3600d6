#include "creatures/GameZone.h"

#include "engine/core/Time.h"

void GameZone::updateGameZones()
{
    countdown -= engine::Time::deltaTime();
    if (countdown > 0.0f) {
        return;
    }
    countdown = UPDATE_INTERVAL;
}
