// What the look-at hint needs to know of the world objects above the player: pick-ups, trees,
// torches, rocks, pots and planting areas on a looked-at object, the campfire it belongs to, the
// planting checks, and (for the mug hints) whether a distiller was built. The world fills these while the program starts; unfilled, the hint sees no
// world object of these kinds.
#pragma once

#include "common/Hook.h"
#include "engine/math/Vector3.h"
#include "items/ItemType.h"

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
}

/// The world kinds found on one object itself (not its parents), with what the texts need.
struct WorldHintFacts {
    bool bPickup = false;        ///< a pick-up component, enabled or not
    bool bPickupEnabled = false; ///< that pick-up is enabled
    bool bPickupGrowing = false; ///< its item state is not the default
    std::string pickupName;      ///< its item's name
    std::int32_t pickupCount = 0;
    bool bTree = false;
    bool bTreeGrowing = false;
    bool bStandingTorch = false;
    bool bRock = false;
    bool bPot = false;
    bool bPlantableArea = false;
};

/// The campfire or water distiller an object belongs to.
struct CampFireHintFacts {
    engine::GameObject* fire = nullptr; ///< the campfire's object; null when there is none
    bool bDistiller = false;
    bool bBusyCooking = false;
    bool bFreeSlot = false;
};

struct LookAtHintHooks {
    /// The world kinds on the object.
    static inline Hook<WorldHintFacts(engine::GameObject& go)> factsOf{"LookAtHintHooks::factsOf"};
    /// The campfire on the object or an ancestor.
    static inline Hook<CampFireHintFacts(engine::GameObject& go)> campFireOf{"LookAtHintHooks::campFireOf"};
    /// The pot on the object takes a plant of that kind now.
    static inline Hook<bool(engine::GameObject& pot, ItemType seed)> potCanPlayerPlantHere{
        "LookAtHintHooks::potCanPlayerPlantHere"};
    /// Some tree stands within range of the point in the horizontal plane. [Units: range m]
    static inline Hook<bool(const engine::Vector3& p, float range)> isAnyTreeWithinRangeXZ{
        "LookAtHintHooks::isAnyTreeWithinRangeXZ"};

    /// Some built piece of that kind exists.
    static inline Hook<bool(ItemType t)> isThereConstructableOfType{"LookAtHintHooks::isThereConstructableOfType"};

    static WorldHintFacts factsOfSafe(engine::GameObject& go)
    {
        return factsOf != nullptr ? factsOf(go) : WorldHintFacts{};
    }
    static CampFireHintFacts campFireOfSafe(engine::GameObject& go)
    {
        return campFireOf != nullptr ? campFireOf(go) : CampFireHintFacts{};
    }
    static bool potCanPlayerPlantHereSafe(engine::GameObject& pot, ItemType seed)
    {
        return potCanPlayerPlantHere != nullptr && potCanPlayerPlantHere(pot, seed);
    }
    static bool isThereConstructableOfTypeSafe(ItemType t)
    {
        return isThereConstructableOfType != nullptr && isThereConstructableOfType(t);
    }
    static bool isAnyTreeWithinRangeXZSafe(const engine::Vector3& p, float range)
    {
        return isAnyTreeWithinRangeXZ != nullptr && isAnyTreeWithinRangeXZ(p, range);
    }
};
