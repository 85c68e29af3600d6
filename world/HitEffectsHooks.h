// What the hit effects need of folders above the world: the uncombined mesh of a house part and
// the decal builder. Each is filled by its owner while the program starts; unfilled, a house part
// counts as having no uncombined mesh and no decal is made.
#pragma once

#include "common/Hook.h"
#include "engine/math/Vector2.h"

#include <memory>

namespace engine {
class GameObject;
class Material;
class Mesh;
} // namespace engine

struct HitEffectsHooks {
    /// The original mesh field of the object's UncombinedMeshRef; null when the object has no such
    /// component (the field itself may be null).
    static inline Hook<const std::shared_ptr<engine::Mesh>*(const engine::GameObject& go)> uncombinedMeshRef{
        "HitEffectsHooks::uncombinedMeshRef"};

    /// Turns a placed, scaled "Decal" object into a projected decal of `mat`: adds the decal
    /// component, sets its material (and, when `bAtlas`, its tiling and offset), then builds its
    /// mesh. Answers false when no decal was made.
    static inline Hook<bool(engine::GameObject& decalObject, const std::shared_ptr<engine::Material>& mat, bool bAtlas,
                            engine::Vector2 tiling, engine::Vector2 offset)>
        buildDecal{"HitEffectsHooks::buildDecal"};

    static const std::shared_ptr<engine::Mesh>* uncombinedMeshRefOf(const engine::GameObject& go)
    {
        return uncombinedMeshRef != nullptr ? uncombinedMeshRef(go) : nullptr;
    }
};
