// The Bullet world behind the physics components: collision objects and bodies, joints, the fixed
// step, queries and contact tracking. Internal to engine/physics; Bullet types stay in the .cpp files.
#pragma once

#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/QueryResult.h"
#include "engine/physics/QueryTriggerInteraction.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

class btCollisionObject;
class btRigidBody;
class btCollisionShape;

namespace engine {

class PhysicsWorld;

/// One collider inside a physics object.
struct PhysicsPart {
    PhysicsShape shape;
    Vector3 localPosition{0.0f, 0.0f, 0.0f}; ///< relative to the object's pose [Units: m]
    Quaternion localRotation{0.0f, 0.0f, 0.0f, 1.0f};
    Vector3 scale{1.0f, 1.0f, 1.0f}; ///< the collider's world scale, baked into the shape
    void* user = nullptr;            ///< the collider this part stands for (not owned)
    int layer = 0;
    float friction = 0.6f;
    float bounciness = 0.0f;
};

enum class ObjectKind {
    Static,     ///< never moves by itself; moved only by setPose
    Dynamic,    ///< a simulated rigid body
    Kinematic,  ///< a body moved by setPose; pushes dynamic bodies
    Controller, ///< a character capsule moved by sweeps
};

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

/// Bits of RigidBody::constraints.
enum class RigidBodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidBodyConstraints operator|(RigidBodyConstraints a, RigidBodyConstraints b)
{
    return static_cast<RigidBodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool hasFlag(RigidBodyConstraints set, RigidBodyConstraints flag)
{
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0;
}

/// Mass properties and damping of a body. Drag works as v *= 1 / (1 + drag * dt) per step.
struct BodySettings {
    float mass = 1.0f;         ///< [Units: kg] [Limit: > 0]
    float drag = 0.0f;         ///< [Limit: >= 0]
    float angularDrag = 0.05f; ///< [Limit: >= 0]
    bool useGravity = true;
    bool continuous = false; ///< swept collision for fast bodies
    RigidBodyConstraints constraints = RigidBodyConstraints::None;
};

/// A collision object in the world. Created and destroyed by PhysicsWorld; callers hold it by pointer.
class PhysicsObject {
public:
    PhysicsObject(); ///< made by PhysicsWorld::createObject only
    ~PhysicsObject();
    PhysicsObject(const PhysicsObject&) = delete;
    PhysicsObject& operator=(const PhysicsObject&) = delete;

    ObjectKind kind() const { return objectKind; }
    bool isTrigger() const { return trigger; }
    int layer() const { return objectLayer; }
    const std::vector<PhysicsPart>& parts() const { return partList; }
    /// The user of part `index`, nullptr when out of range.
    void* partUser(int index) const;
    /// Free for the owner (the rigid body or controller this object stands for).
    void* owner = nullptr;

    Vector3 position() const;
    Quaternion rotation() const;
    /// World bounds of part `index` (empty bounds when out of range).
    Bounds partBounds(int index) const;

    // Bodies (Dynamic and Kinematic); no effect on other kinds.
    Vector3 velocity() const;
    Vector3 angularVelocity() const; ///< [Units: rad/s]
    void setVelocity(const Vector3& v);
    void setAngularVelocity(const Vector3& w);
    void addForce(const Vector3& force, ForceMode mode);
    void addTorque(const Vector3& torque, ForceMode mode);
    void addRelativeTorque(const Vector3& torque, ForceMode mode);
    void addForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode);
    Vector3 pointVelocity(const Vector3& worldPoint) const;
    Vector3 centerOfMass() const; ///< world space
    bool isSleeping() const;
    void sleep();
    void wakeUp();
    const BodySettings& settings() const { return bodySettings; }

    // World-internal state: only the physics world's .cpp files touch what follows.
    struct Storage; // Bullet shapes and the data they borrow

    void applyDamping(float dt);

