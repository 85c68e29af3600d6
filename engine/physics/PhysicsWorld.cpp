// The Bullet world: objects, bodies, the fixed step and contact tracking.
#include "engine/physics/BulletBridge.h"

#include "engine/core/Log.h"

#include <LinearMath/btQuickprof.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

// Bullet times every stage of a step with its built-in profiler unless told otherwise; nothing
// here reads those timings, so its zone hooks do nothing.
void enterNoProfileZone(const char*) {}
void leaveNoProfileZone() {}

/// Bodies slower than these for a while fall asleep [Units: m/s, rad/s].
constexpr float SLEEP_LINEAR_VELOCITY = 0.1f;
constexpr float SLEEP_ANGULAR_VELOCITY = 0.1f;
/// Lightest dynamic body; a lighter one is raised to this with an error [Units: kg].
constexpr float MIN_MASS = 1e-4f;
/// Fraction of a body's bounding radius that it may travel in a step before swept collision starts.
constexpr float CCD_MOTION_FRACTION = 0.5f;
/// Swept-sphere radius for continuous collision, as a fraction of the bounding radius.
constexpr float CCD_SPHERE_FRACTION = 0.4f;

btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b)
{
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
// A bounciness of 1 against 0 gives 0.5, so a bouncy ball still bounces off a plain floor;
// Bullet's default product would give 0.
btScalar averageRestitution(const btCollisionObject* a, const btCollisionObject* b)
{
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

/// Bullet damping c gives v *= (1 - c)^dt; the engine's drag gives v *= 1 / (1 + drag dt) per step.
btScalar dampingFor(float drag, float dt)
{
    // Zero or negative drag means no damping, and the dt test also keeps the 1 / dt below from
    // dividing by zero.
    if (drag <= 0.0f || dt <= 0.0f)
        return 0.0f;
    // Solves (1 - c)^dt = 1 / (1 + drag dt) for c. Drag 1 at dt 0.02 gives perStep 0.9804, raised
    // to the 50th power 0.3715, so c is about 0.6285. The result depends on dt, so it must be
    // recomputed whenever the step length changes.
    const double perStep = 1.0 / (1.0 + static_cast<double>(drag) * dt);
    return static_cast<btScalar>(std::clamp(1.0 - std::pow(perStep, 1.0 / dt), 0.0, 1.0));
}

btVector3 freezeFactor(RigidBodyConstraints c, RigidBodyConstraints x, RigidBodyConstraints y, RigidBodyConstraints z)
{
    return btVector3(hasFlag(c, x) ? 0.0f : 1.0f, hasFlag(c, y) ? 0.0f : 1.0f, hasFlag(c, z) ? 0.0f : 1.0f);
}

// Null until createObject has set the user pointer, so callers test the result before using it.
PhysicsObject* objectOf(const btCollisionObject* o)
{
    return static_cast<PhysicsObject*>(o->getUserPointer());
}

// The kinds backed by a btRigidBody; the others get a plain btCollisionObject and leave `body`
// null.
bool isBodyKind(ObjectKind kind)
{
    return kind == ObjectKind::Dynamic || kind == ObjectKind::Kinematic;
}

// Puts the smaller pointer first, so (a, b) and (b, a) give the same key. std::less is used
// because a plain < on unrelated pointers has no guaranteed order.
PairKey keyOf(void* a, void* b)
{
    return std::less<void*>()(a, b) ? PairKey{a, b} : PairKey{b, a};
}

} // namespace

// Bullet asks this when two bounding boxes start to overlap; a refused pair gets no manifold and
// so no contact events. The answer is not asked again while the pair lasts, which is why changes
// of layer, trigger or kind re-add the object.
bool LayerPairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const
{
    const auto* a = objectOf(static_cast<btCollisionObject*>(proxy0->m_clientObject));
    const auto* b = objectOf(static_cast<btCollisionObject*>(proxy1->m_clientObject));
    if (!a || !b)
        return false;
    // Tested before the trigger flag, so a static trigger does not report static colliders either.
    if (a->kind() == ObjectKind::Static && b->kind() == ObjectKind::Static)
        return false;
    // Nothing moves either of two static or kinematic solids by contact, and neither reports one
    // (a kinematic trigger still does): skipping them keeps a kinematic building that rests on the
    // ground from paying a narrow phase per part every step.
    const auto isFixed = [](const PhysicsObject& o) {
        return o.kind() == ObjectKind::Static || o.kind() == ObjectKind::Kinematic;
    };
    if (isFixed(*a) && isFixed(*b) && !a->isTrigger() && !b->isTrigger())
        return false;
    // Compares the objects' own layers; the layers of single parts play no role here.
    return matrix->collides(a->layer(), b->layer());
}

// ---- PhysicsObject ----

PhysicsObject::PhysicsObject() : storage(std::make_unique<Storage>()) {}
// The world removes the Bullet object before the record dies.
PhysicsObject::~PhysicsObject()
{
    // `body` points to the same Bullet object, so one delete covers both. It runs before the
    // `storage` member is destroyed, so the shapes outlive the object that refers to them.
    delete object;
}

void* PhysicsObject::partUser(int index) const
{
    return index >= 0 && index < static_cast<int>(partList.size()) ? partList[index].user : nullptr;
}

Vector3 PhysicsObject::position() const
{
    // Bullet's transform is the engine pose times storage->offset; multiplying by the inverse
    // gives back the pose that setPose was handed.
    return fromBt((object->getWorldTransform() * storage->inverseOffset).getOrigin());
}

Quaternion PhysicsObject::rotation() const
{
    return fromBt((object->getWorldTransform() * storage->inverseOffset).getRotation());
}

Bounds PhysicsObject::partBounds(int index) const
{
    if (index < 0 || index >= static_cast<int>(partList.size()))
        return Bounds();
    btVector3 low;
    btVector3 high;
    // A part's index doubles as its child index in the compound. A lone part has no compound
    // wrapper to look into, so the object's own shape is measured.
    if (compound) {
        const btTransform child = object->getWorldTransform() * storage->compound->getChildTransform(index);
        storage->compound->getChildShape(index)->getAabb(child, low, high);
    } else {
        object->getCollisionShape()->getAabb(object->getWorldTransform(), low, high);
    }
    // Passes the midpoint and the full extent, not the half extent: low (0,0,0) and high (2,4,6)
    // give (1,2,3) and (2,4,6).
    return Bounds(fromBt((low + high) * 0.5f), fromBt(high - low));
}

Vector3 PhysicsObject::velocity() const
{
    return body ? fromBt(body->getLinearVelocity()) : Vector3{};
}
Vector3 PhysicsObject::angularVelocity() const
{
    return body ? fromBt(body->getAngularVelocity()) : Vector3{};
}

void PhysicsObject::setVelocity(const Vector3& v)
{
    if (!body || objectKind != ObjectKind::Dynamic)
        return;
    // Bullet stores the velocity as given, so frozen axes are masked here: (3,2,1) with Y frozen
    // becomes (3,0,1).
    body->setLinearVelocity(toBt(v) * body->getLinearFactor());
    // Forces the body awake and restarts its sleep timer; a sleeping body would not move with the
    // new velocity.
    body->activate(true);
}

void PhysicsObject::setAngularVelocity(const Vector3& w)
{
    if (!body || objectKind != ObjectKind::Dynamic)
        return;
    body->setAngularVelocity(toBt(w) * body->getAngularFactor());
    body->activate(true);
}

void PhysicsObject::addForce(const Vector3& force, ForceMode mode)
{
    if (!body || objectKind != ObjectKind::Dynamic)
        return;
    const btVector3 f = toBt(force);
    const btScalar mass = bodySettings.mass;
    // Forces act over the next step, impulses change the velocity at once. The two
    // mass-independent modes multiply by mass so that Bullet's division cancels it: VelocityChange
    // 3 on a 2 kg body is an impulse of 6, which adds 3 m/s.
    switch (mode) {
    case ForceMode::Force:
        body->applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        body->applyCentralForce(f * mass);
        break;
    case ForceMode::Impulse:
        body->applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        body->applyCentralImpulse(f * mass);
        break;
    }
    body->activate(true);
}

void PhysicsObject::addTorque(const Vector3& torque, ForceMode mode)
{
    if (!body || objectKind != ObjectKind::Dynamic)
        return;
    btVector3 t = toBt(torque);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Scale an angular acceleration by the inertia, axis by axis in the body's frame.
        const btMatrix3x3 basis = body->getWorldTransform().getBasis();
        // The transpose of a rotation matrix is its inverse, so this takes the torque from world
        // axes into the body's.
        btVector3 local = basis.transpose() * t;
        const btVector3 inverse = body->getInvInertiaDiagLocal();
        // Dividing by the inverse inertia multiplies by the inertia: 3 rad/s² on an axis with
        // inverse inertia 0.5 needs a torque of 6. An axis with inverse inertia 0 cannot turn and
        // gets 0 instead of a division by zero.
        for (int i = 0; i < 3; ++i)
            local[i] = inverse[i] > 0 ? local[i] / inverse[i] : 0;
        t = basis * local;
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        body->applyTorque(t);
    else
        body->applyTorqueImpulse(t);
    body->activate(true);
}

void PhysicsObject::addRelativeTorque(const Vector3& torque, ForceMode mode)
{
    // Guards just the rotation read below; addTorque itself turns away bodies that are not
    // dynamic.
    if (!body)
        return;
    addTorque(fromBt(quatRotate(body->getWorldTransform().getRotation(), toBt(torque))), mode);
}

void PhysicsObject::addForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode)
{
    if (!body || objectKind != ObjectKind::Dynamic)
        return;
    // Bullet wants the offset from the centre of mass in world axes. A force (0,10,0) applied 2 m
    // along X from the centre also gives a torque of (0,0,20).
    const btVector3 arm = toBt(position) - body->getCenterOfMassPosition();
    btVector3 f = toBt(force);
    // Both the push and the resulting torque scale by mass here; unlike in addTorque, the inertia
    // is not cancelled out.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange)
        f *= bodySettings.mass;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        body->applyForce(f, arm);
    else
        body->applyImpulse(f, arm);
    body->activate(true);
}

