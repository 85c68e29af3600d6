/*
 * Makes the pusher and its pushPower known to reflection and turns controller hits into a velocity
 * on the touched body.
 */
#include "player/FirstPersonController_Pusher.h"

#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Reflect.h"

namespace {

const auto pusherType = engine::reflectComponent<FirstPersonController_Pusher>("FirstPersonController_Pusher")
                            .field("pushPower", &FirstPersonController_Pusher::pushPower);

} // namespace

void FirstPersonController_Pusher::OnControllerColliderHit(const engine::ControllerColliderHit& hit)
{
    engine::RigidBody* body = hit.rigidbody();
    if (body == nullptr || body->isKinematic() || hit.moveDirection.y < MIN_PUSH_DIR_Y) {
        return;
    }
    // Replaces the old velocity instead of adding to it, so a falling body also loses its vertical
    // speed.
    body->setVelocity(engine::Vector3(hit.moveDirection.x, 0.0f, hit.moveDirection.z) * pushPower);
}
