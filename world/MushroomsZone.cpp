/*
 * Keeps each kind of item in a zone stocked up to its count by casting rays down at random points
 * inside the zone's outline. Start makes a first batch and Update tops up at intervals, both
 * through doUpdate, doUpdateKind and tryAddingItem. The ray is a shared member: Start sets its
 * direction and each attempt sets its origin, so Start has to run before any pass. Items from a
 * loaded game are matched to a zone by position and to a kind by item id, and then count towards
 * the same limit as spawned ones.
 */
#include "world/MushroomsZone.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/Reflect.h"
#include "geometry/scene/Polyline.h"
#include "items/Item.h"
#include "world/PickUpItem.h"
#include "world/StoneDistributor.h"

// An item belongs to the kind when its id equals that of the pick-up on one of the prefabs. Null
// prefabs and those without a PickUpItem are skipped.
bool MushroomKind::hasItem(const Item& item) const
{
    for (const engine::Ref<engine::GameObject>& pfb : prefabs) {
        const PickUpItem* pickup = pfb != nullptr ? pfb->getComponent<PickUpItem>() : nullptr;
        if (pickup != nullptr && pickup->getItemID() == item.itemID) {
            return true;
        }
    }
    return false;
}

// References that have become null would otherwise go on counting towards the kind's limit and
// keep their places from being refilled.
void MushroomKind::removeNullInstances()
{
    std::erase_if(instances, [](const engine::Ref<engine::GameObject>& go) { return go == nullptr; });
}

void MushroomsZone::Start()
{
    r.direction = engine::Vector3::down();
    pl = gameObject().getComponent<Polyline>();
    // While a game is being read the first batch is skipped, which leaves the places open for
    // items handed in by addLoadedMushroomItem. Later top-ups in Update do not depend on this
    // check.
    if (!StoneDistributor::isReadingGameSafe()) {
        // Each round makes two passes and a pass adds at most one item per kind, so a kind starts
        // with no more than twice START_ROUNDS items, fewer if attempts fail or its count is
        // reached.
        for (int round = 0; round < START_ROUNDS; ++round) {
            doUpdate(0.0f);
            doUpdate(0.0f);
        }
    }
}

void MushroomsZone::Update()
{
    curDelay += engine::Time::deltaTime();
    // The timer restarts from zero, so any excess is dropped: with a delay of 10, reaching 10.02
    // runs one pass and the 0.02 is not carried over. A long frame therefore still gives a single
    // pass.
    if (curDelay > delayBetweenUpdates) {
        doUpdate(curDelay);
        curDelay = 0.0f;
    }
}

void MushroomsZone::doUpdate(float deltaTime)
{
    for (const std::shared_ptr<MushroomKind>& k : kinds) {
        if (k != nullptr) {
            doUpdateKind(*k, deltaTime);
        }
    }
}

void MushroomsZone::doUpdateKind(MushroomKind& k, float deltaTime)
{
    (void)deltaTime;
    // Pruning comes before the size check so that places freed since the last pass can be filled
    // in this one.
    k.removeNullInstances();
    // The comparison is made in signed numbers, so a count of zero or below stops the pass: with
    // no instances and a count of -1, 0 >= -1 holds. Converted to unsigned, -1 would become a huge
    // limit.
    if (static_cast<int>(k.instances.size()) >= k.count || pl == nullptr) {
        return;
    }
    // Random points often fail the ground tests, so several are tried. The first success ends the
    // pass, which keeps growth to one item per kind.
    for (int attempt = 0; attempt < ATTEMPTS_PER_PASS; ++attempt) {
        const engine::Vector3 p = pl->getRandomWorldPointInsideXZ();
        r.origin = engine::Vector3(p.x, PROBE_HEIGHT, p.z);
        if (tryAddingItem(k)) {
            return;
        }
    }
}

