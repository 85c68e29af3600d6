// Debris bursts shaped like a destroyed object: copies of a debris emitter template whose particle
// systems emit from the object's mesh, placed where the mesh is. The two emitter references hold
// the scene's wood and glass debris templates.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class GameObject;
class Mesh;
class Transform;
} // namespace engine

class MeshFXHelper {
public:
    /// `repeats` debris copies on the object's mesh: its mesh collider's, else its mesh filter's,
    /// else that of its first child or of that child's first child. Nothing without a template
    /// or a mesh.
    static void spawnFXDebrisFor(engine::GameObject* go, const engine::GameObject* pfbDebrixMeshFx, int repeats);
    /// spawnFXDebrisFor for the object of every mesh renderer in `go` and below.
    static void spawnFXDebrisFor_r(engine::GameObject* go, const engine::GameObject* pfbDebrixMeshFx, int repeats);
    /// `repeats` copies emitting from `meshToUse`, each at the world pose and local scale of
    /// `usedTransformFrom`.
    static void spawnFXDebrisFor_internal(const engine::GameObject* pfbDebrixMeshFx,
                                          const std::shared_ptr<engine::Mesh>& meshToUse,
                                          const engine::Transform& usedTransformFrom, int repeats);
};

/// One scene reference to a debris emitter template, found through the class's Singleton.
template <class Self>
class DebrisEmitterRef : public engine::Component {
public:
    engine::Ref<engine::GameObject> refObj;

    static inline engine::Ref<Self> Singleton;

    void Awake() override { Singleton = static_cast<Self*>(this); }

    /// The template; null without a reference in the scene.
    static engine::GameObject* getRefSafe()
    {
        const Self* s = Singleton.get();
        return s != nullptr ? s->refObj.get() : nullptr;
    }
    static void spawnFXDebrisFor(engine::GameObject* go, int repeats)
    {
        MeshFXHelper::spawnFXDebrisFor(go, getRefSafe(), repeats);
    }
};

class AssetRef_WoodDebrisEmitter final : public DebrisEmitterRef<AssetRef_WoodDebrisEmitter> {
public:
    /// Debris on every mesh of the object (a falling tree).
    static void spawnFXDebrisFor_r(engine::GameObject* go, int repeats)
    {
        MeshFXHelper::spawnFXDebrisFor_r(go, getRefSafe(), repeats);
    }
};

class AssetRef_GlassDebrisEmitter final : public DebrisEmitterRef<AssetRef_GlassDebrisEmitter> {};
