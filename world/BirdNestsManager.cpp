/*
 * Scatters nests at random points of the terrain's bounds when a new game starts, and takes nests
 * from a save under the same parent. Start asks for a number of nests, distributeRandomItem throws
 * downward rays for each one, and tryAddingItem turns a ray into a nest or refuses it. The
 * surface, slope and evenness tests come before the copy is made, so a refused point leaves no
 * object behind. Loaded nests come in through the static Singleton, which Awake sets.
 */
#include "world/BirdNestsManager.h"

#include "common/BoundsExt.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/Reflect.h"
#include "items/StorageInventory.h"
#include "terrain/TerrainHelpers.h"
#include "terrain/WaterManager.h"
#include "world/DistributorType.h"
#include "world/StoneDistributor.h"

#include <cmath>

void BirdNestsManager::Start()
{
    // A loaded game brings its nests back from the save; scattering again would add to them.
    if (!StoneDistributor::isReadingGameSafe()) {
        distributeRandomItem(countToAddOnGameStart);
    }
}

// Each nest gets up to ATTEMPTS_PER_OBJECT rays and is given up after that, so fewer than
// spawnCount may appear. A count of zero or less adds none.
void BirdNestsManager::distributeRandomItem(int spawnCount)
{
    const engine::Bounds bounds = TerrainHelpers::GetWholeTerrainBounds();
    for (int i = 0; i < spawnCount; ++i) {
        for (int attempt = 0; attempt < ScatterProbe::ATTEMPTS_PER_OBJECT; ++attempt) {
            if (tryAddingItem(BoundsExt::GetRandomDownRay(bounds))) {
                break;
            }
        }
    }
}

bool BirdNestsManager::tryAddingItem(const engine::Ray& r)
{
    engine::RaycastHit hit;
    // The height is read only after a successful ray, as || stops at the first true part. A point
    // exactly at water level is accepted.
    if (!engine::Physics::raycast(r, hit, ScatterProbe::LENGTH, ScatterProbe::MASK) ||
        hit.point.y < WaterManager::getWaterLevel()) {
        return false;
    }
    const float chance = engine::Random::value();
    const engine::Terrain* terrain = ScatterProbe::terrainOf(hit);
    if (terrain == nullptr) {
        const engine::GameObject* go = hit.gameObject();
        // With a chance of 0.25 a roll of 0.2 passes and 0.3 is refused. The default of -1 refuses
        // such surfaces whatever the roll.
        if (go == nullptr || !go->isStatic() || chanceToSpawnOnAnyNonTerrainStaticSurface < 0.0f ||
            chance > chanceToSpawnOnAnyNonTerrainStaticSurface) {
            return false;
        }
    } else {
        const SplatChances chances{chanceOnTerrainGrass, chanceOnTerrainSand, chanceOnTerrainGround,
                                   chanceOnTerrainRock};
        if (!chances.passes(hit.point, *terrain)) {
            return false;
        }
    }
    const engine::Vector3 normal = hit.normal.normalized();
    // The dot product is the cosine of the slope, so the default 0.8 refuses ground steeper than
    // about 37 degrees.
    if (engine::Vector3::dot(normal, engine::Vector3::up()) < minDot) {
        return false;
    }
    constexpr float STEP_DEGREES = 360.0f / static_cast<float>(EVEN_PROBES);
    // Ten rays, 36 degrees apart on a circle of 0.2 m around the first one, the first of them
    // towards +z. A plain slope at the 0.8 limit rises 0.75 × 0.2 = 0.15 m at that distance and
    // still passes, so this finds steps and edges that the normal at one point doesn't show.
    for (int i = 0; i < EVEN_PROBES; ++i) {
        const float t = engine::Mathf::Deg2Rad * STEP_DEGREES * static_cast<float>(i);
        const engine::Vector3 origin = r.origin + engine::Vector3(std::sin(t), 0.0f, std::cos(t)) * EVEN_RADIUS;
        engine::RaycastHit probe;
        if (!engine::Physics::raycast(origin, r.direction, probe, ScatterProbe::LENGTH, ScatterProbe::MASK)) {
            return false;
        }
        if (std::abs(probe.point.y - hit.point.y) > EVEN_TOLERANCE) {
            // Counts height differences; a probe that hits nothing refuses the point without being
            // counted.
            ++stat_didntSpawnBecauseOfUnevenGround;
            return false;
        }
    }
    engine::GameObject* go = ScatterProbe::copyRandom(pfb_nest);
    if (go == nullptr) {
        return false;
    }
    engine::Transform& tr = go->transform();
    tr.setPosition(hit.point);
    tr.setRotation(engine::Quaternion::fromToRotation(engine::Vector3::up(), normal));
    tr.setParent(&transform(), true);
    if (auto* storage = go->getComponent<StorageInventory>()) {
        storage->source = static_cast<int>(DistributorType::BirdNestDistributor);
    }
    return true;
}

// Without a manager the nest stays under the parent it has.
void BirdNestsManager::registerLoadedNest(StorageInventory& si)
{
    if (BirdNestsManager* manager = Singleton.get()) {
        manager->registerLoadedNestInternal(si);
    }
}

void BirdNestsManager::registerLoadedNestInternal(StorageInventory& si)
{
    si.transform().setParent(&transform(), true);
}

namespace {

const auto birdNestsManagerType = engine::reflectComponent<BirdNestsManager>("BirdNestsManager")
                                      .field("pfb_nest", &BirdNestsManager::pfb_nest)
                                      .field("chanceOnTerrainGrass", &BirdNestsManager::chanceOnTerrainGrass)
                                      .field("chanceOnTerrainSand", &BirdNestsManager::chanceOnTerrainSand)
                                      .field("chanceOnTerrainRock", &BirdNestsManager::chanceOnTerrainRock)
                                      .field("chanceOnTerrainGround", &BirdNestsManager::chanceOnTerrainGround)
                                      .field("countToAddOnGameStart", &BirdNestsManager::countToAddOnGameStart)
                                      .field("chanceToSpawnOnAnyNonTerrainStaticSurface",
                                             &BirdNestsManager::chanceToSpawnOnAnyNonTerrainStaticSurface)
                                      .field("minDot", &BirdNestsManager::minDot);

// Singleton is static and would otherwise carry over from one engine run to the next.
const engine::StaticReset staticReset{[] { BirdNestsManager::Singleton = {}; }};

} // namespace
