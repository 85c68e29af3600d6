/*
 * Drifts an item by writing its position directly and steers it round obstacles with raycasts.
 * Start picks the direction; each updatePhysics call then ages the item, removes it when far from
 * the camera, probes ahead, turns curDir and moves. checkDir reads pos, so updatePhysics refreshes
 * pos first. Drifting also ends through stopFloatingItem, when something is right ahead, or
 * through onStoragePickedUp.
 */
#include "world/SmartFloatingItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Reflect.h"
#include "items/StorageInventory.h"
#include "world/FloatingItemsSpawner.h"

#include <array>
#include <span>

namespace {

/// Probes hit collision layer 0 only.
constexpr int PROBE_MASK = 1;
/// Hits gathered along one look-ahead probe, so the item's own colliders can be passed over.
constexpr std::size_t PROBE_HITS = 8;
/// A direction shorter than this is not probed. [Units: m]
constexpr float MIN_DIR_LENGTH = 1e-6f;

engine::Vector3 crossOf(const engine::Vector3& a, const engine::Vector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

} // namespace

void SmartFloatingItem::Start()
{
    bPreferRight = true;
    // Drawn at every start, so a storage loaded from a save drifts on in a fresh direction.
    const float spread = engine::Random::range(-DIR_SPREAD, DIR_SPREAD);
    curDir = (FloatingItemsSpawner::waterDirection + FloatingItemsSpawner::perp * spread).normalized();
    rb = gameObject().getComponent<engine::RigidBody>();
    // Kinematic, so that forces and gravity don't compete with the positions updatePhysics writes;
    // an item without a body skips this.
    if (engine::RigidBody* body = rb.get()) {
        body->setIsKinematic(true);
    }
}

void SmartFloatingItem::OnDestroy()
{
    FloatingItemsSpawner::onItemDestroyed(*this);
}

void SmartFloatingItem::setLoadedDirection(const engine::Vector3& dir)
{
    curDir = dir;
}

float SmartFloatingItem::checkDir(const engine::Vector3& dir)
{
    const float length = dir.magnitude() * lookAhead;
    if (length < MIN_DIR_LENGTH) {
        // A result above lookAhead means clear; the extra 1 keeps it apart from a hit at exactly
        // lookAhead, which counts as blocked.
        return lookAhead + 1.0f;
    }
    std::array<engine::RaycastHit, PROBE_HITS> hits;
    const engine::QueryResult found = engine::Physics::raycastAll(pos, dir, std::span(hits), length, PROBE_MASK);
    for (int i = 0; i < found.count; ++i) {
        const engine::Transform* hitTransform = hits[static_cast<std::size_t>(i)].transform();
        if (hitTransform != nullptr && (hitTransform == &transform() || hitTransform->isChildOf(transform()))) {
            continue; // the item's own body
        }
        rh = hits[static_cast<std::size_t>(i)];
        return rh.distance;
    }
    return lookAhead + 1.0f;
}

void SmartFloatingItem::lerpTowardsDir(const engine::Vector3& v, float dt)
{
    // The result isn't renormalised, so in mid-turn curDir can be shorter than 1, which shortens
    // both the step and the probe.
    curDir = engine::Vector3::moveTowards(curDir, v, TURN_RATE * dt);
}

void SmartFloatingItem::stopFloatingItem()
{
    setEnabled(false);
    speed = 0.0f;
    if (engine::RigidBody* body = rb.get()) {
        body->setIsKinematic(false);
    }
}

bool SmartFloatingItem::updatePhysics(const engine::Vector3& camPos, float dt)
{
    elapsedTime += dt;
    pos = transform().position();
    const float cullDist = FloatingItemsSpawner::spawnDist + CULL_MARGIN;
    if (elapsedTime > MIN_LIFETIME && (pos - camPos).sqrMagnitude() > cullDist * cullDist) {
        engine::Object::destroy(&gameObject());
        return true;
    }
    // For curDir (1, 0, 0) and up (0, 1, 0), c is (0, 0, 1): plusSide leans towards +z and
    // minusSide towards -z.
    const engine::Vector3 c = crossOf(curDir, engine::Vector3::up());
    const engine::Vector3 plusSide = (curDir + c * SIDE_MIX).normalized();
    const engine::Vector3 minusSide = (curDir - c * SIDE_MIX).normalized();
    // Computed before steering, so a turn made below first shows in the next call's movement.
    const engine::Vector3 next = pos + curDir * dt * speed;
    const float w = checkDir(curDir);
    if (w <= lookAhead) {
        const float a = checkDir(minusSide);
        const float b = checkDir(plusSide);
        // With speed 2 and dt 0.02 the step is 0.04, so a hit at 0.03 lies within it and the item
        // stops.
        if (w < speed * dt) {
            stopFloatingItem();
            return false;
        }
        if (a > lookAhead && b > lookAhead) {
            lerpTowardsDir(bPreferRight ? plusSide : minusSide, dt);
        } else {
            // At least one side is blocked here, and the larger distance wins. With lookAhead 3, a
            // = 1 and b = 4 (clear) choose plusSide; a tie goes to minusSide.
            lerpTowardsDir(a < b ? plusSide : minusSide, dt);
        }
    }
    // A stopped item is left to physics: it no longer moves itself.
    if (isEnabled()) {
        transform().setPosition(next);
    }
    return false;
}

void SmartFloatingItem::onStoragePickedUp(StorageInventory& si)
{
    auto* drift = si.gameObject().getComponent<SmartFloatingItem>();
    if (drift == nullptr) {
        return;
    }
    // Only the drift component is destroyed below; the storage object stays. OnDestroy makes this
    // same call, so onItemDestroyed can receive one item twice.
    FloatingItemsSpawner::onItemDestroyed(*drift);
    drift->setEnabled(false);
    engine::Object::destroy(drift);
}

namespace {

const auto smartFloatingItemType = engine::reflectComponent<SmartFloatingItem>("SmartFloatingItem")
                                       .field("curDir", &SmartFloatingItem::curDir)
                                       .field("speed", &SmartFloatingItem::speed)
                                       .field("lookAhead", &SmartFloatingItem::lookAhead);

} // namespace
