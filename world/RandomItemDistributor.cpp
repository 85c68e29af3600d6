/*
 * Scatters chosen items over the terrain and then edits them as a batch. Random downward rays are
 * tried until one lands on ground that passes the chances, and the new pick-up becomes a child of
 * the distributor. That parenting is the only record of what was spawned, so clearing, physics,
 * rotating and moving work on the direct children, whoever put them there. A separate component
 * throws random database items while frames run.
 */
#include "world/RandomItemDistributor.h"

#include "common/BoundsExt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Reflect.h"
#include "items/Item.h"
#include "items/ItemsDBAccessor.h"
#include "terrain/TerrainHelpers.h"
#include "world/StoneDistributor.h"

namespace {

// Takes a copy of the direct children, so callers can change objects while they loop without
// disturbing the list. Grandchildren are not included.
std::vector<engine::GameObject*> childrenOf(const engine::Transform& t)
{
    std::vector<engine::GameObject*> out;
    for (int i = 0; i < t.childCount(); ++i) {
        out.push_back(&t.getChild(i)->gameObject());
    }
    return out;
}

} // namespace

void RandomItemDistributor::distributeRandomItem()
{
    const engine::Bounds bounds = TerrainHelpers::GetWholeTerrainBounds();
    // An item whose tries all fail is skipped, not made up for later, so fewer than spawnCount may
    // appear. With chances that reject most ground, expect a thin result.
    for (int i = 0; i < spawnCount; ++i) {
        for (int attempt = 0; attempt < ScatterProbe::ATTEMPTS_PER_OBJECT; ++attempt) {
            if (tryAddingItem(BoundsExt::GetRandomDownRay(bounds))) {
                break;
            }
        }
    }
}

bool RandomItemDistributor::tryAddingItem(const engine::Ray& r)
{
    engine::RaycastHit hit;
    // The empty test comes first, which saves the raycast and keeps the random pick below from
    // drawing out of an empty range.
    if (items.empty() || !engine::Physics::raycast(r, hit, ScatterProbe::LENGTH, ScatterProbe::MASK)) {
        return false;
    }
    const engine::Terrain* terrain = ScatterProbe::terrainOf(hit);
    // Filled by position in the order grass, sand, ground, rock, which is not the order of the
    // members in the header. All are floats, so a swap would compile without a word.
    const SplatChances chances{chanceOnGrass, chanceOnSand, chanceOnGround, chanceOnRock};
    // The terrain has to be tested before passes(), which is given a reference to it.
    if (terrain == nullptr || !chances.passes(hit.point, *terrain)) {
        return false;
    }
    // The upper bound is exclusive: three items give an index from 0 to 2. An empty slot in the
    // list counts as a failed try, and the caller goes on with another ray.
    Item* item = items[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(items.size())))].get();
    engine::GameObject* go = item != nullptr ? item->instantiatePickup(1, RigidBodyState::Active) : nullptr;
    if (go == nullptr) {
        return false;
    }
    go->setActive(true);
    // One unit above the hit point, so the active body starts clear of the ground and drops onto
    // it.
    go->transform().setPosition(hit.point + engine::Vector3::up());
    go->transform().setRotation(engine::Quaternion::euler(basePitch, baseYaw, baseRoll));
    // Comes after the pose is set in world space; the flag keeps that pose, so the distributor's
    // own position and rotation do not shift the item.
    go->transform().setParent(&transform(), true);
    return true;
}

void RandomItemDistributor::removeAllItemsOfType()
{
    // Counts down because each destruction shortens the child list at once. Counting up would skip
    // the child that moves into the freed place.
    for (int i = transform().childCount() - 1; i >= 0; --i) {
        engine::Object::destroyImmediate(&transform().getChild(i)->gameObject());
    }
}

void RandomItemDistributor::removeAllRigidBodies()
{
    for (engine::GameObject* child : childrenOf(transform())) {
        if (auto* rb = child->getComponent<engine::RigidBody>()) {
            // Only the body goes; the item stays where it lies and no longer falls.
            engine::Object::destroyImmediate(rb);
        }
    }
}

