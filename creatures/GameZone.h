// A spawning zone of animals. No zones exist yet, so the per-frame update only keeps its clock and
// no zone holds any point.
#pragma once

#include "common/CachedPrefabCode.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

class AIObject;

class GameZone : public engine::Component {
public:
    static constexpr float UPDATE_INTERVAL = 1.0f; // spawn checks run once per this much game time [Units: s]

    /// Where creatures that leave the fight for water walk back to.
    engine::Vector3 zoneCenter;

    /// Called once per frame by the game starter.
    static void updateGameZones();
    /// The spawn clock starts over (Engine::reset does this).
    static void resetClock() { countdown = UPDATE_INTERVAL; }

    /// The zone holding p that spawns that kind; none while no zones exist.
    static GameZone* findPointZoneWithAnimalType(const engine::Vector3& p, CachedPrefabCode renderModel);
    /// Any zone holding p; none while no zones exist.
    static GameZone* findPointZone(const engine::Vector3& p);
    /// Adopts a creature found inside the zone.
    void autoAddAnimal(AIObject* ai);

private:
    static inline float countdown = UPDATE_INTERVAL;
};
