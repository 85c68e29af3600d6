// Fills the look-at hint's hooks with the world objects: pick-ups, trees, standing torches, rocks,
// pots and planting areas, campfires and distillers, the tree clearance of planting and the built
// distillers of the mug hints.
#include "engine/core/GameObject.h"
#include "player/LookAtHintHooks.h"
#include "world/CampFire.h"
#include "world/CommonPrefabs.h"
#include "world/Constructable.h"
#include "world/PickUpItem.h"
#include "world/Pot.h"
#include "world/Rock.h"
#include "world/StandingTorch.h"
#include "world/Tree.h"

namespace {

// The lookups are independent of each other and use only the components on go itself, so one
// object can set several flags at once. Facts of a component that is absent keep the defaults of
// WorldHintFacts.
WorldHintFacts factsOf(engine::GameObject& go)
{
    WorldHintFacts f;
    if (const PickUpItem* pickup = go.getComponent<PickUpItem>()) {
        f.bPickup = true;
        f.bPickupEnabled = pickup->isEnabled();
        // Every state other than Default counts as growing here.
        f.bPickupGrowing = pickup->itemState != ItemState::Default;
        f.pickupName = pickup->getName();
        f.pickupCount = pickup->itemValue;
    }
    if (const Tree* tree = go.getComponent<Tree>()) {
        f.bTree = true;
        f.bTreeGrowing = tree->isGrowing();
    }
    f.bStandingTorch = go.getComponent<StandingTorch>() != nullptr;
    f.bRock = go.getComponent<Rock>() != nullptr;
    f.bPot = go.getComponent<Pot>() != nullptr;
    f.bPlantableArea = go.getComponent<PlantableArea>() != nullptr;
    return f;
}

// The fire is looked up through the parents, so a hit on a part below the campfire still finds it.
// The fire field then names the object that carries the CampFire, which may not be go. Without a
// fire the facts keep their defaults.
CampFireHintFacts campFireOf(engine::GameObject& go)
{
    CampFireHintFacts f;
    if (const CampFire* fire = go.getComponentInParent<CampFire>()) {
        f.fire = &fire->gameObject();
        f.bDistiller = fire->isDistiller();
        f.bBusyCooking = fire->isBusyCooking();
        f.bFreeSlot = fire->hasFreeSlot();
    }
    return f;
}

// The constant exists for its initialiser, which fills the hooks during static initialisation, so
// no function has to be called for it.
const bool bHooked = [] {
    LookAtHintHooks::factsOf = &factsOf;
    LookAtHintHooks::campFireOf = &campFireOf;
    LookAtHintHooks::potCanPlayerPlantHere = [](engine::GameObject& go, ItemType seed) {
        // An object without a Pot answers false for every seed.
        const Pot* pot = go.getComponent<Pot>();
        return pot != nullptr && pot->canPlayerPlantHere(seed);
    };
    LookAtHintHooks::isAnyTreeWithinRangeXZ = &Tree::isAnyTreeWithinRangeXZ;
    LookAtHintHooks::isThereConstructableOfType = &Constructable::isThereConstructableOfType;
    return true;
}();

} // namespace
