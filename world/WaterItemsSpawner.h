// Items lying on the sea floor and the submerged shore around the player: two rings filled at a new
// game, then an upkeep that removes far, unseen items and brings new ones close by, out of view.
// Static state only; every item is a pick-up tagged WaterItemsSpawner under "waterItemsParent".
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "items/ItemType.h"

#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

class PickUpItem;

class WaterItemsSpawner {
public:
    /// Sea-floor items the upkeep keeps near the player.
    static constexpr int MAX_WATER_ITEMS = 10;
    static constexpr const char* PARENT_NAME = "waterItemsParent";
    /// The spawn table: one ItemType name and its number of entries per line, in table order.
    static constexpr std::string_view SPAWN_TABLE_RESOURCE = "items/SeaFloorItems";
    static constexpr float PI = 3.1415927f;
    /// Items per square metre of a new game's rings.
    static constexpr float NEW_GAME_DENSITY = 0.001f;
    static constexpr float NEW_GAME_INNER_R = 50.0f;  ///< [Units: m]
    static constexpr float NEW_GAME_OUTER_R = 100.0f; ///< [Units: m]
    static constexpr int NEW_GAME_ATTEMPTS = 50;
    /// Upkeep: items farther than this from the camera and out of its view go. [Units: m]
    static constexpr float DESPAWN_DIST = 22.0f;
    static constexpr int MAX_REMOVED_PER_PASS = 2;
    static constexpr float UPKEEP_MIN_R = 10.0f; ///< [Units: m]
    static constexpr float UPKEEP_MAX_R = 20.0f; ///< [Units: m]
    static constexpr int UPKEEP_ATTEMPTS = 2;
    static constexpr float INTERVAL_SHORT = 0.25f;  ///< [Units: s]
    static constexpr float INTERVAL_SPAWNED = 0.5f; ///< [Units: s]
    static constexpr float FIRST_INTERVAL = 1.0f;   ///< [Units: s]
    /// Crowding limits of a candidate point, measured in the XZ plane.
    static constexpr float CROWD_NEAR_R = 5.0f; ///< [Units: m]
    static constexpr int CROWD_NEAR_MAX = 2;
    static constexpr float CROWD_FAR_R = 25.0f; ///< [Units: m]
    static constexpr int CROWD_FAR_MAX = 4;
    /// The probe starts this far above the candidate and reaches this far. [Units: m]
    static constexpr float PROBE_UP = 2000.0f;
    static constexpr float PROBE_LENGTH = 5000.0f;
    static constexpr float MAX_ANGLE = 6.28f; ///< [Units: rad]

    static inline engine::Ref<engine::GameObject> waterItemsParent;
    /// Live sea-floor pick-ups; destroyed entries are dropped by the counts and the upkeep.
    static inline std::vector<engine::Ref<PickUpItem>> spawned;
    static inline engine::Ray wi_ray;
    static inline engine::RaycastHit wi_rh;
    /// Countdown to the next upkeep pass. [Units: s]
    static inline float interval = FIRST_INTERVAL;
    /// One entry is drawn uniformly per spawn; read from SPAWN_TABLE_RESOURCE on first need.
    static inline std::vector<ItemType> spawnItemTypes;

    /// Level entry of a new game: fills the rings [0, 50] and [50, 100] m around p.
    static void onNewGameStarted(const engine::Vector3& p);
    /// Each frame with the player's position: the upkeep pass when its interval has run out.
    static void updateWaterItemsSpawner(const engine::Vector3& p);
    /// A loaded pick-up tagged WaterItemsSpawner: listed, re-parented, its resting body removed later.
    static void addLoadedWaterItem(PickUpItem& pui);

    /// A water manager exists and no DisableWaterItems marker.
    static bool hasWaterItemsEnabled();
    /// Listed items whose XZ distance d from center has minR <= d <= maxR.
    static int countItemsWithingRing(const engine::Vector3& center, float minR, float maxR);
    static int countItemsWithinRadius(const engine::Vector3& center, float maxR);
    /// One item of a drawn type at p, falling onto the floor; false when the type has no item.
    static bool spawnNextItemAt(const engine::Vector3& p);
    /// Up to maxCnt items at random points of the ring, at most maxAttempts probes; the number spawned.
    static int spawnRingItems(const engine::Vector3& p, float minR, float maxR, int maxCnt, bool bDoCameraChecks,
                              int maxAttempts);
    /// Removes at most two items farther than spawnOutsideDist from the main camera and out of its
    /// view; nothing without a main camera. The number removed.
    static int despawnItems(float spawnOutsideDist);
    static float calcSubCircleArea(float minR, float maxR);
    static float calcCircleArea(float r);
    static void ensureThatWaterItemsParentExist();
    /// The spawn table read from content; empty (logged) when the resource is missing or malformed.
    static std::vector<ItemType> loadSpawnTable();
};

/// Scene marker: while one exists, the sea floor is neither filled nor kept up.
class DisableWaterItems : public engine::Component {
public:
    static inline engine::Ref<DisableWaterItems> Singleton;

    void Awake() override { Singleton = engine::Ref<DisableWaterItems>(this); }
    static bool hasDisabledWaterItems() { return Singleton != nullptr; }
};
