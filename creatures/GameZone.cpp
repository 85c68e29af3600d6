#include "creatures/GameZone.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

void GameZone::updateGameZones()
{
    countdown -= engine::Time::deltaTime();
    if (countdown > 0.0f) {
        return;
    }
    countdown = UPDATE_INTERVAL;
}

namespace {

// The spawn clock starts over.
const engine::StaticReset staticReset{&GameZone::resetClock};

} // namespace
