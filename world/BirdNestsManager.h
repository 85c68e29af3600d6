// Bird nests (small storages) scattered over grass and static scenery when a new game starts;
// loaded nests return under the manager.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"

#include <vector>

namespace engine {
class GameObject;
}

class StorageInventory;

class BirdNestsManager : public engine::Component {
public:
    /// Evenness probes around a nest point, their distance from it and the height they may differ.
    static constexpr int EVEN_PROBES = 10;
    static constexpr float EVEN_RADIUS = 0.2f;    ///< [Units: m]
    static constexpr float EVEN_TOLERANCE = 0.2f; ///< [Units: m]

    static inline engine::Ref<BirdNestsManager> Singleton;

    /// Nest templates, each carrying a storage.
    std::vector<engine::Ref<engine::GameObject>> pfb_nest;
    float chanceOnTerrainGrass = 1.0f;
    float chanceOnTerrainSand = 0.01f;
    float chanceOnTerrainRock = 0.8f;
    float chanceOnTerrainGround = 0.8f;
    int countToAddOnGameStart = 100;
    /// Chance on static scenery that is not terrain; negative forbids it.
    float chanceToSpawnOnAnyNonTerrainStaticSurface = -1.0f;
    int stat_didntSpawnBecauseOfUnevenGround = 0;
    float minDot = 0.8f;

    void Awake() override { Singleton = engine::Ref<BirdNestsManager>(this); }
    void Start() override;

    void distributeRandomItem(int spawnCount);
    bool tryAddingItem(const engine::Ray& r);
    /// Makes the nest a child of the manager's object, keeping its world placement.
    static void registerLoadedNest(StorageInventory& si);
    void registerLoadedNestInternal(StorageInventory& si);
};