Vector3 PhysicsObject::pointVelocity(const Vector3& worldPoint) const
{
    if (!body)
        return Vector3{};
    // Linear velocity plus spin times arm: with no linear velocity and a spin of (0,0,2), a point
    // 3 m along X from the centre moves at (0,6,0).
    return fromBt(body->getVelocityInLocalPoint(toBt(worldPoint) - body->getCenterOfMassPosition()));
}

Vector3 PhysicsObject::centerOfMass() const
{
    // Read without inverseOffset, unlike position(): the origin of Bullet's own frame is the
    // centre of mass.
    return fromBt(object->getWorldTransform().getOrigin());
}

bool PhysicsObject::isSleeping() const
{
    return body && body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsObject::sleep()
{
    if (!body || objectKind != ObjectKind::Dynamic)
        return;
    // Velocities are cleared first, so a body woken later does not resume its old motion.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
}

void PhysicsObject::wakeUp()
{
    if (body && objectKind == ObjectKind::Dynamic)
        body->activate(true);
}

// Must run again when drag or the step length changes: step() calls it on a new dt, while
// createObject and setBodySettings use the last dt.
void PhysicsObject::applyDamping(float dt)
{
    if (body)
        body->setDamping(dampingFor(bodySettings.drag, dt), dampingFor(bodySettings.angularDrag, dt));
}

// ---- PhysicsWorld: objects ----

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>())
{
    // These hooks and the two combine callbacks below are globals in Bullet, so they apply to
    // every Bullet world in the process, not just this one.
    btSetCustomEnterProfileZoneFunc(enterNoProfileZone);
    btSetCustomLeaveProfileZoneFunc(leaveNoProfileZone);
    gCalculateCombinedFrictionCallback = averageFriction;
    gCalculateCombinedRestitutionCallback = averageRestitution;
    // The filter keeps a pointer and reads the matrix at each query, so a changed entry counts for
    // pairs tested from then on.
    impl->pairFilter.matrix = &matrix;
    impl->world.getPairCache()->setOverlapFilterCallback(&impl->pairFilter);
    impl->world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Static objects only change through setPose, which refreshes their bounds itself.
    impl->world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld()
{
    // Joints go first because Bullet constraints refer to the bodies they connect. The objects
    // then leave the world before their records delete them, and no Exit events are sent for
    // contacts still open.
    for (auto& [id, joint] : impl->joints)
        impl->world.removeConstraint(joint.constraint.get());
    impl->joints.clear();
    for (auto& [raw, object] : objects)
        impl->world.removeCollisionObject(object->object);
    objects.clear();
}

void* PhysicsWorld::nativeWorld() const
{
    return &impl->world;
}

bool PhysicsWorld::contains(const PhysicsObject* object) const
{
    // Looks up the address without dereferencing it, so a pointer to a destroyed record yields
    // false unless a newer record has taken that address.
    return object && objects.count(const_cast<PhysicsObject*>(object)) != 0;
}

namespace {

// The group does not decide who collides: objects are added with mask -1, and the overlap callback
// set in the constructor replaces Bullet's group and mask test.
int filterGroup(const PhysicsObject& o)
{
    return o.kind() == ObjectKind::Static ? 2 : 1;
}

// Brings a body in line with its kind and settings. The collision shape must already be set, since
// inertia and sweep sizes are measured from it; callers run this again after changing shape, kind
// or settings.
void configureBody(PhysicsObject& o, btRigidBody& body, const btVector3& gravity)
{
    const BodySettings& s = o.settings();
    const bool dynamic = o.kind() == ObjectKind::Dynamic;
    btVector3 inertia(0, 0, 0);
    // Bullet treats mass 0 as immovable, which suits kinematic bodies. A dynamic body given 0 or a
    // negative mass gets 0.0001 kg and stays movable.
    const btScalar mass = dynamic ? std::max(MIN_MASS, s.mass) : 0.0f;
    if (dynamic)
        body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    // Read after setMassProps, which itself sets or clears Bullet's static flag according to the
    // mass; flags read earlier would undo that.
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (!dynamic)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    body.setActivationState(dynamic ? ACTIVE_TAG : DISABLE_DEACTIVATION);
    // setActivationState refuses to leave DISABLE_DEACTIVATION, so without the forced call a
    // kinematic body turned dynamic could never fall asleep.
    body.forceActivationState(dynamic ? ACTIVE_TAG : DISABLE_DEACTIVATION);
    body.setLinearFactor(freezeFactor(s.constraints, RigidBodyConstraints::FreezePositionX,
                                      RigidBodyConstraints::FreezePositionY, RigidBodyConstraints::FreezePositionZ));
    body.setAngularFactor(freezeFactor(s.constraints, RigidBodyConstraints::FreezeRotationX,
                                       RigidBodyConstraints::FreezeRotationY, RigidBodyConstraints::FreezeRotationZ));
    body.setSleepingThresholds(SLEEP_LINEAR_VELOCITY, SLEEP_ANGULAR_VELOCITY);
    if (s.useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(gravity);
    } else {
        // The flag keeps Bullet from handing the world's gravity back to this body when it is
        // added to the world or when the world's gravity changes.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    btVector3 centre;
    btScalar radius = 0;
    body.getCollisionShape()->getBoundingSphere(centre, radius);
    // A threshold of 0 turns swept collision off. With a bounding radius of 0.5 m, sweeping starts
    // above 0.25 m of travel per step and uses a 0.2 m sphere.
    body.setCcdMotionThreshold(s.continuous ? radius * CCD_MOTION_FRACTION : 0.0f);
    body.setCcdSweptSphereRadius(s.continuous ? radius * CCD_SPHERE_FRACTION : 0.0f);
    // setMassProps changes the inertia in body axes; this derives the world-space one from it and
    // the current orientation.
    body.updateInertiaTensor();
}

} // namespace

// Builds the record completely before adding it to the Bullet world. The world owns the result;
// the returned pointer holds until destroyObject or the world's end.
PhysicsObject* PhysicsWorld::createObject(ObjectKind kind, bool trigger, int layer, const Vector3& position,
                                          const Quaternion& rotation, std::vector<PhysicsPart> parts,
                                          const BodySettings& settings)
{
    auto owned = std::make_unique<PhysicsObject>();
    PhysicsObject* o = owned.get();
    o->world = this;
    o->objectKind = kind;
    o->trigger = trigger;
    // An invalid layer falls back to 0 here, whereas setLayer ignores one and keeps the old layer.
    o->objectLayer = LayerCollisionMatrix::validLayer(layer) ? layer : 0;
    o->bodySettings = settings;
    o->partList = std::move(parts);
    buildShapes(o->partList, kind == ObjectKind::Dynamic, *o->storage);
    o->compound = o->partList.size() > 1;
    // One bit per layer in use: parts on layers 0 and 3 give 1 | 8 = 9. A part with an invalid
    // layer adds no bit, and the test also keeps the shift in range.
    for (const PhysicsPart& p : o->partList)
        if (LayerCollisionMatrix::validLayer(p.layer))
            o->partMask |= 1u << p.layer;
    const btTransform pose = btTransform(toBt(rotation).normalized(), toBt(position)) * o->storage->offset;
    if (isBodyKind(kind)) {
        // The mass of 0 is a placeholder until configureBody runs. With no motion state, poses are
        // exchanged through the world transform alone.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, o->storage->root);
        info.m_startWorldTransform = pose;
        auto* body = new btRigidBody(info);
        o->body = body;
        o->object = body;
    } else {
        o->object = new btCollisionObject();
        o->object->setCollisionShape(o->storage->root);
        o->object->setWorldTransform(pose);
        // Flagged kinematic and kept from sleeping, because Bullet skips the collision test
        // between two inactive objects.
        if (kind == ObjectKind::Controller) {
            o->object->setCollisionFlags(o->object->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            o->object->forceActivationState(DISABLE_DEACTIVATION);
        }
    }
    // Must precede adding to the world: the pair filter reads this pointer and rejects any pair
    // where it is null.
    o->object->setUserPointer(o);
    o->object->setInterpolationWorldTransform(pose);
    if (!o->partList.empty()) {
        // Bullet holds one friction and one restitution per object, so the first part's material
        // stands for all parts.
        o->object->setFriction(o->partList.front().friction);
        o->object->setRestitution(o->partList.front().bounciness);
    }
    // Contacts are still detected, which trigger events need, but the solver does not push on
    // them.
    if (trigger)
        o->object->setCollisionFlags(o->object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (o->body) {
        configureBody(*o, *o->body, impl->world.getGravity());
        o->applyDamping(impl->lastStepDt);
        impl->world.addRigidBody(o->body, filterGroup(*o), -1);
    } else {
        impl->world.addCollisionObject(o->object, filterGroup(*o), -1);
    }
    objects.emplace(o, std::move(owned));
    if (o->body)
        bodyObjects.push_back(o);
    return o;
}

void PhysicsWorld::destroyObject(PhysicsObject* object)
{
    auto found = objects.find(object);
    if (found == objects.end())
        return;
    // A copy, so the loop stays valid if destroying a joint changes the object's own list.
    std::vector<int> joints = object->joints;
    for (int id : joints)
        destroyJoint(id);
    if (object->body)
        impl->world.removeRigidBody(object->body);
    else
        impl->world.removeCollisionObject(object->object);
    // Marks the record before any callback runs, so events already queued for it are skipped by
    // reportContacts.
    object->removed = true;
    // Takes ownership out of the map before erasing, so the record survives the Exit callbacks
    // below. A callback that destroys the same object again finds no entry and returns at once.
    std::unique_ptr<PhysicsObject> owned = std::move(found->second);
    objects.erase(found);
    if (object->body)
        bodyObjects.erase(std::find(bodyObjects.begin(), bodyObjects.end(), object));
    endPairsOf(*object, nullptr);
    // During dispatch the queued events still point at this record and read its removed flag, so
    // it is kept until the loop ends; otherwise it dies on return.
    if (impl->dispatching)
        impl->graveyard.push_back(std::move(owned));
}

namespace {

/// Removes and re-adds an object so the broadphase sees its new shape, flags or filter.
void readd(btDiscreteDynamicsWorld& world, PhysicsObject& o, btCollisionObject* object, btRigidBody* body)
{
    // Removal drops the object's cached pairs and manifolds, so the filter is asked afresh. The
    // tracked contacts in impl->pairs stay: a pair that still touches after the next step reports
    // Stay, one that no longer does reports Exit.
    if (body) {
        world.removeRigidBody(body);
        world.addRigidBody(body, o.kind() == ObjectKind::Static ? 2 : 1, -1);
    } else {
        world.removeCollisionObject(object);
        world.addCollisionObject(object, o.kind() == ObjectKind::Static ? 2 : 1, -1);
    }
}

} // namespace

void PhysicsWorld::setParts(PhysicsObject& o, std::vector<PhysicsPart> parts)
{
    if (!contains(&o))
        return;
    // Recovers the engine pose with the old offset, before the storage is replaced. Applying the
    // new offset to it later leaves the transform in place even if the centre of mass shifts.
    const btTransform pose = o.object->getWorldTransform() * o.storage->inverseOffset;
    // Contacts of users that are also in the new parts carry on; those of users that drop out get
    // their Exit now.
    std::vector<void*> keep;
    for (const PhysicsPart& p : parts)
        keep.push_back(p.user);
    endPairsOf(o, &keep);
    // Bullet keeps manifolds by object; drop them so contact indices never name old children.
    impl->world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(o.object->getBroadphaseHandle(),
                                                                                &impl->dispatcher);
    auto fresh = std::make_unique<PhysicsObject::Storage>();
    o.partList = std::move(parts);
    buildShapes(o.partList, o.objectKind == ObjectKind::Dynamic, *fresh);
    o.object->setCollisionShape(fresh->root);
    // The old shapes are freed here, so the object must already point at the new root.
    o.storage = std::move(fresh);
    o.compound = o.partList.size() > 1;
    o.partMask = 0;
    for (const PhysicsPart& p : o.partList)
        if (LayerCollisionMatrix::validLayer(p.layer))
            o.partMask |= 1u << p.layer;
    if (!o.partList.empty()) {
        o.object->setFriction(o.partList.front().friction);
        o.object->setRestitution(o.partList.front().bounciness);
    }
    o.object->setWorldTransform(pose * o.storage->offset);
    o.object->setInterpolationWorldTransform(pose * o.storage->offset);
    // Inertia and sweep sizes depend on the shape, so they are worked out again.
    if (o.body)
        configureBody(o, *o.body, impl->world.getGravity());
    readd(impl->world, o, o.object, o.body);
}

void PhysicsWorld::setLayer(PhysicsObject& o, int layer)
{
    if (!contains(&o) || o.objectLayer == layer || !LayerCollisionMatrix::validLayer(layer))
        return;
    o.objectLayer = layer;
    readd(impl->world, o, o.object, o.body);
}

void PhysicsWorld::setTrigger(PhysicsObject& o, bool trigger)
{
    if (!contains(&o) || o.trigger == trigger)
        return;
    // Ends contacts under the old flag first. Pair keys do not include the flag, so a touching
    // pair would otherwise go on as Stay while changing between collision and trigger; now it
    // starts again with Enter.
    endPairsOf(o, nullptr);
    o.trigger = trigger;
    int flags = o.object->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (trigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.object->setCollisionFlags(flags);
    readd(impl->world, o, o.object, o.body);
}

void PhysicsWorld::setKind(PhysicsObject& o, ObjectKind kind)
{
    // Switches between Dynamic and Kinematic only; other kinds have no rigid body and are left as
    // they are.
    if (!contains(&o) || !o.body || !isBodyKind(kind) || o.objectKind == kind)
        return;
    // Set before setParts, which reads it to choose the shapes and then configures and re-adds the
    // body itself, hence the early return.
    o.objectKind = kind;
    if (kind == ObjectKind::Dynamic) {
        // Concave meshes cannot move dynamically: rebuild them as hulls.
        std::vector<PhysicsPart> parts = o.partList;
        setParts(o, std::move(parts));
        return;
    }
    o.body->setLinearVelocity(btVector3(0, 0, 0));
    o.body->setAngularVelocity(btVector3(0, 0, 0));
    configureBody(o, *o.body, impl->world.getGravity());
    readd(impl->world, o, o.object, o.body);
}

void PhysicsWorld::setBodySettings(PhysicsObject& o, const BodySettings& settings)
{
    if (!contains(&o))
        return;
    // A bad mass is reported but does not stop the other settings from being applied.
    if (settings.mass <= 0.0f || !std::isfinite(settings.mass))
        Log::error("PhysicsWorld::setBodySettings: mass must be positive, got " + std::to_string(settings.mass));
    o.bodySettings = settings;
    if (!o.body)
        return;
    const btVector3 v = o.body->getLinearVelocity();
    const btVector3 w = o.body->getAngularVelocity();
    configureBody(o, *o.body, impl->world.getGravity());
    o.applyDamping(impl->lastStepDt);
    if (o.objectKind == ObjectKind::Dynamic) {
        // Masks the velocity with the new factors, so a newly frozen axis stops at once: (3,2,0)
        // with Y frozen becomes (3,0,0).
        o.body->setLinearVelocity(v * o.body->getLinearFactor());
        o.body->setAngularVelocity(w * o.body->getAngularFactor());
    }
}

void PhysicsWorld::setPose(PhysicsObject& o, const Vector3& position, const Quaternion& rotation)
{
    if (!contains(&o))
        return;
    const btTransform pose = btTransform(toBt(rotation).normalized(), toBt(position)) * o.storage->offset;
    o.object->setWorldTransform(pose);
    if (o.objectKind == ObjectKind::Dynamic) {
        o.object->setInterpolationWorldTransform(pose);
        o.body->activate(true);
    } else if (o.objectKind != ObjectKind::Kinematic) {
        o.object->setInterpolationWorldTransform(pose);
    }
    // Needed because the constructor turned off Bullet's refresh of all bounds; without it a moved
    // static object would be found at its old place.
    impl->world.updateSingleAabb(o.object);
}

void PhysicsWorld::setGravity(const Vector3& g)
{
    impl->world.setGravity(toBt(g));
}
Vector3 PhysicsWorld::gravity() const
{
    return fromBt(impl->world.getGravity());
}

// ---- stepping and contacts ----

void PhysicsWorld::step(float dt)
{
    // Written as a negation so that NaN, for which every comparison is false, is rejected too.
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        Log::error("PhysicsWorld::step: time step must be positive, got " + std::to_string(dt));
        return;
    }
    const bool newDt = dt != impl->lastStepDt;
    impl->lastStepDt = dt;
    for (PhysicsObject* o : bodyObjects) {
        if (newDt)
            o->applyDamping(dt);
        // Saved before the solver alters velocities, so contact events can report how fast the two
        // sides were approaching.
        o->preStepVelocity = fromBt(o->body->getLinearVelocity());
    }
    // Zero substeps makes Bullet advance once by exactly dt, without its own time accumulator,
    // which could skip or repeat steps.
    impl->world.stepSimulation(dt, 0, dt);
    reportContacts();
}

// Sends Exit at once for the object's tracked contacts; with `keep`, contacts whose user on this
// object's side is listed there are spared.
void PhysicsWorld::endPairsOf(PhysicsObject& object, const std::vector<void*>* keep)
{
    std::vector<ContactEvent> ended;
    auto& pairs = impl->pairs;
    for (auto it = pairs.begin(); it != pairs.end();) {
        const bool mine = it->objectA == &object || it->objectB == &object;
        void* myUser = it->objectA == &object ? it->userA : it->userB;
        const bool kept = keep && std::find(keep->begin(), keep->end(), myUser) != keep->end();
        if (mine && !kept) {
            ended.push_back(std::move(*it));
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
    // Tells the loop in reportContacts that events it has yet to send may belong to pairs that
    // have just ended.
    if (impl->dispatching)
        impl->pairsEndedWhileDispatching += static_cast<int>(ended.size());
    // Callbacks run after the pair list has been updated, since a callback may come back here and
    // change that list.
    for (ContactEvent& e : ended) {
        e.phase = ContactPhase::Exit;
        e.points.clear();
        if (contactSink)
            contactSink(e);
    }
}

namespace {

// Merges contacts from several manifolds into one event per pair of users. The map holds
// positions, not pointers, because the vector may move its elements as it grows; for the same
// reason a returned reference is good until the next pairFor call.
struct PairCollector {
    std::vector<ContactEvent> events;
    std::map<PairKey, std::size_t> index;

    ContactEvent& pairFor(PhysicsObject* a, int partA, PhysicsObject* b, int partB, bool trigger)
    {
        void* userA = a->partUser(partA);
        void* userB = b->partUser(partB);
        const PairKey key = keyOf(userA, userB);
        auto found = index.find(key);
        if (found != index.end())
            return events[found->second];
        index.emplace(key, events.size());
        ContactEvent e;
        e.trigger = trigger;
        e.userA = userA;
        e.userB = userB;
        e.objectA = a;
        e.objectB = b;
        // Velocity of A relative to B: A falling at (0,-5,0) onto a resting B gives (0,-5,0).
        e.relativeVelocity = fromBt(toBt(a->preStepVelocity) - toBt(b->preStepVelocity));
        events.push_back(std::move(e));
        return events.back();
    }
};

void collectManifold(const btPersistentManifold& m, PairCollector& out)
{
    auto* a = objectOf(m.getBody0());
    auto* b = objectOf(m.getBody1());
    if (!a || !b || a->removed || b->removed)
        return;
    const bool trigger = a->isTrigger() || b->isTrigger();
    // Without a trigger, at least one side must be dynamic, so a controller touching a static
    // object is not reported.
    if (!trigger && a->kind() != ObjectKind::Dynamic && b->kind() != ObjectKind::Dynamic)
        return;
    const float touch = trigger ? PhysicsWorld::TRIGGER_TOUCH_DISTANCE : PhysicsWorld::CONTACT_TOUCH_DISTANCE;
    const bool compoundA = a->parts().size() > 1;
    const bool compoundB = b->parts().size() > 1;
    for (int i = 0; i < m.getNumContacts(); ++i) {
        const btManifoldPoint& cp = m.getContactPoint(i);
        // A contact the solver pushed on touches even while Bullet still keeps it a little apart.
        const bool pushed = !trigger && cp.getAppliedImpulse() > 0;
        if (cp.getDistance() > touch && !pushed)
            continue;
        // Reached once a point counts as touching, so a manifold whose points are all too far
        // apart creates no event.
        ContactEvent& e = out.pairFor(a, partIndexOf(*a, compoundA, cp.m_index0), b,
                                      partIndexOf(*b, compoundB, cp.m_index1), trigger);
        if (trigger)
            continue;
        // Keep A as the object named first in the pair, whichever way the manifold holds it.
        const bool flipped = e.objectA != a;
        const btVector3 normal = flipped ? -cp.m_normalWorldOnB : cp.m_normalWorldOnB;
        const btVector3 point = flipped ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA();
        e.points.push_back(WorldContactPoint{fromBt(point), fromBt(normal), cp.getDistance()});
        // Sums the normal impulses over all points: four points of 2.5 each along up give
        // (0,10,0). Friction impulses are not included.
        e.impulse = fromBt(toBt(e.impulse) + normal * cp.getAppliedImpulse());
    }
}

} // namespace

void PhysicsWorld::reportContacts()
{
    PairCollector current;
    const int manifolds = impl->dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i)
        collectManifold(*impl->dispatcher.getManifoldByIndexInternal(i), current);

    std::map<PairKey, bool> wasTouching;
    for (const ContactEvent& e : impl->pairs)
        wasTouching[keyOf(e.userA, e.userB)] = true;
    std::vector<ContactEvent> outgoing;
    for (ContactEvent& e : current.events) {
        // erase returns 1 for a pair known from the last step and also strikes it off, leaving the
        // ended ones. With P and Q before and Q and R now, Q is Stay, R is Enter and P is Exit.
        e.phase = wasTouching.erase(keyOf(e.userA, e.userB)) ? ContactPhase::Stay : ContactPhase::Enter;
        outgoing.push_back(e);
    }
    for (ContactEvent& e : impl->pairs) {
        if (!wasTouching.count(keyOf(e.userA, e.userB)))
            continue;
        e.phase = ContactPhase::Exit;
        e.points.clear();
        outgoing.push_back(std::move(e));
    }
    // Stored before any callback runs, so a callback that destroys an object finds the current
    // pairs and ends them. It is also done without a sink, so tracking stays up to date.
    impl->pairs = std::move(current.events);
    if (!contactSink)
        return;

    impl->dispatching = true;
    impl->pairsEndedWhileDispatching = 0;
    for (const ContactEvent& e : outgoing) {
        // A callback may have removed either side: skip what has left the world since.
        if (e.objectA->removed || e.objectB->removed)
            continue;
        // A callback may end a pair while both objects live on, for example through setTrigger.
        // Its Exit has then been sent, so a queued Enter or Stay must not follow. Exit events skip
        // this test because their pairs have already left the list.
        if (e.phase != ContactPhase::Exit && impl->pairsEndedWhileDispatching > 0) {
            const PairKey key = keyOf(e.userA, e.userB);
            const bool live = std::any_of(impl->pairs.begin(), impl->pairs.end(),
                                          [&](const ContactEvent& p) { return keyOf(p.userA, p.userB) == key; });
            if (!live)
                continue;
        }
        contactSink(e);
    }
    impl->dispatching = false;
    // Destroyed records can go now that no queued event will be read again.
    impl->graveyard.clear();
}

} // namespace engine
