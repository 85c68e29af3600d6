/*
 * Keeps a list of storages drifting on the sea, shared as static state by every function here.
 * Each update first moves the listed items and drops those gone or culled, then, if the list has
 * room and the countdown has run out, probes for open water up-stream and spawns one item there.
 * Storages loaded from a save join the same list. A live DisableFloatingItems marker stops both
 * updating and spawning.
 */
#include "world/FloatingItemsSpawner.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/reflect/Reflect.h"
#include "items/StorageInventory.h"
#include "terrain/WaterManager.h"
#include "world/DistributorType.h"
#include "world/SmartFloatingItem.h"
#include "world/UniversalPrefabCache.h"

#include <string>

namespace {

/// Probes hit collision layer 0 only.
constexpr int PROBE_MASK = 1;

/// a x b written out, so that (0, 0, 1) x up = (-1, 0, 0).
engine::Vector3 crossOf(const engine::Vector3& a, const engine::Vector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

} // namespace

bool FloatingItemsSpawner::isFloatingItemsSystemEnabled()
{
    return !DisableFloatingItems::hasDisabledFloatingItems();
}

void FloatingItemsSpawner::makeSureThatParentExists()
{
    // The reference is null before first use and again once the parent has been destroyed, so
    // callers run this before each parenting.
    if (floatingItemsParent == nullptr) {
        floatingItemsParent = engine::GameObject::create(PARENT_NAME);
    }
}

void FloatingItemsSpawner::onItemDestroyed(const SmartFloatingItem& sfi)
{
    // Dead references are swept out along with the given item.
    std::erase_if(spawned,
                  [&sfi](const engine::Ref<SmartFloatingItem>& item) { return item == nullptr || item.get() == &sfi; });
}

void FloatingItemsSpawner::onNewGameStarted(const engine::Vector3& p)
{
    if (DisableFloatingItems::hasDisabledFloatingItems()) {
        return;
    }
    // The countdown falls by 10 s per pass and is redrawn between 0.1 and 120 s after each
    // attempt, so these passes add at most five items, often fewer.
    for (int i = 0; i < NEW_GAME_UPDATES; ++i) {
        updateFloatingItemsSpawner(p, NEW_GAME_DT);
    }
    engine::Log::info("FloatingItemsSpawner::onNewGameStarted: spawned " + std::to_string(spawned.size()) + " items!");
}

void FloatingItemsSpawner::updateFloatingItemsSpawner(const engine::Vector3& camPos, float dt)
{
    if (DisableFloatingItems::hasDisabledFloatingItems()) {
        return;
    }
    for (std::size_t i = 0; i < spawned.size();) {
        SmartFloatingItem* sfi = spawned[i].get();
        // An item whose destruction is pending is not moved but stays listed, and still counts
        // towards the limit, until its reference turns null.
        if (sfi == nullptr || (!sfi->isDestroyPending() && sfi->updatePhysics(camPos, dt))) {
            spawned.erase(spawned.begin() + static_cast<std::ptrdiff_t>(i)); // gone, or culled just now
            continue;
        }
        ++i;
    }
    // With the limit at 10, ten listed items still allow an eleventh; at eleven this returns
    // before the countdown, which therefore pauses while the list is full.
    if (static_cast<int>(spawned.size()) > maxFloatingItems) {
        return;
    }
    interval -= dt;
    if (interval > 0.0f) {
        return;
    }
    // Redrawn before probing, so an attempt that finds no water also waits a whole new interval.
    interval = engine::Random::range(MIN_INTERVAL, MAX_INTERVAL);
    perp = crossOf(waterDirection, engine::Vector3::up());
    // For a player at z = 100 and a current along +z, the band is centred on z = -400, and its
    // items drift towards the player.
    const engine::Vector3 base = camPos - waterDirection * spawnDist;
    waterY = WaterManager::getWaterLevel();
    for (int attempt = 0; attempt < SPAWN_ATTEMPTS; ++attempt) {
        const engine::Vector3 origin = engine::Vector3(base.x, PROBE_HEIGHT, base.z) +
                                       perp * engine::Random::range(-SPAWN_HALF_WIDTH, SPAWN_HALF_WIDTH);
        r = engine::Ray(origin, engine::Vector3::down());
        // The ray runs from y = 5000 down to -5000. A hit below the water level means submerged
        // ground, hence open water; higher ground or no hit at all uses up one of the five tries.
        if (engine::Physics::raycast(r, rh, PROBE_LENGTH, PROBE_MASK) && rh.point.y < waterY) {
            spawnNextFloatingItemAt(rh.point);
            break;
        }
    }
}

void FloatingItemsSpawner::spawnNextFloatingItemAt(const engine::Vector3& p)
{
    const UniversalPrefabCache* cache = UniversalPrefabCache::Singleton.get();
    if (DisableFloatingItems::hasDisabledFloatingItems() || cache == nullptr) {
        return;
    }
    const CachedPrefabCode code =
        codes[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(codes.size())))];
    engine::GameObject* go = cache->instantiatePrefab(code);
    if (go == nullptr) {
        return;
    }
    makeSureThatParentExists();
    // Codes not listed here keep the rotation their prefab came with.
    switch (code) {
    case CachedPrefabCode::RustyBarrelBlue:
    case CachedPrefabCode::RustyBarrelHeavyWorn:
    case CachedPrefabCode::StorageCardboard:
        go->transform().setRotation(engine::Quaternion::euler(90.0f, 0.0f, 0.0f)); // on its side
        break;
    case CachedPrefabCode::CrateBigFlat:
        go->transform().setRotation(engine::Quaternion::identity());
        break;
    default:
        break;
    }
    // Only x and z come from p, whose y is the ground under the water. The height is the waterY
    // stored by the last spawn attempt, so the update must set it before calling this.
    go->transform().setPosition({p.x, waterY, p.z});
    go->transform().setParent(&floatingItemsParent->transform(), true);
    auto* sfi = go->getComponent<SmartFloatingItem>();
    if (sfi == nullptr) {
        sfi = engine::addComponentBy<"FloatingItemsSpawner", SmartFloatingItem>(*go);
    }
    spawned.emplace_back(sfi);
    // Marks the storage's origin as FloatingItems (102); items without an inventory have nothing
    // to mark.
    if (auto* storage = go->getComponent<StorageInventory>()) {
        storage->source = static_cast<int>(DistributorType::FloatingItems);
    }
}

