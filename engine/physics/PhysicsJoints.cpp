// Joints of the physics world, all on Bullet's six-axis spring constraint. Angles are right-handed
// about the joint axis, turning the joint's own body relative to what it hangs on.
#include "engine/physics/BulletBridge.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// Axes shorter than this cannot give a joint its frame.
constexpr float MIN_AXIS_LENGTH = 1e-6f;
/// Bullet reads lower > upper as a free axis.
constexpr float FREE_LOWER = 1.0f;
constexpr float FREE_UPPER = -1.0f;

btScalar radians(float degrees)
{
    return degrees * SIMD_RADS_PER_DEG;
}

/// Joint frame in the body's object space: x along the axis, y along the swing axis made orthogonal.
btTransform jointFrame(const JointDesc& d)
{
    // Needs an axis of nonzero length; createJoint rejects shorter ones before it gets here.
    btVector3 x = toBt(d.axis).normalized();
    btVector3 y = toBt(d.swingAxis);
    // Takes out the part of the swing axis that lies along x: with x = (1, 0, 0), a swing axis of
    // (1, 1, 0) becomes (0, 1, 0).
    y -= x * x.dot(y);
    // A zero swing axis, or one parallel to the joint axis, leaves nothing to normalise, so any
    // perpendicular direction is used.
    if (y.length() < MIN_AXIS_LENGTH) {
        btVector3 unusedZ;
        btPlaneSpace1(x, y, unusedZ);
    }
    y.normalize();
    const btVector3 z = x.cross(y);
    // The constructor takes its values row by row, so the three axes end up as the columns.
    const btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    return btTransform(basis, toBt(d.anchor));
}

// Locks all three linear axes at zero to hold the anchors together, then opens the angular axes by
// joint type. Angular axis 0 is the joint axis, 1 and 2 are the swings.
void applyLimits(btGeneric6DofSpring2Constraint& c, const JointDesc& d)
{
    c.setLinearLowerLimit(btVector3(0, 0, 0));
    c.setLinearUpperLimit(btVector3(0, 0, 0));
    switch (d.type) {
    case JointType::Hinge: {
        // Sorting lets limits come in either order; {30, -30} passed on unsorted would be read as
        // a free axis.
        const btScalar low = d.useLimits ? radians(std::min(d.limits.low, d.limits.high)) : FREE_LOWER;
        const btScalar high = d.useLimits ? radians(std::max(d.limits.low, d.limits.high)) : FREE_UPPER;
        c.setAngularLowerLimit(btVector3(low, 0, 0));
        c.setAngularUpperLimit(btVector3(high, 0, 0));
        break;
    }
    case JointType::Character: {
        // The sign is dropped because the range is symmetric: a limit of -20 would otherwise give
        // lower 20, upper -20, a free axis.
        const btScalar s1 = radians(std::fabs(d.swing1Limit));
        const btScalar s2 = radians(std::fabs(d.swing2Limit));
        c.setAngularLowerLimit(btVector3(radians(std::min(d.limits.low, d.limits.high)), -s1, -s2));
        c.setAngularUpperLimit(btVector3(radians(std::max(d.limits.low, d.limits.high)), s1, s2));
        break;
    }
    case JointType::Fixed:
        c.setAngularLowerLimit(btVector3(0, 0, 0));
        c.setAngularUpperLimit(btVector3(0, 0, 0));
        break;
    }
    // Indices 0 to 2 are the linear axes, so 3 is rotation about the joint axis. Negative
    // stiffness or damping counts as zero.
    if (d.type == JointType::Hinge && d.useSpring) {
        c.enableSpring(3, true);
        c.setStiffness(3, std::max(0.0f, d.spring));
        c.setDamping(3, std::max(0.0f, d.damper));
        c.setEquilibriumPoint(3, radians(d.targetPosition));
    }
}

