/*
 * Assembles a game object from a shared mesh, a shared material and an optional collider callback.
 */
#include "engine/render/Primitive.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <string>

namespace engine {
namespace {

// Built on first use, so registering works even during static initialisation. It returns a
// reference so the setter can replace what create reads.
Primitive::ColliderMaker& colliderMaker()
{
    static Primitive::ColliderMaker maker;
    return maker;
}

} // namespace

GameObject* Primitive::create(PrimitiveType type)
{
    GameObject* object = GameObject::create(std::string(PrimitiveMesh::typeName(type)));
    if (object == nullptr) {
        return nullptr;
    }
    object->addComponent<MeshFilter>()->setSharedMesh(PrimitiveMesh::shared(type));
    object->addComponent<MeshRenderer>()->setSharedMaterial(defaultMaterial());
    // Runs last, so the maker finds the mesh components in place.
    if (colliderMaker()) {
        colliderMaker()(*object, type);
    }
    return object;
}

void Primitive::setColliderMaker(ColliderMaker maker)
{
    colliderMaker() = std::move(maker);
}

std::shared_ptr<Material> Primitive::defaultMaterial()
{
    // Made once; editing it affects every primitive still using it.
    static std::shared_ptr<Material> material = [] {
        auto made = std::make_shared<Material>("Standard");
        made->name = "Default";
        return made;
    }();
    return material;
}

} // namespace engine
