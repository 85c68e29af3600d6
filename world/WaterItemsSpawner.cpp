/*
 * Scatters pick-ups on ground at or below the water level and thins them out again by their
 * distance from the camera. A new game fills two rings in one go; after that a countdown drives
 * passes that either remove items or add some. Both routes use the same ring routine, which picks
 * a random point, probes down for ground, checks crowding and then creates the item. The static
 * list of spawned items ties it together: spawning and loading add to it, crowding and the item
 * limit read it, and removal shrinks it.
 */
#include "world/WaterItemsSpawner.h"

#include "creatures/FishManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/io/TextAsset.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "items/ItemsDBAccessor.h"
#include "terrain/WaterManager.h"
#include "world/PickUpItem.h"
#include "world/RemoveRigidbodyAfterItSleeps.h"

#include <cmath>
#include <sstream>
#include <string>

namespace {

/// Probes hit collision layer 0 only.
constexpr int PROBE_MASK = 1;
/// A table line may repeat a type at most this often (the whole table has 103 entries).
constexpr int MAX_TABLE_RUN = 1000;

// Height is left out, so items at different depths can still crowd each other: (0, 5, 0) and (3,
// -10, 4) are 5 apart.
float distanceXZ(const engine::Vector3& a, const engine::Vector3& b)
{
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// A Ref compares equal to null once its object is gone. Code that dereferences the entries without
// a check, as the ring count does, must call this first.
void dropDestroyed()
{
    std::erase_if(WaterItemsSpawner::spawned, [](const engine::Ref<PickUpItem>& p) { return p == nullptr; });
}

} // namespace

std::vector<ItemType> WaterItemsSpawner::loadSpawnTable()
{
    std::vector<ItemType> table;
    const std::shared_ptr<engine::TextAsset> text = engine::Resources::loadText(SPAWN_TABLE_RESOURCE);
    if (text == nullptr) {
        engine::Log::error("WaterItemsSpawner::loadSpawnTable: no resource " + std::string(SPAWN_TABLE_RESOURCE));
        return table;
    }
    std::istringstream lines(text->text);
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        std::istringstream fields(line);
        std::string name;
        // Blank lines and lines starting with '#' are skipped but still counted, so an error names
        // the real line of the resource.
        if (!(fields >> name) || name.front() == '#') {
            continue;
        }
        int count = 0;
        const std::optional<ItemType> type = ItemTypeNames::fromName(name);
        if (!type || !(fields >> count) || count < 1 || count > MAX_TABLE_RUN) {
            engine::Log::error("WaterItemsSpawner::loadSpawnTable: " + std::string(SPAWN_TABLE_RESOURCE) + ":" +
                               std::to_string(lineNo) + ": expected an item type and a count, got '" + line + "'");
            // One bad line discards the entries already read as well, so a table is used whole or
            // not at all.
            return {};
        }
        // Repetition is the weight of the draw: a type with count 3 beside one with count 1 fills
        // 3 of 4 entries and is drawn three times in four.
        table.insert(table.end(), static_cast<std::size_t>(count), *type);
    }
    return table;
}

bool WaterItemsSpawner::hasWaterItemsEnabled()
{
    return WaterManager::singleton != nullptr && !DisableWaterItems::hasDisabledWaterItems();
}

void WaterItemsSpawner::ensureThatWaterItemsParentExist()
{
    // Also true after the parent has been destroyed, in which case a new one is made.
    if (waterItemsParent == nullptr) {
        waterItemsParent = engine::GameObject::create(PARENT_NAME);
    }
}

float WaterItemsSpawner::calcSubCircleArea(float minR, float maxR)
{
    return PI * maxR * maxR - PI * minR * minR;
}

float WaterItemsSpawner::calcCircleArea(float r)
{
    return PI * r * r;
}

