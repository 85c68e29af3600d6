// Bullet-side pieces shared by the physics world's .cpp files: conversions, the world state and
// shape building. Included only by .cpp files in engine/physics.
#pragma once

#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <map>

namespace engine {

inline btVector3 toBt(const Vector3& v)
{
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion toBt(const Quaternion& q)
{
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline btTransform toBt(const Vector3& p, const Quaternion& q)
{
    return btTransform(toBt(q), toBt(p));
}
inline Vector3 fromBt(const btVector3& v)
{
    return Vector3{v.x(), v.y(), v.z()};
}
inline Quaternion fromBt(const btQuaternion& q)
{
    return Quaternion{q.x(), q.y(), q.z(), q.w()};
}

/// Shapes of one object and the data they borrow. Members are destroyed shapes-first.
struct PhysicsObject::Storage {
    std::vector<std::unique_ptr<btTriangleMesh>> meshes;
    std::vector<std::vector<float>> heights;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* root = nullptr;
    btTransform offset = btTransform::getIdentity(); ///< object pose to Bullet transform
    btTransform inverseOffset = btTransform::getIdentity();
};

/// Builds the Bullet shapes of `parts` into `storage` (root, offset). Convex meshes are forced on
/// dynamic bodies. Bad shape data logs an error and becomes an empty shape.
void buildShapes(const std::vector<PhysicsPart>& parts, bool forceConvex, PhysicsObject::Storage& storage);

/// The part a Bullet child or triangle index stands for: 0 for single-part objects.
inline int partIndexOf(const PhysicsObject& object, bool compound, int childIndex)
{
    if (!compound)
        return 0;
    return (childIndex >= 0 && childIndex < static_cast<int>(object.parts().size())) ? childIndex : 0;
}

/// Drops broadphase pairs between two static objects and pairs across ignored layers.
struct LayerPairFilter : btOverlapFilterCallback {
    const LayerCollisionMatrix* matrix = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

struct JointRecord {
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    PhysicsObject* bodyA = nullptr;
    PhysicsObject* bodyB = nullptr;
};

struct PairKey {
    void* a = nullptr;
    void* b = nullptr;
    bool operator<(const PairKey& o) const
    {
        return a != o.a ? std::less<void*>()(a, o.a) : std::less<void*>()(b, o.b);
    }
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
};

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    LayerPairFilter pairFilter;
    std::map<int, JointRecord> joints;
    int nextJointId = 1;
    /// Touching pairs after the last step, in the order they were found.
    std::vector<ContactEvent> pairs;
    float lastStepDt = 0.02f;
    bool dispatching = false;
    int pairsEndedWhileDispatching = 0;
    std::vector<std::unique_ptr<PhysicsObject>> graveyard; ///< objects destroyed while events go out
};

} // namespace engine
