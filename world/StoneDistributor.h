// Scatterers over the terrain: stones and shells laid out when a new game starts, and the splat
// test that stones, mushrooms, nests and hand-scattered items share.
#pragma once

#include "common/Hook.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "world/DistributorType.h"

#include <vector>

namespace engine {
class GameObject;
class Terrain;
struct RaycastHit;
struct Vector3;
} // namespace engine

class PickUpItem;

/// The chances of a point on each of the four splat layers (grass 0, sand 1, ground 2, rock 3).
struct SplatChances {
    float grass = 1.0f;
    float sand = 1.0f;
    float ground = 1.0f;
    float rock = 1.0f;

    /// Draws r in [0, 1]; false when r exceeds the chance of the main layer under p. Layers past
    /// the fourth pass (r is drawn all the same).
    bool passes(const engine::Vector3& p, const engine::Terrain& terrain) const;
};

/// Shared by the scatterers of this file's kind.
struct ScatterProbe {
    /// Probes hit collision layer 0 only.
    static constexpr int MASK = 1;
    static constexpr float LENGTH = 10000.0f; ///< [Units: m]
    /// Rays tried per object before it is skipped.
    static constexpr int ATTEMPTS_PER_OBJECT = 100;
    /// The terrain of a probe's hit object; null when it has none.
    static const engine::Terrain* terrainOf(const engine::RaycastHit& hit);
    /// A copy of a template drawn from pfbs, active; null when none is usable.
    static engine::GameObject* copyRandom(const std::vector<engine::Ref<engine::GameObject>>& pfbs);
};

class StoneDistributor : public engine::Component {
public:
    /// Least dot of the hit normal with up (steeper than 60 degrees is refused).
    static constexpr float MIN_DOT = 0.5f;

    /// A saved game is being read (filled by the game flow); unfilled, never.
    static inline Hook<bool()> isReadingGame{"StoneDistributor::isReadingGame"};
    static bool isReadingGameSafe() { return isReadingGame && isReadingGame(); }

    /// Live distributors in waking order.
    static inline std::vector<StoneDistributor*> distributors;

    DistributorType distributorType = DistributorType::StonesDistributor;
    /// Templates, each expected to carry a pick-up.
    std::vector<engine::Ref<engine::GameObject>> pfbsToDistribute;
    float chanceOnGrass = 0.5f;
    float chanceOnSand = 0.7f;
    float chanceOnRock = 0.9f;
    float chanceOnGround = 0.9f;
    int countToAddOnGameStart = 300;
    float minH = -1000.0f;       ///< [Units: m]
    float maxH = 1000.0f;        ///< [Units: m]
    float extraRotationY = 0.0f; ///< [Units: degrees]
    float extraRotationX = 0.0f; ///< [Units: degrees]
    // Editor buttons; nothing reads them.
    bool RemoveAllChildrenRigidBodies = false;
    bool bAdd1000 = false;
    bool bAdd100 = false;
    bool bAdd500 = false;
    bool bAdd50 = false;
    bool bAdd200 = false;
    bool bClearGenerated = false;

    void Awake() override { distributors.push_back(this); }
    void Start() override;
    void OnDestroy() override { std::erase(distributors, this); }

    /// Scatters spawnCount objects over the whole terrain, 100 rays each at most.
    void distributeRandomItem(int spawnCount);
    bool tryAddingItem(const engine::Ray& r);
    /// A loaded stone or shell goes under each listed distributor of that type in turn.
    static void addLoadedItem(PickUpItem& pui, DistributorType type);
    void addLoadedItem(PickUpItem& pui);

    // Editor actions.
    void Add50() { distributeRandomItem(50); }
    void Add100() { distributeRandomItem(100); }
    void Add200() { distributeRandomItem(200); }
    void Add500() { distributeRandomItem(500); }
    void Add1000() { distributeRandomItem(1000); }
    void ClearGenerated();
    void fRemoveAllChildrenRigidBodies();

private:
    SplatChances chances() const { return {chanceOnGrass, chanceOnSand, chanceOnGround, chanceOnRock}; }
};