int WaterItemsSpawner::countItemsWithingRing(const engine::Vector3& center, float minR, float maxR)
{
    dropDestroyed();
    int count = 0;
    for (const engine::Ref<PickUpItem>& item : spawned) {
        const float d = distanceXZ(item->transform().position(), center);
        // Both bounds are inclusive, so an item exactly on the border of two adjoining rings
        // counts in both.
        if (d >= minR && d <= maxR) {
            ++count;
        }
    }
    return count;
}

int WaterItemsSpawner::countItemsWithinRadius(const engine::Vector3& center, float maxR)
{
    // A distance is never below 0, so -1 switches the lower bound off.
    return countItemsWithingRing(center, -1.0f, maxR);
}

bool WaterItemsSpawner::spawnNextItemAt(const engine::Vector3& p)
{
    ensureThatWaterItemsParentExist();
    // The table is read at the first spawn and then kept. A failed read leaves it empty, so the
    // next spawn tries again.
    if (spawnItemTypes.empty()) {
        spawnItemTypes = loadSpawnTable();
        if (spawnItemTypes.empty()) {
            return false;
        }
    }
    const ItemType type =
        spawnItemTypes[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(spawnItemTypes.size())))];
    engine::GameObject* go = ItemsDBAccessor::instantiateForItemType(type, RigidBodyState::Active, 1);
    if (go == nullptr) {
        return false;
    }
    auto* pickup = go->getComponent<PickUpItem>();
    if (pickup != nullptr) {
        pickup->sourceDistributor = DistributorType::WaterItemsSpawner;
        spawned.emplace_back(pickup);
    }
    go->transform().setPosition(p);
    // The position is set first and the flag keeps it in world space, so the parent's own
    // placement does not shift the item.
    go->transform().setParent(&waterItemsParent->transform(), true);
    RemoveRigidbodyAfterItSleeps::ensureHasThisComponent(*go);
    return true;
}

int WaterItemsSpawner::spawnRingItems(const engine::Vector3& p, float minR, float maxR, int maxCnt,
                                      bool bDoCameraChecks, int maxAttempts)
{
    const float waterLevel = WaterManager::getWaterLevel();
    if (maxAttempts < 1) {
        return 0;
    }
    int result = 0;
    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
        // The radius is drawn evenly, not the area, so points lie denser towards the inner edge of
        // the ring.
        const float d = engine::Random::range(minR, maxR);
        const float a = engine::Random::range(0.0f, MAX_ANGLE);
        const engine::Vector3 c = p + engine::Vector3(std::sin(a), 0.0f, std::cos(a)) * d;
        // Tests the candidate at p's height, before the floor below it is known; a rejected point
        // still uses up an attempt.
        if (bDoCameraChecks && FishManager::canCameraSeePoint(c)) {
            continue;
        }
        wi_ray = engine::Ray(c + engine::Vector3(0.0f, PROBE_UP, 0.0f), engine::Vector3::down());
        // The hit is read only if the ray struck something. Ground above the water level is dry
        // land and is passed over.
        if (!engine::Physics::raycast(wi_ray, wi_rh, PROBE_LENGTH, PROBE_MASK) || wi_rh.point.y > waterLevel) {
            continue;
        }
        const int near = countItemsWithinRadius(wi_rh.point, CROWD_NEAR_R);
        // Two neighbours within 5 m are still accepted, so a third item may be placed but not a
        // fourth.
        if (near > CROWD_NEAR_MAX) {
            engine::Log::info("Skipping pos because there is more than 2 item nearby 5 (" + std::to_string(near) + ")");
            continue;
        }
        if (countItemsWithinRadius(wi_rh.point, CROWD_FAR_R) > CROWD_FAR_MAX) {
            continue;
        }
        if (spawnNextItemAt(wi_rh.point)) {
            ++result;
            // Tested only after a spawn, so maxCnt has to be at least 1; both callers pass more
            // than zero.
            if (result >= maxCnt) {
                break;
            }
        }
    }
    return result;
}

