// Objects made from the built-in shapes: a mesh filter with the shared shape mesh and a mesh
// renderer with the default material. Colliders come from whoever registers a collider maker
// (the physics layer), so this library needs no physics.
#pragma once

#include "engine/render/PrimitiveMesh.h"

#include <functional>
#include <memory>

namespace engine {

class GameObject;
class Material;

class Primitive {
public:
    /// Adds the collider matching `type` to a new primitive object.
    using ColliderMaker = std::function<void(GameObject& object, PrimitiveType type)>;

    /// A new active root object named after the shape ("Cube", "Sphere"...), with a collider when a
    /// collider maker is registered.
    static GameObject* create(PrimitiveType type);
    /// Registers the collider maker (one; a later call replaces it, null removes it).
    static void setColliderMaker(ColliderMaker maker);
    /// The material new primitives share ("Default", shader "Standard").
    static std::shared_ptr<Material> defaultMaterial();
};

} // namespace engine
