// The physics components as content files and scripts see them.
#include "engine/reflect/EngineTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Joint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Mesh.h"
#include "engine/render/TerrainData.h"

#include <memory>

namespace engine {

namespace {

// Each half of a limit pair is written by its own setter call. Going from twist limits (-10, 40)
// to (-20, 60) low first therefore passes through (-20, 40), because the low setter reads the
// current high limit back and hands it on unchanged.
void registerJoints()
{
    // connectedBody may be given as a game object, which decodes to the body found on it; an
    // object without one is refused before the setter runs, while null is passed on as a valid
    // value.
    reflectComponent<Joint>("engine.Joint")
        .builtIn()
        .property("connectedBody", &Joint::connectedBody, &Joint::setConnectedBody)
        .property("anchor", &Joint::anchor, &Joint::setAnchor)
        .property("axis", &Joint::axis, &Joint::setAxis)
        .property("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor,
                  &Joint::setAutoConfigureConnectedAnchor);
    // base<Joint>() records the base type and a pointer conversion, so Joint's accessors receive a
    // real Joint address when they are used on a derived joint.
    reflectComponent<HingeJoint>("engine.HingeJoint")
        .builtIn()
        .base<Joint>()
        .property("useLimits", &HingeJoint::useLimits, &HingeJoint::setUseLimits)
        .property("useSpring", &HingeJoint::useSpring, &HingeJoint::setUseSpring);
    // It adds no members of its own, yet needs the entry to have a registered name and its link to
    // Joint.
    reflectComponent<FixedJoint>("engine.FixedJoint").builtIn().base<Joint>();
    // The limits are set in pairs; each field keeps the other half of its pair.
    reflectComponent<CharacterJoint>("engine.CharacterJoint")
        .builtIn()
        .base<Joint>()
        .property("swingAxis", &CharacterJoint::swingAxis, &CharacterJoint::setSwingAxis)
        .property("lowTwistLimit", &CharacterJoint::lowTwistLimit,
                  [](CharacterJoint& j, float low) { j.setTwistLimits(low, j.highTwistLimit()); })
        .property("highTwistLimit", &CharacterJoint::highTwistLimit,
                  [](CharacterJoint& j, float high) { j.setTwistLimits(j.lowTwistLimit(), high); })
        .property("swing1Limit", &CharacterJoint::swing1Limit,
                  [](CharacterJoint& j, float swing1) { j.setSwingLimits(swing1, j.swing2Limit()); })
        .property("swing2Limit", &CharacterJoint::swing2Limit,
                  [](CharacterJoint& j, float swing2) { j.setSwingLimits(j.swing1Limit(), swing2); });
}

} // namespace

// Bases are recorded by type index and not looked up here, so a derived type may be registered
// before or after its base.
void registerPhysicsTypes()
{
    // Registered as an asset, so it travels in shared pointers and has no enabled or built-in
    // mark.
    reflectAsset<PhysicsMaterial>("engine.PhysicsMaterial")
        .field("name", &PhysicsMaterial::name)
        .field("dynamicFriction", &PhysicsMaterial::dynamicFriction)
        .field("staticFriction", &PhysicsMaterial::staticFriction)
        .field("bounciness", &PhysicsMaterial::bounciness);
    // A collider keeps its surface by value: it reads out as a copy, and null means the default.
    reflectComponent<Collider>("engine.Collider")
        .builtIn()
        .property("enabled", &Component::isEnabled, &Component::setEnabled)
        .property("isTrigger", &Collider::isTrigger, &Collider::setIsTrigger)
        .property(
            "material", [](const Collider& c) { return std::make_shared<PhysicsMaterial>(c.material()); },
            [](Collider& c, const std::shared_ptr<PhysicsMaterial>& material) {
                // The values are copied in, so later edits to the asset that was assigned don't
                // reach this collider. Reading makes a new asset each time: editing the result
                // changes nothing here, and two reads compare unequal because asset references
                // compare by pointer.
                c.setMaterial(material != nullptr ? *material : PhysicsMaterial{});
            });
    // Only the shape's own values are declared; enabled, isTrigger and material come from the
    // Collider entry. Being properties, they go through the setters and not straight into members.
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
    // Also a Collider, so it takes over the trigger and material properties. isGrounded has a
    // getter only, and a write to it returns false.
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
    // An asset of another type that can't be seen as the wanted mesh type is refused during
    // decoding, so setSharedMesh sees either a fitting mesh or null.
    reflectComponent<MeshCollider>("engine.MeshCollider")
        .builtIn()
        .base<Collider>()
        .property("sharedMesh", &MeshCollider::sharedMesh, &MeshCollider::setSharedMesh)
        .property("convex", &MeshCollider::convex, &MeshCollider::setConvex);
    // The setter returns nothing, so a write counts as accepted whenever the value decodes, null
    // included.
    reflectComponent<TerrainCollider>("engine.TerrainCollider")
        .builtIn()
        .base<Collider>()
        .property("terrainData", &TerrainCollider::terrainSource,
                  [](TerrainCollider& c, std::shared_ptr<TerrainData> data) { c.setTerrainData(std::move(data)); });
    // Joints refer to a body type that is registered only below, which works because a field keeps
    // just the target's type index.
    registerJoints();
    // The registered name has a lower-case b, unlike the class, and lookups by name must use that
    // spelling. The constraints are flags that can be combined, so they pass as a plain int and
    // not as a named enum: bits 2 and 8 together read as 10 and are cast back as 10. The collision
    // modes are single values, so they carry names, with Discrete for 0 and Continuous for 1.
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