    PhysicsWorld* world = nullptr;
    ObjectKind objectKind = ObjectKind::Static;
    bool trigger = false;
    int objectLayer = 0;
    bool compound = false; ///< parts are children of a compound (index = child index)
    std::vector<PhysicsPart> partList;
    BodySettings bodySettings;
    btCollisionObject* object = nullptr;
    btRigidBody* body = nullptr; ///< same as object for bodies
    std::unique_ptr<Storage> storage;
    std::vector<int> joints;
    std::uint32_t partMask = 0; ///< layer bits of all parts
    bool removed = false;       ///< out of the world, memory kept until events are out
    Vector3 preStepVelocity{0.0f, 0.0f, 0.0f};
};

/// A query hit inside the world.
struct WorldHit {
    Vector3 point{0.0f, 0.0f, 0.0f};
    Vector3 normal{0.0f, 0.0f, 0.0f};
    float distance = 0.0f;
    void* user = nullptr; ///< the part's user
    PhysicsObject* object = nullptr;
    int triangleIndex = -1; ///< mesh parts only
};

/// How deep a shape sits in one collider, and the way out of it.
struct WorldPenetration {
    Vector3 normal{0.0f, 0.0f, 0.0f}; ///< the unit direction that moves the shape out
    float depth = 0.0f;               ///< [Units: m]
    void* user = nullptr;             ///< the part's user
    PhysicsObject* object = nullptr;
};

/// The receiver of a query that finds many hits: the world offers every candidate, at most one
/// per part user is kept (SpanHitSink is the caller-owned buffer form).
class HitSink {
public:
    virtual void offer(const WorldHit& hit) = 0;

protected:
    ~HitSink() = default;
};

struct QueryFilter {
    std::uint32_t layerMask = 0xFFFFFFFFu;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
    const PhysicsObject* ignore = nullptr; ///< [opt] an object the query passes through
};

enum class ContactPhase { Enter, Stay, Exit };

struct WorldContactPoint {
    Vector3 point{0.0f, 0.0f, 0.0f};
    Vector3 normal{0.0f, 0.0f, 0.0f}; ///< from B towards A
    float separation = 0.0f;          ///< negative when penetrating [Units: m]
};

/// One change of a touching pair, reported after a step or when a part leaves the world.
struct ContactEvent {
    ContactPhase phase = ContactPhase::Enter;
    bool trigger = false;
    void* userA = nullptr;
    void* userB = nullptr;
    PhysicsObject* objectA = nullptr;
    PhysicsObject* objectB = nullptr;
    std::vector<WorldContactPoint> points;      ///< collisions only
    Vector3 impulse{0.0f, 0.0f, 0.0f};          ///< total impulse applied on A [Units: N s]
    Vector3 relativeVelocity{0.0f, 0.0f, 0.0f}; ///< A's velocity minus B's at the first contact
};

enum class JointType { Hinge, Character, Fixed };

struct JointLimits {
    float low = 0.0f;  ///< [Units: degrees]
    float high = 0.0f; ///< [Units: degrees]
};

/// A joint between body A and body B, or A and the world when B is null. Angles in degrees.
struct JointDesc {
    JointType type = JointType::Hinge;
    PhysicsObject* bodyA = nullptr;
    PhysicsObject* bodyB = nullptr;         ///< [opt]
    Vector3 anchor{0.0f, 0.0f, 0.0f};       ///< in A's space
    Vector3 axis{1.0f, 0.0f, 0.0f};         ///< hinge or twist axis, in A's space
    Vector3 swingAxis{0.0f, 1.0f, 0.0f};    ///< character joint, in A's space
    std::optional<Vector3> connectedAnchor; ///< in B's space (world when B is null); derived when unset
    bool useLimits = false;
    JointLimits limits;       ///< hinge limits or character twist limits
    float swing1Limit = 0.0f; ///< character joint, about the swing axis
    float swing2Limit = 0.0f; ///< character joint, about the third axis
    bool useSpring = false;
    float spring = 0.0f; ///< [Units: N m / rad]
    float damper = 0.0f;
    float targetPosition = 0.0f; ///< [Units: degrees]
};

/// The Bullet world. One per game; the Physics facade holds it.
class PhysicsWorld {
public:
    /// Contact points closer than this count as touching [Units: m].
    static constexpr float CONTACT_TOUCH_DISTANCE = 0.01f;
    /// Trigger pairs need real overlap: a point at most this far apart [Units: m].
    static constexpr float TRIGGER_TOUCH_DISTANCE = 0.0f;

    using ContactSink = std::function<void(const ContactEvent&)>;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Creates an object at a pose. Dynamic and Kinematic objects are bodies configured by `settings`.
    /// A trigger object has no contact response and reports trigger events. Never null.
    PhysicsObject* createObject(ObjectKind kind, bool trigger, int layer, const Vector3& position,
                                const Quaternion& rotation, std::vector<PhysicsPart> parts,
                                const BodySettings& settings = {});
    /// Removes the object and its joints; its touching pairs end with Exit events sent now.
    void destroyObject(PhysicsObject* object);
    /// Replaces the object's parts; pairs of parts that stay keep going, others end now.
    void setParts(PhysicsObject& object, std::vector<PhysicsPart> parts);
    void setLayer(PhysicsObject& object, int layer);
    void setTrigger(PhysicsObject& object, bool trigger);
    /// Switches a body between Dynamic and Kinematic; other kinds are unchanged.
    void setKind(PhysicsObject& object, ObjectKind kind);
    void setBodySettings(PhysicsObject& object, const BodySettings& settings);
    /// Moves the object now (kinematic bodies get the velocity of the move at the next step).
    void setPose(PhysicsObject& object, const Vector3& position, const Quaternion& rotation);
    /// True when the object is still in this world.
    bool contains(const PhysicsObject* object) const;

