// A spawning zone of animals: an outline on the ground plane (the Polyline of the same object) that
// keeps animals of given kinds in the area. While the player is near, it spawns one at a time at a
// random spot inside the outline the main camera cannot see; it adopts the animals that start inside
// it, and it is where saved animals find their templates by code.
#pragma once

#include "common/CachedPrefabCode.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
} // namespace engine

class AIObject;
class AnimalBase;
class Polyline;

/// One kind of spawn of a zone: its templates and how many it may ever make or adopt.
class GameZoneSpawnDef {
public:
    std::vector<engine::Ref<AnimalBase>> pfbAnimals;
    std::int32_t maxAlive = 0;
    /// Spawned or adopted since the zone woke; never shrinks, so dead ones still count.
    std::vector<engine::Ref<AnimalBase>> instances;

    /// A uniformly drawn template; null when there is none.
    AnimalBase* getRandomPrefab() const;
    bool hasAnimalPrefabOfType(CachedPrefabCode an_renderModel) const;
    bool hasAnimalPrefabOfType(const AnimalBase& an) const;
};

class GameZone : public engine::Component {
public:
    static constexpr float UPDATE_INTERVAL = 1.0f;     // spawn checks run once per this much game time [Units: s]
    static constexpr float NEAR_RADIUS_MULT = 1.5f;    // the player must be nearer than this many radii
    static constexpr int SPAWN_TRIES = 10;             // random points per attempt
    static constexpr float SPAWN_RAY_TOP = 1000.0f;    // [Units: m]
    static constexpr float SPAWN_RAY_LENGTH = 5000.0f; // [Units: m]
    static constexpr int SPAWN_RAY_MASK = 1;           // the default layer
    static constexpr float BOUNDS_HEIGHT = 10000.0f;   // the bounds filter in X and Z only [Units: m]

    engine::Ref<Polyline> zone;
    /// Where creatures that leave the fight for water walk back to.
    engine::Vector3 zoneCenter;
    /// The largest XZ distance from the centre to an outline point. [Units: m]
    float zoneEstRadius = 0.0f;
    engine::Bounds worldBounds;
    /// Every awake zone, in waking order.
    static inline std::vector<GameZone*> zones;
    /// Priority order of spawning and adoption.
    std::vector<std::shared_ptr<GameZoneSpawnDef>> spawns;

    void Awake() override;
    void OnDestroy() override;

    /// Called once per frame by the game starter, paused or not.
    static void updateGameZones();
    /// The zone list empties and the spawn clock starts over (Engine::reset does this).
    static void resetStatics();

    void spawnNextAnimalIfPossible();
    GameZoneSpawnDef* findSpawnNeedingSpawn() const;
    bool containsPointWorldXZ(const engine::Vector3& p) const;
    /// The first zone holding p that spawns that kind.
    static GameZone* findPointZoneWithAnimalType(const engine::Vector3& p, CachedPrefabCode renderModel);
    /// The first zone holding p.
    static GameZone* findPointZone(const engine::Vector3& p);
    bool hasAnimalType(CachedPrefabCode type) const;
    /// Counts the creature's body in the first definition of its kind, once.
    bool autoAddAnimal(AIObject* ai);
    bool autoAddAnimal(AnimalBase* an);
    engine::GameObject* findPrefabForRenderModel(CachedPrefabCode e_renderModel) const;
    /// The template of that code in the first zone that has one.
    static engine::GameObject* findPrefabInAllZones(CachedPrefabCode e_renderModel);

private:
    static inline float timeUntilNextUpdate = 0.0f;
    bool holds(const engine::Vector3& p) const;
};
