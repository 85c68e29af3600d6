// The physics side of render objects: primitives get the collider of their shape.
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Primitive.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {
namespace {

// The colliders' defaults are the primitive meshes' sizes (box 1, radius 0.5, capsule height 2
// along y), so nothing is set that would rebuild a shape already in the world.
void addPrimitiveCollider(GameObject& object, PrimitiveType type)
{
    switch (type) {
    case PrimitiveType::Cube:
        object.addComponent<BoxCollider>();
        return;
    case PrimitiveType::Sphere:
        object.addComponent<SphereCollider>();
        return;
    case PrimitiveType::Capsule:
    case PrimitiveType::Cylinder: // no cylinder shape: the capsule of the same height stands in
        object.addComponent<CapsuleCollider>();
        return;
    case PrimitiveType::Plane:
    case PrimitiveType::Quad: {
        // Awake takes the filter's mesh; set it here too should the object not be awake yet.
        auto* collider = object.addComponent<MeshCollider>();
        if (!collider->sharedMesh())
            collider->setSharedMesh(PrimitiveMesh::shared(type));
        return;
    }
    }
}

} // namespace

void Physics::installRenderHooks()
{
    Primitive::setColliderMaker(addPrimitiveCollider);
}

} // namespace engine
