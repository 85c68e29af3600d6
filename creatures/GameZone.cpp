/*
 * Spawns animals in outlined zones near the player and finds the zone or template that fits a
 * point or an animal kind. Awake measures the outline and enters the zone in a shared list, which
 * updateGameZones walks once per interval, letting each near zone try one spawn. Spawning and
 * adoption fill the same instances lists, so both use up the same limit. Where zones or
 * definitions overlap, the first match in list order wins.
 */
#include "creatures/GameZone.h"

#include "creatures/AIObject.h"
#include "creatures/AnimalBase.h"
#include "creatures/CreatureHooks.h"
#include "creatures/FishManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/Reflect.h"
#include "geometry/scene/Polyline.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>

namespace {

// Height is left out, so a player far above or below a zone can still be near it.
float distXZ(const engine::Vector3& a, const engine::Vector3& b)
{
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

std::string pointText(const engine::Vector3& p)
{
    std::ostringstream os;
    os << "(" << p.x << ", " << p.y << ", " << p.z << ")";
    return os.str();
}

} // namespace

AnimalBase* GameZoneSpawnDef::getRandomPrefab() const
{
    // An empty list has no valid index to draw. A drawn reference may itself be null, which
    // spawnNextAnimalIfPossible checks for.
    if (pfbAnimals.empty()) {
        return nullptr;
    }
    return pfbAnimals[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(pfbAnimals.size())))].get();
}

bool GameZoneSpawnDef::hasAnimalPrefabOfType(CachedPrefabCode an_renderModel) const
{
    return std::any_of(pfbAnimals.begin(), pfbAnimals.end(), [an_renderModel](const engine::Ref<AnimalBase>& p) {
        return p != nullptr && p->renderModel == an_renderModel;
    });
}

bool GameZoneSpawnDef::hasAnimalPrefabOfType(const AnimalBase& an) const
{
    return hasAnimalPrefabOfType(an.renderModel);
}

void GameZone::Awake()
{
    zone = engine::Ref<Polyline>(gameObject().getComponent<Polyline>());
    if (const Polyline* outline = zone.get()) {
        // Centre, radius and bounds are taken once, here. If the object moves later they stay
        // behind, while containsPointWorldXZ follows the current transform.
        zoneCenter = outline->calcWorldCenter();
        zoneEstRadius = outline->findMaxVertexDistXZTo(zoneCenter);
        worldBounds = outline->getWorldBounds();
        worldBounds.expand(engine::Vector3(0.0f, BOUNDS_HEIGHT, 0.0f));
    } else {
        // Such a zone still joins the list. Its radius stays 0, so it is never near and never
        // spawns, but findPrefabInAllZones can still use its templates.
        engine::Log::error("GameZone[" + gameObject().name() + "]: no Polyline outline");
    }
    zones.push_back(this);
}

void GameZone::OnDestroy()
{
    // The list holds plain pointers, so a destroyed zone has to leave it.
    std::erase(zones, this);
}

void GameZone::resetStatics()
{
    zones.clear();
    timeUntilNextUpdate = 0.0f;
}

void GameZone::updateGameZones()
{
    // Without a player the clock stands still as well.
    const std::optional<engine::Vector3> player = CreatureHooks::playerPositionSafe();
    if (!player) {
        return;
    }
    timeUntilNextUpdate -= engine::Time::deltaTime();
    if (timeUntilNextUpdate > 0.0f) {
        return;
    }
    // The overshoot is dropped: with frames of 0.3 s the clock goes 0.7, 0.4, 0.1, -0.2, so a
    // check runs every 1.2 s.
    timeUntilNextUpdate = UPDATE_INTERVAL;
    const std::vector<GameZone*> current = zones; // a spawn may wake another zone
    for (GameZone* z : current) {
        // A square outline of 20 by 20 has a radius of about 14.1, so the player must be within
        // about 21.2 of its centre.
        if (distXZ(z->zoneCenter, *player) < NEAR_RADIUS_MULT * z->zoneEstRadius) {
            z->spawnNextAnimalIfPossible();
        }
    }
}

GameZoneSpawnDef* GameZone::findSpawnNeedingSpawn() const
{
    for (const std::shared_ptr<GameZoneSpawnDef>& def : spawns) {
        // Compared as signed numbers, so a zero or negative maxAlive means no spawning instead of
        // wrapping to a huge limit.
        if (def != nullptr && static_cast<std::int64_t>(def->instances.size()) < def->maxAlive) {
            return def.get();
        }
    }
    return nullptr;
}

