// Fills the creatures' hooks that the world objects and the player answer: saved animals re-created
// from the template cache, the player's position and whether it is in water, a dead fish turned into a pick-up,
// and the building pieces and graph search the hybrid navigation agent walks on.
#include "creatures/CreatureHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "items/ItemsDBAccessor.h"
#include "player/FirstPersonController.h"
#include "world/BuildSystem.h"
#include "world/Buildable.h"
#include "world/PickUpItem.h"
#include "world/UniversalPrefabCache.h"

namespace {

constexpr int FISH_PICKUP_VALUE = 1;

const bool bHooked = [] {
    CreatureHooks::instantiatePrefabForAnimal = &UniversalPrefabCache::instantiatePrefabForAnimalSAFE;
    CreatureHooks::findGOForModel = [](CachedPrefabCode code) -> engine::GameObject* {
        const UniversalPrefabCache* cache = UniversalPrefabCache::Singleton.get();
        return cache != nullptr ? cache->findGOForModel(code) : nullptr;
    };
    CreatureHooks::getPlayerPosition = []() -> std::optional<engine::Vector3> {
        const FirstPersonController* fpc = FirstPersonController::instance.get();
        return fpc != nullptr ? std::optional(fpc->transform().position()) : std::nullopt;
    };
    CreatureHooks::isPlayerInWater = [] {
        const FirstPersonController* fpc = FirstPersonController::instance.get();
        return fpc != nullptr && fpc->bLastInWater;
    };
    CreatureHooks::makeFishPickUp = [](engine::GameObject& go) -> engine::Component* {
        ItemPtr fish = ItemsDBAccessor::getFirstItemOfType(ItemType::Fish);
        if (fish == nullptr) {
            return nullptr;
        }
        auto* pui = go.addComponent<PickUpItem>();
        pui->setPickedItem(fish, FISH_PICKUP_VALUE);
        return pui;
    };
    CreatureHooks::getBuildableOf = [](engine::GameObject& go) -> engine::Component* {
        return go.getComponent<Buildable>();
    };
    CreatureHooks::getBuildableNavPoint = [](engine::Component* buildable) -> NavPoint* {
        const auto* b = dynamic_cast<Buildable*>(buildable);
        return b != nullptr ? b->navPoint.get() : nullptr;
    };
    CreatureHooks::searchNavPoints = [](NavPoint* start, NavPoint* goal) -> std::optional<NavPath> {
        return BuildSystem::instance.get() != nullptr ? BuildSystem::search(start, goal) : std::nullopt;
    };
    return true;
}();

} // namespace
