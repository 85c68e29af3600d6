// Fills the player's attack hooks with the world objects a melee swing can hit.
#include "creatures/AIObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "items/HarvestRatios.h"
#include "items/StorageInventory.h"
#include "player/FirstPersonController.h"
#include "player/PlayerHooks.h"
#include "player/PlayerInventory.h"
#include "world/Buildable.h"
#include "world/CampFire.h"
#include "world/Constructable.h"
#include "world/ConstructableStandingTorch.h"
#include "world/DestroyableBase.h"
#include "world/FurnitureObject.h"
#include "world/Pot.h"
#include "world/Rock.h"
#include "world/ScrapHarvestingSource.h"
#include "world/Tree.h"

namespace {

/// Building pieces stand on the "Buildable" layer.
constexpr int BUILDABLE_LAYER = 18;

// The first kind that applies takes the hit; the order matters when an object is several kinds.
bool attackWorldObject(const engine::RaycastHit& h, engine::GameObject& go, ItemType t)
{
    // Constructables.
    if (auto* constructable = go.getComponent<Constructable>()) {
        // The kinds with a hit reaction of their own; others are still hit.
        if (dynamic_cast<ConstructableStandingTorch*>(constructable) == nullptr &&
            dynamic_cast<CampFire*>(constructable) == nullptr && dynamic_cast<Pot*>(constructable) == nullptr) {
            engine::Log::error("Unhandledd constructable hit?");
        }
        engine::Log::info("doAttack: hit Constructable " + go.name());
        // The hit goes on as a pointer to the caller's object, so it is good only for the length
        // of this call.
        constructable->onAttack(PlayerInventory::singleton.get(), &h, t);
        return true;
    }
    // Destroyables.
    if (auto* destroyable = go.getComponent<DestroyableBase>()) {
        // The damage is looked up from the item type alone; where the object was struck plays no
        // part.
        const int damage = HarvestRatios::getDamage(t);
        engine::Log::info("doAttack: hit DestroyableBase " + go.name());
        const FirstPersonController* fpc = FirstPersonController::instance.get();
        // Without a controller the blow still lands, but with no attacker to put it down to.
        destroyable->applyDamage(fpc != nullptr ? fpc->myAIObject.get() : nullptr, t, damage);
        return true;
    }

    // Furniture.
    if (auto* furniture = go.getComponentInParent<FurnitureObject>()) {
        // The search goes up the hierarchy, so a hit on a child part counts for the furniture it
        // belongs to. The constructable and destroyable checks above look at the struck object
        // alone.
        engine::Log::info("doAttack: hit FurnitureObject " + go.name());
        furniture->onAttack(PlayerInventory::singleton.get(), h, t);
        return true;
    }

    // Storages take hits but nothing happens to them.
    if (auto* storage = go.getComponentInParent<StorageInventory>()) {
        engine::Log::info("doAttack: hit StorageInventory " + go.name());
        storage->onAttack();
        return true;
    }
    // Building pieces.
    if (go.layer() == BUILDABLE_LAYER) {
        engine::Log::info("doAttack: hit buildable " + go.name());
        // The layer alone settles that the swing is used up. An object on it with no Buildable
        // above takes no damage and makes no sound, yet the function still returns true and the
        // later kinds are not tried.
        if (auto* piece = go.getComponentInParent<Buildable>()) {
            PlayerInventory* hub = PlayerInventory::singleton.get();
            // The attacker given here is the inventory's game object, not the AIObject that
            // destroyables get; it is null when there is no inventory.
            piece->applyDamage(DamageType::Melee, HarvestRatios::getDamage(t),
                               hub != nullptr ? &hub->gameObject() : nullptr, t);
            if (piece->isMadeFromStones()) {
                FirstPersonController::playSound2DHitRockSafe();
            } else {
                FirstPersonController::playSound2DHitWoodSafe();
            }
        }
        return true;
    }

    // Scrap, rocks and trees.
    PlayerInventory* pi = PlayerInventory::singleton.get();
    if (auto* scrap = go.getComponent<ScrapHarvestingSource>()) {
        scrap->onAttack(pi, h, t);
        return true;
    }
    // The tag picks the branch and the component takes the hit. A tagged object without a Rock
    // component still ends the swing here, silently, and is not tested as a tree.
    if (go.compareTag(Rock::ROCK_TAG)) {
        if (auto* rock = go.getComponent<Rock>()) {
            rock->onAttack(pi, h, t);
            FirstPersonController::playSound2DHitRockSafe();
        }
        return true;
    }
    if (go.compareTag("Tree")) {
        if (auto* tree = go.getComponent<Tree>()) {
            tree->onAttack(pi, h, t);
            // The tree takes the hit first, then the controller hears of it. That call resets the
            // autopilot's stuck timer, so without it a long chop would be given up as if no blow
            // had landed.
            if (FirstPersonController* fpc = FirstPersonController::instance.get()) {
                fpc->onPlayerHitTree(&go); // tells the autopilot's chopping state
            }
            FirstPersonController::playSound2DHitWoodSafe();
        }
        return true;
    }

    // Tells the caller that no kind above claimed the object.
    return false;
}

const bool bHooked = [] {
    PlayerHooks::onAttackWorldObject = &attackWorldObject;
    // Goes by component and ignores tags, unlike the attack above. An object with a Tree component
    // but no "Tree" tag is true here, while a swing at it falls through to false unless an earlier
    // check claims it.
    PlayerHooks::isRockOrTree = [](const engine::GameObject& go) {
        return go.getComponent<Tree>() != nullptr || go.getComponent<Rock>() != nullptr;
    };
    return true;
}();

} // namespace
