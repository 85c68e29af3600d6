// The physics components as content files and scripts see them.
#include "engine/reflect/EngineTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Joint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Mesh.h"

namespace engine {

void registerPhysicsTypes()
{
    reflectComponent<Collider>("engine.Collider")
        .builtIn()
        .property("enabled", &Component::isEnabled, &Component::setEnabled)
        .property("isTrigger", &Collider::isTrigger, &Collider::setIsTrigger);
    reflectComponent<BoxCollider>("engine.BoxCollider")
        .builtIn()
        .base<Collider>()
        .property("center", &BoxCollider::center, &BoxCollider::setCenter)
        .property("size", &BoxCollider::size, &BoxCollider::setSize);
    reflectComponent<SphereCollider>("engine.SphereCollider")
        .builtIn()
        .base<Collider>()
        .property("center", &SphereCollider::center, &SphereCollider::setCenter)
        .property("radius", &SphereCollider::radius, &SphereCollider::setRadius);
    reflectComponent<CapsuleCollider>("engine.CapsuleCollider")
        .builtIn()
        .base<Collider>()
        .property("center", &CapsuleCollider::center, &CapsuleCollider::setCenter)
        .property("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius)
        .property("height", &CapsuleCollider::height, &CapsuleCollider::setHeight)
        .property("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection);
    reflectComponent<CharacterController>("engine.CharacterController")
        .builtIn()
        .base<Collider>()
        .property("center", &CharacterController::center, &CharacterController::setCenter)
        .property("height", &CharacterController::height, &CharacterController::setHeight)
        .property("radius", &CharacterController::radius, &CharacterController::setRadius)
        .property("slopeLimit", &CharacterController::slopeLimit, &CharacterController::setSlopeLimit)
        .property("stepOffset", &CharacterController::stepOffset, &CharacterController::setStepOffset)
        .property("skinWidth", &CharacterController::skinWidth, &CharacterController::setSkinWidth)
        .property("minMoveDistance", &CharacterController::minMoveDistance, &CharacterController::setMinMoveDistance)
        .property("isGrounded", &CharacterController::isGrounded);
    reflectComponent<MeshCollider>("engine.MeshCollider")
        .builtIn()
        .base<Collider>()
        .property("sharedMesh", &MeshCollider::sharedMesh, &MeshCollider::setSharedMesh)
        .property("convex", &MeshCollider::convex, &MeshCollider::setConvex);
    reflectComponent<Joint>("engine.Joint")
        .builtIn()
        .property("connectedBody", &Joint::connectedBody, &Joint::setConnectedBody)
        .property("anchor", &Joint::anchor, &Joint::setAnchor)
        .property("axis", &Joint::axis, &Joint::setAxis)
        .property("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor,
                  &Joint::setAutoConfigureConnectedAnchor);
    reflectComponent<HingeJoint>("engine.HingeJoint")
        .builtIn()
        .base<Joint>()
        .property("useLimits", &HingeJoint::useLimits, &HingeJoint::setUseLimits)
        .property("useSpring", &HingeJoint::useSpring, &HingeJoint::setUseSpring);
    reflectComponent<RigidBody>("engine.Rigidbody")
        .builtIn()
        .property("mass", &RigidBody::mass, &RigidBody::setMass)
        .property("drag", &RigidBody::drag, &RigidBody::setDrag)
        .property("angularDrag", &RigidBody::angularDrag, &RigidBody::setAngularDrag)
        .property("useGravity", &RigidBody::useGravity, &RigidBody::setUseGravity)
        .property("isKinematic", &RigidBody::isKinematic, &RigidBody::setIsKinematic)
        .property(
            "constraints", [](const RigidBody& b) { return static_cast<int>(b.constraints()); },
            [](RigidBody& b, int flags) { b.setConstraints(static_cast<RigidBodyConstraints>(flags)); })
        .property("collisionDetectionMode", &RigidBody::collisionDetectionMode, &RigidBody::setCollisionDetectionMode,
                  {"Discrete", "Continuous"})
        .property("velocity", &RigidBody::velocity, &RigidBody::setVelocity);
}

} // namespace engine
