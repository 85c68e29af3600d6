// Joints and their kinds: hinge, character and fixed.
#include "engine/physics/Joint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"

namespace engine {

// The copy takes the settings and the connected body, but its jointId stays 0: it never shares the
// original's world joint and gets its own once enabled.
Joint::Joint(const Joint& other)
    : Component(other), desc(other.desc), connected(other.connected), bPreprocessing(other.bPreprocessing)
{
    desc.bodyA = nullptr;
    desc.bodyB = nullptr;
}

void Joint::setConnectedBody(RigidBody* body)
{
    connected = Ref<RigidBody>(body);
    settingsChanged();
}

void Joint::setAnchor(const Vector3& a)
{
    desc.anchor = a;
    settingsChanged();
}

void Joint::setAxis(const Vector3& a)
{
    desc.axis = a;
    settingsChanged();
}

Vector3 Joint::connectedAnchor() const
{
    // An anchor that was set is returned as stored; otherwise it is worked out from the current
    // transforms on each call.
    if (desc.connectedAnchor)
        return *desc.connectedAnchor;
    // With unrotated, unscaled objects at (0,2,0) and (0,5,0), anchor (0,1,0) lies at world
    // (0,3,0), which is (0,-2,0) for the connected body.
    const Vector3 world = transform().transformPoint(desc.anchor);
    return connected ? connected->transform().inverseTransformPoint(world) : world;
}

void Joint::setConnectedAnchor(const Vector3& a)
{
    desc.connectedAnchor = a;
    settingsChanged();
}

void Joint::setAutoConfigureConnectedAnchor(bool automatic)
{
    // The empty optional is itself the automatic flag. Switching it off stores the value derived
    // at this moment, or keeps one already set.
    if (automatic)
        desc.connectedAnchor.reset();
    else
        desc.connectedAnchor = connectedAnchor();
    settingsChanged();
}

bool Joint::isConnected() const
{
    // A nonzero id alone is not enough, so the world is asked whether it still has the joint.
    return jointId != 0 && PhysicsSystem::get().world().hasJoint(jointId);
}

void Joint::OnEnable()
{
    PhysicsSystem::get().jointEntered(*this);
    tryConnect();
}

void Joint::OnDisable()
{
    disconnect();
    PhysicsSystem::get().jointLeft(*this);
}

void Joint::settingsChanged()
{
    // An inactive joint only stores its settings; OnEnable builds from them later.
    if (!isActiveAndEnabled())
        return;
    disconnect();
    tryConnect();
}

void Joint::tryConnect()
{
    if (isConnected())
        return;
    // An id the world no longer knows is dropped here, so an early return below leaves the joint
    // plainly unconnected.
    jointId = 0;
    RigidBody* own = gameObject().getComponent<RigidBody>();
    if (!own || !own->physicsObject())
        return;
    // A null bodyB ties the joint to the world, so a connected body without a physics object must
    // wait instead of passing null.
    if (connected && !connected->physicsObject())
        return;
    // Work on a copy: the stored anchors stay unscaled and the body pointers do not outlive this
    // call.
    JointDesc d = desc;
    d.bodyA = own->physicsObject();
    d.bodyB = connected ? connected->physicsObject() : nullptr;
    // Anchor (0,1,0) under scale (2,2,2) becomes (0,2,0). Without a connected body the other
    // anchor is in world space and stays unscaled.
    d.anchor = Vector3::scale(desc.anchor, transform().lossyScale());
    if (d.connectedAnchor && connected)
        d.connectedAnchor = Vector3::scale(*d.connectedAnchor, connected->transform().lossyScale());
    describe(d);
    jointId = PhysicsSystem::get().world().createJoint(d);
}

void Joint::disconnect()
{
    if (jointId != 0)
        PhysicsSystem::get().world().destroyJoint(jointId);
    jointId = 0;
}

void HingeJoint::setUseLimits(bool use)
{
    bUseLimits = use;
    settingsChanged();
}

void HingeJoint::setLimits(const JointLimits& limits)
{
    hingeLimits = limits;
    settingsChanged();
}

void HingeJoint::setUseSpring(bool use)
{
    bUseSpring = use;
    settingsChanged();
}

void HingeJoint::setSpring(const JointSpring& spring)
{
    hingeSpring = spring;
    settingsChanged();
}

float HingeJoint::angle() const
{
    // Zero also stands for an unconnected hinge; isConnected tells the two apart.
    return isConnected() ? PhysicsSystem::get().world().jointAngle(worldJoint()) : 0.0f;
}

void HingeJoint::describe(JointDesc& d) const
{
    d.type = JointType::Hinge;
    d.useLimits = bUseLimits;
    d.limits = hingeLimits;
    d.useSpring = bUseSpring;
    d.spring = hingeSpring.spring;
    d.damper = hingeSpring.damper;
    d.targetPosition = hingeSpring.targetPosition;
}

void CharacterJoint::setSwingAxis(const Vector3& axis)
{
    swing = axis;
    settingsChanged();
}

void CharacterJoint::setTwistLimits(float low, float high)
{
    lowTwist = low;
    highTwist = high;
    settingsChanged();
}

void CharacterJoint::setSwingLimits(float swing1Degrees, float swing2Degrees)
{
    swing1 = swing1Degrees;
    swing2 = swing2Degrees;
    settingsChanged();
}

void CharacterJoint::describe(JointDesc& d) const
{
    d.type = JointType::Character;
    d.swingAxis = swing;
    // Unlike the hinge, this kind has no switch for its limits.
    d.useLimits = true;
    d.limits = JointLimits{lowTwist, highTwist};
    d.swing1Limit = swing1;
    d.swing2Limit = swing2;
}

} // namespace engine