// The joint's own body must belong to this world and be neither static nor a controller. The
// connected body may be null, meaning the world; otherwise it obeys the same rules and must differ
// from the first.
bool jointBodiesValid(const PhysicsWorld& world, const JointDesc& d)
{
    if (!world.contains(d.bodyA) || d.bodyA->kind() == ObjectKind::Static || d.bodyA->kind() == ObjectKind::Controller)
        return false;
    if (d.bodyB && (!world.contains(d.bodyB) || d.bodyB == d.bodyA || d.bodyB->kind() == ObjectKind::Static ||
                    d.bodyB->kind() == ObjectKind::Controller))
        return false;
    return true;
}

} // namespace

// Returns 0 when the description is rejected, otherwise the id that the other joint methods take.
int PhysicsWorld::createJoint(const JointDesc& d)
{
    if (!jointBodiesValid(*this, d)) {
        Log::error("PhysicsWorld::createJoint: the joint needs a body and, if any, a different connected body");
        return 0;
    }
    if (toBt(d.axis).length() < MIN_AXIS_LENGTH) {
        Log::error("PhysicsWorld::createJoint: the joint axis is zero");
        return 0;
    }
    btRigidBody& own = *d.bodyA->body;
    // Bullet's shared fixed body sits at the origin, so frames relative to it are in world space.
    btRigidBody& other = d.bodyB ? *d.bodyB->body : btTypedConstraint::getFixedBody();
    // jointFrame works in object space, while Bullet wants the frame relative to the rigid body's
    // own transform; inverseOffset converts between them.
    const btTransform ownFrame = d.bodyA->storage->inverseOffset * jointFrame(d);
    const btTransform worldFrame = own.getWorldTransform() * ownFrame;
    // Both frames coincide at the bodies' current poses, so the pose at creation is angle zero.
    btTransform otherFrame = other.getWorldTransform().inverse() * worldFrame;
    if (d.connectedAnchor) {
        const btVector3 anchor = toBt(*d.connectedAnchor);
        // Replaces only the position and keeps the orientation. If the two anchors lie apart, the
        // solver pulls them together.
        otherFrame.setOrigin(d.bodyB ? d.bodyB->storage->inverseOffset * anchor : anchor);
    }
    JointRecord record;
    record.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(own, other, ownFrame, otherFrame, RO_XYZ);
    record.bodyA = d.bodyA;
    record.bodyB = d.bodyB;
    applyLimits(*record.constraint, d);
    // The world keeps only this raw pointer; the record owns the constraint. Passing true turns
    // off collisions between the two linked bodies.
    impl->world.addConstraint(record.constraint.get(), true);
    const int id = impl->nextJointId++;
    d.bodyA->joints.push_back(id);
    if (d.bodyB)
        d.bodyB->joints.push_back(id);
    // A sleeping body would not react to its new joint.
    own.activate(true);
    impl->joints.emplace(id, std::move(record));
    return id;
}

// An unknown id is ignored, so destroying a joint twice does nothing more.
void PhysicsWorld::destroyJoint(int id)
{
    auto found = impl->joints.find(id);
    if (found == impl->joints.end())
        return;
    // Must come before the erase below, which frees the constraint the world still points to.
    impl->world.removeConstraint(found->second.constraint.get());
    for (PhysicsObject* body : {found->second.bodyA, found->second.bodyB}) {
        if (!body)
            continue;
        auto& list = body->joints;
        list.erase(std::remove(list.begin(), list.end(), id), list.end());
        // Wakes what the joint was holding; a sleeping body would otherwise stay hanging in place.
        if (body->body)
            body->body->activate(true);
    }
    impl->joints.erase(found);
}

bool PhysicsWorld::hasJoint(int id) const
{
    return impl->joints.count(id) != 0;
}

// Returns degrees, or 0 for an unknown id, which looks the same as a joint at its starting angle.
float PhysicsWorld::jointAngle(int id) const
{
    auto found = impl->joints.find(id);
    if (found == impl->joints.end())
        return 0.0f;
    btGeneric6DofSpring2Constraint& c = *found->second.constraint;
    // getAngle returns a cached value, so it is first recomputed from the bodies' current poses.
    c.calculateTransforms();
    return c.getAngle(0) * SIMD_DEGS_PER_RAD;
}

} // namespace engine
