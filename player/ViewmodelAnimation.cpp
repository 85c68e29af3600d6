/*
 * Adds a sine of the walking cycle to a slowly moving height offset and writes the sum as the
 * child's local position. Start looks the child up once; without one, cycle and offset still
 * advance but nothing moves.
 */
#include "player/ViewmodelAnimation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/Reflect.h"

#include <cmath>

namespace {

const auto viewmodelType = engine::reflectComponent<ViewmodelAnimation>("ViewmodelAnimation");

} // namespace

void ViewmodelAnimation::Start()
{
    if (transform().childCount() > 0) {
        child = engine::Ref<engine::Transform>(transform().getChild(0));
    }
}

void ViewmodelAnimation::updateViewModelAnim(float speed, bool bOnGround)
{
    const float dt = engine::Time::deltaTime();
    if (bOnGround) {
        cycle += speed * CYCLE_PER_SPEED;
        curGroundOfs = engine::Mathf::moveTowards(curGroundOfs, 0.0f, GROUND_RETURN_RATE * dt);
    } else {
        // The full 0.025 m sink takes half a second at this rate, and landing undoes it in a
        // quarter.
        curGroundOfs = engine::Mathf::moveTowards(curGroundOfs, AIR_OFFSET, AIR_SINK_RATE * dt);
    }
    if (engine::Transform* c = child.get()) {
        c->setLocalPosition(engine::Vector3(0.0f, std::sin(cycle) * BOB_HEIGHT + curGroundOfs, 0.0f));
    }
}