// Expects r to be aimed already. All ground tests come before the copy is made, because a copy
// rejected afterwards would have to be removed again.
bool MushroomsZone::tryAddingItem(MushroomKind& k)
{
    engine::RaycastHit hit;
    if (!engine::Physics::raycast(r, hit, ScatterProbe::LENGTH, ScatterProbe::MASK)) {
        return false;
    }
    const engine::Terrain* terrain = ScatterProbe::terrainOf(hit);
    // The values are positional, in the order grass, sand, ground, rock, which differs from the
    // order of the reflected fields below.
    const SplatChances chances{k.chanceOnGrass, k.chanceOnSand, k.chanceOnGround, k.chanceOnRock};
    if (terrain == nullptr || !chances.passes(hit.point, *terrain)) {
        return false;
    }
    const engine::Vector3 normal = hit.normal.normalized();
    // For unit vectors the dot product is the cosine of the slope: a minDot of 0.5 accepts ground
    // tilted up to 60 degrees, while 1 accepts only level ground.
    if (engine::Vector3::dot(normal, engine::Vector3::up()) < k.minDot) {
        return false;
    }
    engine::GameObject* go = ScatterProbe::copyRandom(k.prefabs);
    if (go == nullptr) {
        return false;
    }
    engine::Transform& t = go->transform();
    t.setPosition(hit.point);
    // Turns the item's up axis onto the ground normal, so it stands square to a slope.
    t.setRotation(engine::Quaternion::fromToRotation(engine::Vector3::up(), normal));
    t.setParent(&transform(), true);
    if (auto* pickup = go->getComponent<PickUpItem>()) {
        pickup->sourceDistributor = DistributorType::MushroomsZone;
    }
    k.instances.emplace_back(go);
    return true;
}

bool MushroomsZone::containsPointWorldXZ(const engine::Vector3& p) const
{
    // Start fills pl, so a query made before that looks the outline up directly. The point is
    // moved into the outline's local space because the test works in those coordinates.
    const Polyline* outline = pl != nullptr ? pl.get() : gameObject().getComponent<Polyline>();
    return outline != nullptr && outline->localContainsPointXZ(outline->transform().inverseTransformPoint(p));
}

MushroomsZone* MushroomsZone::findPointZone(const engine::Vector3& p)
{
    // Where zones overlap, the first one in the list wins.
    for (MushroomsZone* zone : zones) {
        if (zone->containsPointWorldXZ(p)) {
            return zone;
        }
    }
    return nullptr;
}

void MushroomsZone::addLoadedMushroomItem(PickUpItem& pui)
{
    // An item outside all zones is left as it is.
    if (MushroomsZone* zone = findPointZone(pui.transform().position())) {
        zone->addLoadedMushroomItem2(pui);
    }
}

void MushroomsZone::addLoadedMushroomItem2(PickUpItem& pui)
{
    const std::shared_ptr<Item>& item = pui.item;
    if (item == nullptr) {
        return;
    }
    // The count is not checked here, so loaded items can exceed it; doUpdateKind then adds none
    // until enough are gone. The loop does not stop at a match, so an item that fits two kinds
    // counts towards both.
    for (const std::shared_ptr<MushroomKind>& k : kinds) {
        if (k != nullptr && k->hasItem(*item)) {
            k->instances.emplace_back(&pui.gameObject());
            pui.transform().setParent(&transform(), true);
        }
    }
}

namespace {

// The list of instances is not reflected, as it is filled at run time by spawning and loading.
const auto mushroomKindType = engine::reflectAsset<MushroomKind>("MushroomKind")
                                  .field("prefabs", &MushroomKind::prefabs)
                                  .field("count", &MushroomKind::count)
                                  .field("chanceOnGrass", &MushroomKind::chanceOnGrass)
                                  .field("chanceOnRock", &MushroomKind::chanceOnRock)
                                  .field("chanceOnGround", &MushroomKind::chanceOnGround)
                                  .field("chanceOnSand", &MushroomKind::chanceOnSand)
                                  .field("minDot", &MushroomKind::minDot);
const auto mushroomsZoneType = engine::reflectComponent<MushroomsZone>("MushroomsZone")
                                   .field("kinds", &MushroomsZone::kinds)
                                   .field("delayBetweenUpdates", &MushroomsZone::delayBetweenUpdates);

// Empties the zone list on a static reset, so findPointZone does not go through zones from before
// it.
const engine::StaticReset staticReset{[] { MushroomsZone::zones.clear(); }};

} // namespace