void GameZone::spawnNextAnimalIfPossible()
{
    GameZoneSpawnDef* def = findSpawnNeedingSpawn();
    const Polyline* outline = zone.get();
    if (def == nullptr || outline == nullptr) {
        return;
    }
    const AnimalBase* pfb = def->getRandomPrefab();
    if (pfb == nullptr) {
        return;
    }
    // A point without ground or in view of the camera uses up a try. After the last one the zone
    // waits for the next check.
    for (int i = 0; i < SPAWN_TRIES; ++i) {
        engine::Vector3 p = outline->getRandomWorldPointInsideXZ();
        // The ray runs from y 1000 down to -4000 and takes the first default-layer surface, which
        // can be a roof as well as the ground.
        p.y = SPAWN_RAY_TOP;
        engine::RaycastHit hit;
        if (!engine::Physics::raycast(p, engine::Vector3::down(), hit, SPAWN_RAY_LENGTH, SPAWN_RAY_MASK)) {
            continue;
        }
        if (FishManager::canCameraSeePoint(hit.point)) {
            continue;
        }
        engine::GameObject* copy =
            engine::Object::instantiate(&pfb->gameObject(), hit.point, pfb->transform().rotation());
        // Templates may be inactive objects, so the copy is switched on explicitly.
        copy->setActive(true);
        if (auto* body = copy->getComponent<AnimalBase>()) {
            def->instances.emplace_back(body);
        }
        engine::Log::info("Spawned animal " + copy->name() + " at " + pointText(hit.point));
        return;
    }
}

bool GameZone::containsPointWorldXZ(const engine::Vector3& p) const
{
    const Polyline* outline = zone.get();
    // The outline is tested in the zone's local space, so p is converted first and the object's
    // position and rotation are respected.
    return outline != nullptr && outline->localContainsPointXZ(transform().inverseTransformPoint(p));
}

bool GameZone::holds(const engine::Vector3& p) const
{
    // The box test is cheap and spares the outline test for points far away.
    return worldBounds.contains(p) && containsPointWorldXZ(p);
}

GameZone* GameZone::findPointZoneWithAnimalType(const engine::Vector3& p, CachedPrefabCode renderModel)
{
    for (GameZone* z : zones) {
        if (z->holds(p) && z->hasAnimalType(renderModel)) {
            return z;
        }
    }
    return nullptr;
}

GameZone* GameZone::findPointZone(const engine::Vector3& p)
{
    for (GameZone* z : zones) {
        if (z->holds(p)) {
            return z;
        }
    }
    return nullptr;
}

bool GameZone::hasAnimalType(CachedPrefabCode type) const
{
    // maxAlive plays no part here: a definition that may spawn nothing still ties its kind to the
    // zone.
    return std::any_of(spawns.begin(), spawns.end(), [type](const std::shared_ptr<GameZoneSpawnDef>& d) {
        return d != nullptr && d->hasAnimalPrefabOfType(type);
    });
}

bool GameZone::autoAddAnimal(AIObject* ai)
{
    AnimalBase* body = ai != nullptr ? ai->gameObject().getComponent<AnimalBase>() : nullptr;
    return body != nullptr && autoAddAnimal(body);
}

bool GameZone::autoAddAnimal(AnimalBase* an)
{
    // Only the first definition of the kind takes the animal. The limit is not checked, so three
    // adopted into a maxAlive of 2 all count, and that definition then spawns no more. A repeated
    // call adds nothing but still returns true.
    for (const std::shared_ptr<GameZoneSpawnDef>& def : spawns) {
        if (def == nullptr || !def->hasAnimalPrefabOfType(*an)) {
            continue;
        }
        const bool known = std::any_of(def->instances.begin(), def->instances.end(),
                                       [an](const engine::Ref<AnimalBase>& r) { return r.get() == an; });
        if (!known) {
            def->instances.emplace_back(an);
        }
        return true;
    }
    return false;
}

engine::GameObject* GameZone::findPrefabForRenderModel(CachedPrefabCode e_renderModel) const
{
    for (const std::shared_ptr<GameZoneSpawnDef>& def : spawns) {
        if (def == nullptr) {
            continue;
        }
        for (const engine::Ref<AnimalBase>& p : def->pfbAnimals) {
            if (p != nullptr && p->renderModel == e_renderModel) {
                // This is the template itself, not a copy; callers have to instantiate it.
                return &p->gameObject();
            }
        }
    }
    return nullptr;
}

engine::GameObject* GameZone::findPrefabInAllZones(CachedPrefabCode e_renderModel)
{
    for (const GameZone* z : zones) {
        if (engine::GameObject* go = z->findPrefabForRenderModel(e_renderModel)) {
            return go;
        }
    }
    return nullptr;
}

namespace {

// instances is not registered, as it is filled at run time by spawning and adoption.
const auto spawnDefType = engine::reflectAsset<GameZoneSpawnDef>("GameZoneSpawnDef")
                              .field("pfbAnimals", &GameZoneSpawnDef::pfbAnimals)
                              .field("maxAlive", &GameZoneSpawnDef::maxAlive);
const auto gameZoneType = engine::reflectComponent<GameZone>("GameZone").field("spawns", &GameZone::spawns);

const engine::StaticReset staticReset{&GameZone::resetStatics};

} // namespace
