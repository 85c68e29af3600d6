// Fills the items' world hooks: the template cache, drifting crates, nests, furniture hits and
// water floating. Also the world's small components the storages rely on.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/reflect/Reflect.h"
#include "items/ItemWorldHooks.h"
#include "items/StorageInventory.h"
#include "world/BirdNestsManager.h"
#include "world/FloatingItemsSpawner.h"
#include "world/FurnitureObject.h"
#include "world/ObjectInWater.h"
#include "world/SmartFloatingItem.h"
#include "world/UniversalPrefabCache.h"

namespace {

// Registers the component type under this name when the program's static objects are initialised.
const auto objectInWaterType = engine::reflectComponent<ObjectInWater>("ObjectInWater");

// The lambda is called on the spot, so the hooks are filled during static initialisation; the bool
// just gives that call something to initialise. Item code can then reach the world through the
// hooks. The cache singleton is looked up on each call, so it may appear or go away later.
const bool bHooked = [] {
    ItemWorldHooks::hasPrefabCache = [] { return UniversalPrefabCache::Singleton != nullptr; };
    ItemWorldHooks::onAnyStorageInventoryStart = [](StorageInventory& si) {
        if (UniversalPrefabCache* cache = UniversalPrefabCache::Singleton.get()) {
            cache->onAnyStorageInventoryStart(si);
        }
    };
    ItemWorldHooks::instantiatePrefabForStorage = [](CachedPrefabCode code) -> StorageInventory* {
        const UniversalPrefabCache* cache = UniversalPrefabCache::Singleton.get();
        // Without a cache the caller gets null and has to cope with having no storage.
        return cache != nullptr ? cache->instantiatePrefabForStorage(code) : nullptr;
    };
    ItemWorldHooks::floatingDirection = [](const engine::GameObject& object) -> std::optional<engine::Vector3> {
        const auto* drift = object.getComponent<SmartFloatingItem>();
        // An empty result means the object has no drift component, which differs from a drift
        // whose direction is zero.
        return drift != nullptr ? std::optional(drift->curDir) : std::nullopt;
    };
    ItemWorldHooks::setFloatingDirection = [](engine::GameObject& object, const engine::Vector3& dir) {
        auto* drift = object.getComponent<SmartFloatingItem>();
        // An existing drift component is reused, so loading a direction does not add a second one.
        if (drift == nullptr) {
            drift = engine::addComponentBy<"ItemWorldHooks::setFloatingDirection", SmartFloatingItem>(object);
        }
        drift->setLoadedDirection(dir);
    };
    ItemWorldHooks::registerLoadedFloatingStorage = &FloatingItemsSpawner::registerLoadedFloatingStorage;
    ItemWorldHooks::registerLoadedNest = &BirdNestsManager::registerLoadedNest;
    ItemWorldHooks::furnitureHits = [](const engine::GameObject& object) -> std::optional<int> {
        const auto* furniture = object.getComponent<FurnitureObject>();
        // Empty for an object that is not furniture, so 0 remains a real hit count.
        return furniture != nullptr ? std::optional(furniture->getCurHealth()) : std::nullopt;
    };
    ItemWorldHooks::setFurnitureHits = [](engine::GameObject& object, int hits) {
        // Objects without a FurnitureObject are passed over silently.
        if (auto* furniture = object.getComponent<FurnitureObject>()) {
            furniture->setCurHealth(hits);
        }
    };
    ItemWorldHooks::makeFloatInWater = [](engine::GameObject& object) {
        engine::addComponentBy<"ItemWorldHooks::makeFloatInWater", ObjectInWater>(object)->initObjectInWater();
    };
    return true;
}();

} // namespace
