/*
 * Splits a door's motion between two methods that share state: onPlayerUse turns a resting state
 * into a moving one, and Update moves lp towards the matching goal and turns the moving state back
 * into a resting one on arrival. Awake has to run first, because it finds the leaf and derives
 * both goals from the leaf's authored position.
 */
#include "world/BuildableWithMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/reflect/Reflect.h"

namespace {

const auto moverType = engine::reflectComponent<BuildableWithMover>("BuildableWithMover")
                           .base<CustomInteractionable>()
                           .field("moveSpeed", &BuildableWithMover::moveSpeed);

/// One step of at most maxStep from cur towards goal.
engine::Vector3 stepTowards(const engine::Vector3& cur, const engine::Vector3& goal, float maxStep)
{
    const engine::Vector3 d = goal - cur;
    const float len = d.magnitude();
    // Returning goal itself prevents overshoot, and the zero test keeps the division away from a
    // zero length. At 2 m/s and a 0.02 s frame, maxStep is 0.04.
    return len <= maxStep || len == 0.0f ? goal : cur + d * (maxStep / len);
}

} // namespace

void BuildableWithMover::Awake()
{
    setCustomHintLabel("Door");
    setCustomHintText("Press use to open/close");
    // Without a child, mover stays empty and Update returns early.
    if (transform().childCount() == 0) {
        return;
    }
    engine::Transform* leaf = transform().getChild(0);
    mover = engine::Ref<engine::Transform>(leaf);
    if (leaf->gameObject().getComponent<engine::NavMeshObstacle>() == nullptr) {
        auto* obstacle = engine::addComponentBy<BuildableWithMover, engine::NavMeshObstacle>(leaf->gameObject());
        obstacle->carving = true;
    }
    lp = leaf->localPosition();
    lp_closed = lp;
    lp_open = lp_closed + engine::Vector3{0.0f, OPEN_LIFT, 0.0f};
}

void BuildableWithMover::onPlayerUse(PlayerInventory* pi)
{
    (void)pi;
    if (state == CLOSED) {
        state = OPENING;
    } else if (state == OPEN) {
        state = CLOSING;
    }
}

void BuildableWithMover::Update()
{
    engine::Transform* leaf = mover.get();
    if (leaf == nullptr) {
        return;
    }
    if (state == OPENING || state == CLOSING) {
        const engine::Vector3 goal = state == OPENING ? lp_open : lp_closed;
        lp = stepTowards(lp, goal, moveSpeed * engine::Time::deltaTime());
        // The limit is a squared distance, so 0.001 means about 0.03 m. Snapping to goal stops
        // small errors from building up over many uses.
        if ((lp - goal).sqrMagnitude() < ARRIVED_SQ) {
            lp = goal;
            state = state == OPENING ? OPEN : CLOSED;
        }
    }
    // Written on resting frames too, so a local position set on the leaf by other code lasts only
    // until the next Update.
    leaf->setLocalPosition(lp);
}
