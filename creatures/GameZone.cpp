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

GameZone* GameZone::findPointZoneWithAnimalType(const engine::Vector3& p, CachedPrefabCode renderModel)
{
    (void)p;
    (void)renderModel;
    return nullptr;
}

GameZone* GameZone::findPointZone(const engine::Vector3& p)
{
    (void)p;
    return nullptr;
}

void GameZone::autoAddAnimal(AIObject* ai)
{
    (void)ai;
}
