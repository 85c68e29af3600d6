/*
 * Scatters copies of templates over the terrain by casting random downward rays and keeping the
 * points that pass every test. A new game starts this from Start; the Add methods run the same
 * path by hand. Each ray goes to tryAddingItem, which asks ScatterProbe for the terrain and the
 * template copy and SplatChances for the chance of the ground there. Items from a save skip the
 * scattering and are only put under the distributors of their type, found through the shared list.
 */
#include "world/StoneDistributor.h"

#include "common/BoundsExt.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Terrain.h"
#include "terrain/TerrainHelpers.h"
#include "world/PickUpItem.h"

#include <vector>

bool SplatChances::passes(const engine::Vector3& p, const engine::Terrain& terrain) const
{
    const int layer = TerrainHelpers::GetMainTexture(p, terrain);
    const float r = engine::Random::value();
    // The order has to follow the splat layer numbers, because the layer indexes this array
    // directly. With sand at 0.7, a draw of 0.65 on layer 1 passes and 0.8 fails.
    const float chanceOf[] = {grass, sand, ground, rock};
    if (layer < 0 || layer > 3) {
        return true;
    }
    return r <= chanceOf[layer];
}

const engine::Terrain* ScatterProbe::terrainOf(const engine::RaycastHit& hit)
{
    const engine::GameObject* go = hit.gameObject();
    return go != nullptr ? go->getComponent<engine::Terrain>() : nullptr;
}

engine::GameObject* ScatterProbe::copyRandom(const std::vector<engine::Ref<engine::GameObject>>& pfbs)
{
    if (pfbs.empty()) {
        return nullptr;
    }
    const engine::GameObject* pfb =
        pfbs[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(pfbs.size())))].get();
    // An unset entry in the list yields no copy, so tryAddingItem reports failure and the caller
    // spends another ray.
    if (pfb == nullptr) {
        return nullptr;
    }
    engine::GameObject* copy = engine::Object::instantiate(pfb);
    if (copy != nullptr) {
        copy->setActive(true);
    }
    return copy;
}

void StoneDistributor::Start()
{
    if (!isReadingGameSafe()) {
        distributeRandomItem(countToAddOnGameStart);
    }
}

void StoneDistributor::distributeRandomItem(int spawnCount)
{
    const engine::Bounds bounds = TerrainHelpers::GetWholeTerrainBounds();
    for (int i = 0; i < spawnCount; ++i) {
        // A spawn that fails on all its rays is dropped, so fewer than spawnCount objects may
        // appear. The default 300 objects cost at most 30000 rays.
        for (int attempt = 0; attempt < ScatterProbe::ATTEMPTS_PER_OBJECT; ++attempt) {
            if (tryAddingItem(BoundsExt::GetRandomDownRay(bounds))) {
                break;
            }
        }
    }
}

bool StoneDistributor::tryAddingItem(const engine::Ray& r)
{
    if (pfbsToDistribute.empty()) {
        return false;
    }
    engine::RaycastHit hit;
    if (!engine::Physics::raycast(r, hit, ScatterProbe::LENGTH, ScatterProbe::MASK)) {
        return false;
    }
    const engine::Terrain* terrain = ScatterProbe::terrainOf(hit);
    if (terrain == nullptr || !chances().passes(hit.point, *terrain)) {
        return false;
    }
    // Both height limits are inclusive.
    if (hit.point.y > maxH || hit.point.y < minH) {
        return false;
    }
    const engine::Vector3 normal = hit.normal.normalized();
    // The dot of two unit vectors is the cosine of the slope. A normal of (0.6, 0.8, 0) gives 0.8
    // and is kept; one of (0.8, 0.6, 0) gives 0.6 and still passes, while flat-lying normals near
    // 0 are refused.
    if (engine::Vector3::dot(normal, engine::Vector3::up()) < MIN_DOT) {
        return false;
    }
    // The copy is made only after every test on the point, so a refused ray leaves no object
    // behind.
    engine::GameObject* go = ScatterProbe::copyRandom(pfbsToDistribute);
    if (go == nullptr) {
        return false;
    }
    engine::Transform& t = go->transform();
    t.setPosition(hit.point);
    t.setRotation(engine::Quaternion::identity());
    // The object's forward axis, not its up axis, is laid along the ground normal. The extra
    // rotations come afterwards because setting forward replaces the rotation.
    t.setForward(normal);
    t.setParent(&transform(), true);
    t.rotate(engine::Vector3(extraRotationX, 0.0f, 0.0f));
    t.rotate(engine::Vector3(0.0f, extraRotationY, 0.0f));
    if (auto* pickup = go->getComponent<PickUpItem>()) {
        pickup->sourceDistributor = distributorType;
    }
    if (auto* rb = go->getComponent<engine::RigidBody>()) {
        rb->setIsKinematic(true);
        engine::Object::destroyImmediate(rb); // scattered stones lie still
    }
    return true;
}

void StoneDistributor::addLoadedItem(PickUpItem& pui, DistributorType type)
{
    for (StoneDistributor* d : distributors) {
        // With several distributors of one type, each takes the item in turn and the last one in
        // waking order keeps it. With none, the item's parent is unchanged.
        if (d->distributorType == type) {
            d->addLoadedItem(pui);
        }
    }
}

void StoneDistributor::addLoadedItem(PickUpItem& pui)
{
    pui.transform().setParent(&transform(), true);
}

void StoneDistributor::ClearGenerated()
{
    // Counts down because each immediate destruction shortens the child list; counting up would
    // skip children. Loaded items parented here go as well.
    for (int i = transform().childCount() - 1; i >= 0; --i) {
        engine::Object::destroyImmediate(&transform().getChild(i)->gameObject());
    }
}

void StoneDistributor::fRemoveAllChildrenRigidBodies()
{
    for (engine::RigidBody* rb : gameObject().getComponentsInChildren<engine::RigidBody>(true)) {
        rb->setIsKinematic(true);
        engine::Object::destroyImmediate(rb);
    }
}

namespace {

const auto stoneDistributorType =
    engine::reflectComponent<StoneDistributor>("StoneDistributor")
        .field("distributorType", &StoneDistributor::distributorType)
        .field("pfbsToDistribute", &StoneDistributor::pfbsToDistribute)
        .field("chanceOnGrass", &StoneDistributor::chanceOnGrass)
        .field("chanceOnSand", &StoneDistributor::chanceOnSand)
        .field("chanceOnRock", &StoneDistributor::chanceOnRock)
        .field("chanceOnGround", &StoneDistributor::chanceOnGround)
        .field("countToAddOnGameStart", &StoneDistributor::countToAddOnGameStart)
        .field("minH", &StoneDistributor::minH)
        .field("maxH", &StoneDistributor::maxH)
        .field("extraRotationY", &StoneDistributor::extraRotationY)
        .field("extraRotationX", &StoneDistributor::extraRotationX)
        .method("Add50", &StoneDistributor::Add50)
        .method("Add100", &StoneDistributor::Add100)
        .method("Add200", &StoneDistributor::Add200)
        .method("Add500", &StoneDistributor::Add500)
        .method("Add1000", &StoneDistributor::Add1000)
        .method("ClearGenerated", &StoneDistributor::ClearGenerated)
        .method("fRemoveAllChildrenRigidBodies", &StoneDistributor::fRemoveAllChildrenRigidBodies);

const engine::StaticReset staticReset{[] { StoneDistributor::distributors.clear(); }};

} // namespace
