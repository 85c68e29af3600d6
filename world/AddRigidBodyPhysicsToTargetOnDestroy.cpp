/*
 * Gives the target object a rigid body at the moment the component holding the reference is
 * destroyed, and registers the component with its target field for content.
 */
#include "world/AddRigidBodyPhysicsToTargetOnDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Reflect.h"

void AddRigidBodyPhysicsToTargetOnDestroy::OnDestroy()
{
    engine::GameObject* go = target.get();
    if (go == nullptr) {
        engine::Log::warning("AddRigidBodyPhysicsToTargetOnDestroy::OnDestroy: [" + gameObject().name() +
                             "] has no target!");
        return;
    }
    // A body that is already there is kept with its settings. This also covers two holders sharing
    // one target: the second finds the first one's body and adds nothing.
    if (go->getComponent<engine::RigidBody>() == nullptr) {
        go->addComponent<engine::RigidBody>();
    }
}

namespace {

const auto addRigidBodyType =
    engine::reflectComponent<AddRigidBodyPhysicsToTargetOnDestroy>("AddRigidBodyPhysicsToTargetOnDestroy")
        .field("target", &AddRigidBodyPhysicsToTargetOnDestroy::target);

} // namespace