    /// Returns a joint id (> 0), or 0 with a logged error when the bodies are invalid.
    int createJoint(const JointDesc& desc);
    void destroyJoint(int id);
    bool hasJoint(int id) const;
    /// The hinge's current angle about its axis [Units: degrees]; 0 for unknown ids.
    float jointAngle(int id) const;

    /// One fixed step of `dt` seconds, then contact events to the sink.
    void step(float dt);
    void setGravity(const Vector3& g);
    Vector3 gravity() const;
    void setContactSink(ContactSink sink) { contactSink = std::move(sink); }
    LayerCollisionMatrix& layers() { return matrix; }
    const LayerCollisionMatrix& layers() const { return matrix; }
    /// What QueryTriggerInteraction::UseGlobal means.
    bool queriesHitTriggers = true;

    std::optional<WorldHit> raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                    const QueryFilter& filter) const;
    /// Every collider on the ray, nearest first, one hit per collider. Returns the count appended.
    int raycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, const QueryFilter& filter,
                   std::vector<WorldHit>& out) const;
    /// The same into a caller-owned buffer: the nearest out.size() colliders, nearest first;
    /// BufferTooSmall when more lie on the ray. No allocation.
    QueryResult raycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                           const QueryFilter& filter, std::span<WorldHit> out) const;
    /// The same into any sink (every candidate offered, unsorted); false, with nothing offered, for
    /// rejected input.
    bool raycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, const QueryFilter& filter,
                    HitSink& sink) const;
    std::optional<WorldHit> sphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                                       const QueryFilter& filter) const;
    std::optional<WorldHit> boxCast(const Vector3& centre, const Vector3& halfExtents, const Vector3& direction,
                                    const Quaternion& orientation, float maxDistance, const QueryFilter& filter) const;
    /// A capsule between sphere centres p1 and p2.
    std::optional<WorldHit> capsuleCast(const Vector3& p1, const Vector3& p2, float radius, const Vector3& direction,
                                        float maxDistance, const QueryFilter& filter) const;
    /// A Y-axis capsule of total `height` swept from `from` to `to` (centres).
    std::optional<WorldHit> sweepCapsule(float radius, float height, const Vector3& from, const Vector3& to,
                                         const QueryFilter& filter) const;
    /// Users of the parts overlapping the shape, each once. Returns the count appended.
    int overlapSphere(const Vector3& centre, float radius, const QueryFilter& filter, std::vector<WorldHit>& out) const;
    int overlapBox(const Vector3& centre, const Vector3& halfExtents, const Quaternion& orientation,
                   const QueryFilter& filter, std::vector<WorldHit>& out) const;
    int overlapCapsule(float radius, float height, const Vector3& centre, const QueryFilter& filter,
                       std::vector<WorldHit>& out) const;
    /// The same into a caller-owned buffer: the first out.size() users found; BufferTooSmall when
    /// more overlap. No allocation.
    QueryResult overlapSphere(const Vector3& centre, float radius, const QueryFilter& filter,
                              std::span<WorldHit> out) const;
    QueryResult overlapBox(const Vector3& centre, const Vector3& halfExtents, const Quaternion& orientation,
                           const QueryFilter& filter, std::span<WorldHit> out) const;
    QueryResult overlapCapsule(float radius, float height, const Vector3& centre, const QueryFilter& filter,
                               std::span<WorldHit> out) const;
    /// The same into any sink; false, with nothing offered, for rejected input.
    bool overlapSphere(const Vector3& centre, float radius, const QueryFilter& filter, HitSink& sink) const;
    bool overlapBox(const Vector3& centre, const Vector3& halfExtents, const Quaternion& orientation,
                    const QueryFilter& filter, HitSink& sink) const;
    bool overlapCapsule(float radius, float height, const Vector3& centre, const QueryFilter& filter,
                        HitSink& sink) const;
    bool checkSphere(const Vector3& centre, float radius, const QueryFilter& filter) const;
    /// The deepest overlap of a Y-axis capsule of total `height` at `centre` with what the filter
    /// lets through; nullopt when nothing is overlapped by more than `minDepth` [Units: m].
    std::optional<WorldPenetration> capsulePenetration(float radius, float height, const Vector3& centre,
                                                       float minDepth, const QueryFilter& filter) const;

    /// For benchmarks: the Bullet world itself (btDiscreteDynamicsWorld*).
    void* nativeWorld() const;

    struct Impl;

private:
    void endPairsOf(PhysicsObject& object, const std::vector<void*>* keep);
    void reportContacts();

    std::unique_ptr<Impl> impl;
    LayerCollisionMatrix matrix;
    ContactSink contactSink;
    std::unordered_map<PhysicsObject*, std::unique_ptr<PhysicsObject>> objects;
    /// The objects that are bodies, which each step prepares: a few among many static ones.
    std::vector<PhysicsObject*> bodyObjects;
};

} // namespace engine