// The limit is not checked here: loaded storages are all accepted and then hold back new spawns.
// Call it once per storage, since a second entry for the same one would move it twice per update.
void FloatingItemsSpawner::registerLoadedFloatingStorage(StorageInventory& si)
{
    makeSureThatParentExists();
    auto* sfi = si.gameObject().getComponent<SmartFloatingItem>();
    if (sfi == nullptr) {
        sfi = engine::addComponentBy<"FloatingItemsSpawner", SmartFloatingItem>(si.gameObject());
    }
    si.transform().setParent(&floatingItemsParent->transform(), true);
    spawned.emplace_back(sfi);
}

namespace {

const auto disableFloatingItemsType = engine::reflectComponent<DisableFloatingItems>("DisableFloatingItems");

// Puts the shared state back to its header defaults. The probe's ray and hit are left out because
// each attempt writes them before reading them.
const engine::StaticReset staticReset{[] {
    FloatingItemsSpawner::maxFloatingItems = 10;
    FloatingItemsSpawner::spawnDist = 500.0f;
    FloatingItemsSpawner::interval = 0.0f;
    FloatingItemsSpawner::floatingItemsParent = {};
    FloatingItemsSpawner::spawned.clear();
    FloatingItemsSpawner::waterDirection = {0.0f, 0.0f, 1.0f};
    FloatingItemsSpawner::perp = {};
    FloatingItemsSpawner::waterY = 0.0f;
    DisableFloatingItems::Singleton = {};
}};

} // namespace