int WaterItemsSpawner::despawnItems(float spawnOutsideDist)
{
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return 0;
    }
    const engine::Vector3 eye = camera->transform().position();
    int removed = 0;
    // The header does not advance the iterator: erase returns the next entry, and only a kept item
    // steps forward.
    for (auto it = spawned.begin(); it != spawned.end() && removed < MAX_REMOVED_PER_PASS;) {
        PickUpItem* item = it->get();
        if (item == nullptr) {
            // Entries already destroyed are dropped without counting towards the removal limit.
            it = spawned.erase(it);
            continue;
        }
        const engine::Vector3 pos = item->transform().position();
        // Depth counts here, unlike in the crowding checks: an item 20 m away and 15 m below the
        // camera is at 25 m, beyond the upkeep's 22.
        if ((pos - eye).magnitude() < spawnOutsideDist || FishManager::canCameraSeePoint(pos)) {
            ++it;
            continue;
        }
        it = spawned.erase(it);
        engine::Object::destroy(&item->gameObject());
        ++removed;
    }
    return removed;
}

void WaterItemsSpawner::onNewGameStarted(const engine::Vector3& p)
{
    if (hasWaterItemsEnabled()) {
        const float rings[][2] = {{0.0f, NEW_GAME_INNER_R}, {NEW_GAME_INNER_R, NEW_GAME_OUTER_R}};
        for (const auto& ring : rings) {
            // The cast rounds down: the inner ring has about 7854 square metres and gets at most 7
            // items, the outer about 23562 and at most 23.
            const int maxCnt = static_cast<int>(calcSubCircleArea(ring[0], ring[1]) * NEW_GAME_DENSITY);
            spawnRingItems(p, ring[0], ring[1], maxCnt, false, NEW_GAME_ATTEMPTS);
        }
    }
    engine::Log::info("WaterItemsSpawner::onNewGameStarted: spawned " + std::to_string(spawned.size()) + " items!");
}

void WaterItemsSpawner::updateWaterItemsSpawner(const engine::Vector3& p)
{
    if (!hasWaterItemsEnabled()) {
        return;
    }
    interval -= engine::Time::deltaTime();
    if (interval > 0.0f) {
        return;
    }
    // A pass that removed something ends here, so any further distant items wait for the next one,
    // 0.25 s later.
    if (despawnItems(DESPAWN_DIST) > 0) {
        interval = INTERVAL_SHORT;
        return;
    }
    // Loaded and new-game items count too. With 8 listed, 2 places are free; after a full new game
    // the result is negative and nothing is added until enough items are gone.
    const int free = MAX_WATER_ITEMS - static_cast<int>(spawned.size());
    if (free <= 0) {
        interval = INTERVAL_SHORT;
        return;
    }
    const int count = spawnRingItems(p, UPKEEP_MIN_R, UPKEEP_MAX_R, free, true, UPKEEP_ATTEMPTS);
    interval = count > 0 ? INTERVAL_SPAWNED : INTERVAL_SHORT;
}

// The item keeps its world position and its tag. Nothing checks for duplicates, so hand over each
// pick-up once or it counts twice.
void WaterItemsSpawner::addLoadedWaterItem(PickUpItem& pui)
{
    ensureThatWaterItemsParentExist();
    spawned.emplace_back(&pui);
    pui.transform().setParent(&waterItemsParent->transform(), true);
    RemoveRigidbodyAfterItSleeps::ensureHasThisComponent(pui.gameObject());
}

namespace {

const auto disableWaterItemsType = engine::reflectComponent<DisableWaterItems>("DisableWaterItems");

// Statics outlive a scene, so each one that carries state between calls is put back here; a new
// one needs its own line. The ray and its hit are left out because each probe writes them before
// reading.
const engine::StaticReset staticReset{[] {
    WaterItemsSpawner::waterItemsParent = {};
    WaterItemsSpawner::spawned.clear();
    WaterItemsSpawner::interval = WaterItemsSpawner::FIRST_INTERVAL;
    WaterItemsSpawner::spawnItemTypes.clear();
    DisableWaterItems::Singleton = {};
}};

} // namespace
