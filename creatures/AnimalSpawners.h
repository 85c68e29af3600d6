// Spawners placed in a map scene: one that copies a template every few seconds up to a limit, one
// that keeps one creature alive and replaces it after it dies, and a zone that fills a circle with
// monsters once. The set-up components on a spawner are passed on to what it creates.
#pragma once

#include "common/CachedPrefabCode.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
} // namespace engine

class AITargetBase;
class AnimalBase;

class AnimalSpawnerBase : public engine::Component {
public:
    /// Adds a copy of each set-up component of this object to instance, with its one passed field.
    void passParametricsTo(engine::GameObject& instance) const;
};

class AnimalSpawner_ConstantDelay : public AnimalSpawnerBase {
public:
    engine::Ref<engine::GameObject> prefab;
    float delayBetweenSpawns = 30.0f; // [Units: s]
    /// Negative: no limit.
    std::int32_t maxSpawns = -1;
    float maxVariationAlongForward = 0.0f; // [Units: m]
    float maxVariationAlongRight = 0.0f;   // [Units: m]
    std::int32_t spawned = 0;
    float delNow = 0.0f; // [Units: s]
    bool SpawnNowIgnoringLimits = false;

    void Update() override;
    void spawnAnimal(bool bIgnoreLimits);
    void fSpawnNowIgnoringLimits() { spawnAnimal(true); }
};

class AnimalSpawner_RespawnOnDead : public AnimalSpawnerBase {
public:
    std::vector<engine::Ref<engine::GameObject>> prefabs;
    /// Codes of the template cache, used when prefabs is empty.
    std::vector<CachedPrefabCode> alternativePrefabs;
    float spawnPosAlongXVariation = 0.0f; // [Units: m]
    float spawnPosAlongZVariation = 0.0f; // [Units: m]
    float extraDelay_Variation = 0.0f;    // [Units: s]
    float extraDelay_Base = 2.0f;         // [Units: s]
    engine::Ref<AITargetBase> instance;
    float timeUntilSpawn = 0.0f; // [Units: s]

    void Awake() override { setupExtraDelay(); }
    void Update() override;
    void respawnInstance();
    void respawnWithDelay() { setupExtraDelay(); }
    void setupExtraDelay();
};

class MonstersSpawnZone : public engine::Component {
public:
    static constexpr float DROP_HEIGHT = 10.0f; // copies start this far above the zone [Units: m]
    float radius = 0.0f;                        // [Units: m]
    std::vector<engine::Ref<AnimalBase>> animals;
    std::int32_t maxSpawn = 0;
    std::vector<engine::Ref<AnimalBase>> spawned;

    void Start() override;
    bool spawnNext();
};
