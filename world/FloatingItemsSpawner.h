// Storages drifting on the sea: crates, barrels, boxes, a pipe and planks appear 500 m up-stream of
// the player at random intervals and drift with the current (SmartFloatingItem). Static state only.
#pragma once

#include "common/CachedPrefabCode.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

#include <array>
#include <vector>

namespace engine {
class GameObject;
}

class SmartFloatingItem;
class StorageInventory;

class FloatingItemsSpawner {
public:
    static constexpr const char* PARENT_NAME = "floatingItemsParent";
    /// Drawn interval between spawn attempts. [Units: s]
    static constexpr float MIN_INTERVAL = 0.1f;
    static constexpr float MAX_INTERVAL = 120.0f;
    /// Half width of the band across the current where storages appear. [Units: m]
    static constexpr float SPAWN_HALF_WIDTH = 300.0f;
    static constexpr int SPAWN_ATTEMPTS = 5;
    static constexpr float PROBE_HEIGHT = 5000.0f;  ///< [Units: m]
    static constexpr float PROBE_LENGTH = 10000.0f; ///< [Units: m]
    /// A new game runs the floating update this often with this time step. [Units: s]
    static constexpr int NEW_GAME_UPDATES = 5;
    static constexpr float NEW_GAME_DT = 10.0f;
    static constexpr std::array<CachedPrefabCode, 8> codes = {CachedPrefabCode::Plank,
                                                              CachedPrefabCode::CrateSmall,
                                                              CachedPrefabCode::RustyBarrelBlue,
                                                              CachedPrefabCode::RustyBarrelHeavyWorn,
                                                              CachedPrefabCode::StorageCardboard,
                                                              CachedPrefabCode::CardboardBox,
                                                              CachedPrefabCode::CrateBigFlat,
                                                              CachedPrefabCode::Pipe};

    /// Spawning goes on while at most this many are listed, so one more can appear.
    static inline int maxFloatingItems = 10;
    /// Up-stream distance of the spawn band from the player. [Units: m]
    static inline float spawnDist = 500.0f;
    /// Countdown to the next spawn attempt; kept from game to game. [Units: s]
    static inline float interval = 0.0f;
    static inline engine::Ref<engine::GameObject> floatingItemsParent;
    /// The drifting storages (stopped ones included until they are destroyed or picked up).
    static inline std::vector<engine::Ref<SmartFloatingItem>> spawned;
    /// The sea current; nothing changes it.
    static inline engine::Vector3 waterDirection{0.0f, 0.0f, 1.0f};
    /// waterDirection x up, from the first spawn attempt on.
    static inline engine::Vector3 perp;
    /// The water level at the last spawn attempt. [Units: m]
    static inline float waterY = 0.0f;
    static inline engine::RaycastHit rh;
    static inline engine::Ray r;

    /// Level entry of a new game: five floating updates of 10 s with p, then a log of the count.
    static void onNewGameStarted(const engine::Vector3& p);
    /// Each frame with the player's position and the movement step's time: drift, cull, spawn.
    static void updateFloatingItemsSpawner(const engine::Vector3& camPos, float dt);
    /// One storage of a drawn code on the water surface above p.
    static void spawnNextFloatingItemAt(const engine::Vector3& p);
    static void onItemDestroyed(const SmartFloatingItem& sfi);
    static void makeSureThatParentExists();
    static bool isFloatingItemsSystemEnabled();
    /// A loaded storage with a floating record goes under "floatingItemsParent" and drifts on.
    static void registerLoadedFloatingStorage(StorageInventory& si);
};

/// Scene marker: while one exists, floating storages neither spawn nor move.
class DisableFloatingItems : public engine::Component {
public:
    static inline engine::Ref<DisableFloatingItems> Singleton;

    void Awake() override { Singleton = engine::Ref<DisableFloatingItems>(this); }
    static bool hasDisabledFloatingItems() { return Singleton != nullptr; }
};