void RandomItemDistributor::addAllRigidBodies()
{
    for (engine::GameObject* child : childrenOf(transform())) {
        // Leaves an existing body and its settings alone, so running the action twice does no more
        // than running it once.
        if (child->getComponent<engine::RigidBody>() == nullptr) {
            child->addComponent<engine::RigidBody>();
        }
    }
}

void RandomItemDistributor::randomizeAllRotations()
{
    for (engine::GameObject* child : childrenOf(transform())) {
        child->transform().setRotation(engine::Random::rotation());
    }
}

void RandomItemDistributor::moveAll(const engine::Vector3& v)
{
    for (engine::GameObject* child : childrenOf(transform())) {
        child->transform().setPosition(child->transform().position() + v);
    }
}

int RandomItemDistributor::getItemID(int idx) const
{
    // The index is checked before the slot is read. An empty slot also gives 0, just like an index
    // outside the list.
    if (idx < 0 || idx >= static_cast<int>(items.size()) || items[static_cast<std::size_t>(idx)] == nullptr) {
        return 0;
    }
    return items[static_cast<std::size_t>(idx)]->itemID;
}

void RandomItemDistributor::setItemID(int idx, int nid, std::shared_ptr<Item> it)
{
    (void)nid;
    if (idx >= 0 && idx < static_cast<int>(items.size())) {
        // Takes over the caller's share of the item. A null one empties the slot, which getItemID
        // then reports as 0.
        items[static_cast<std::size_t>(idx)] = std::move(it);
    }
}

void TestItemSpawner::Update()
{
    // Draws run from 0 to 999 and only 991 to 999 go on, nine in a thousand. The chance is per
    // frame, so 100 frames a second give about 0.9 items a second and a faster game throws more.
    if (engine::Random::range(0, DRAW_RANGE) < THROW_FROM) {
        return;
    }
    const ItemPtr item = ItemsDBAccessor::getRandomItem();
    engine::GameObject* go = item != nullptr ? item->instantiatePickup(1, RigidBodyState::Active) : nullptr;
    if (go == nullptr) {
        return;
    }
    go->transform().setPosition(transform().position());
    // An item without a body is still placed, but simply stays there without a push.
    if (auto* rb = go->getComponent<engine::RigidBody>()) {
        rb->addForce(engine::Random::onUnitSphere() * PUSH, engine::ForceMode::Acceleration);
    }
}

namespace {

// Members are listed by hand, so a new field or action has to be added here too. The items list
// and moveAll have no entry.
const auto randomItemDistributorType =
    engine::reflectComponent<RandomItemDistributor>("RandomItemDistributor")
        .usedBy(engine::TypeUse::Editor)
        .field("spawnCount", &RandomItemDistributor::spawnCount)
        .field("chanceOnSand", &RandomItemDistributor::chanceOnSand)
        .field("chanceOnGrass", &RandomItemDistributor::chanceOnGrass)
        .field("chanceOnGround", &RandomItemDistributor::chanceOnGround)
        .field("chanceOnRock", &RandomItemDistributor::chanceOnRock)
        .field("basePitch", &RandomItemDistributor::basePitch)
        .field("baseYaw", &RandomItemDistributor::baseYaw)
        .field("baseRoll", &RandomItemDistributor::baseRoll)
        .method("distributeRandomItem", &RandomItemDistributor::distributeRandomItem)
        .method("removeAllItemsOfType", &RandomItemDistributor::removeAllItemsOfType)
        .method("removeAllRigidBodies", &RandomItemDistributor::removeAllRigidBodies)
        .method("addAllRigidBodies", &RandomItemDistributor::addAllRigidBodies)
        .method("randomizeAllRotations", &RandomItemDistributor::randomizeAllRotations);
const auto distributionGroupType =
    engine::reflectComponent<DistributionGroup>("DistributionGroup").usedBy(engine::TypeUse::Editor);
const auto testItemSpawnerType =
    engine::reflectComponent<TestItemSpawner>("TestItemSpawner").usedBy(engine::TypeUse::Editor);

} // namespace
