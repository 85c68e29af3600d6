/*
 * Turns an object into debris emitters by choosing a mesh and stamping out copies of a template
 * that emit from it. The choice of mesh and the copying are separate steps: spawnFXDebrisFor
 * decides which mesh and transform to use, and spawnFXDebrisFor_internal makes and places the
 * copies. The recursive variant repeats the whole choice for each renderer it finds. The two
 * emitter component types are registered here as well, so their template reference can be set by
 * reflection.
 */
#include "world/MeshFXHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace {

// The `template` keyword is required because the type returned by reflectComponent depends on T.
template <class T>
void reflectEmitterRef(const char* name)
{
    using RefField = engine::Ref<engine::GameObject>;
    engine::reflectComponent<T>(name).template field<RefField>("refObj", &T::refObj);
}

// Registration happens as a side effect of initialising this constant.
const bool bEmitterRefs = [] {
    reflectEmitterRef<AssetRef_WoodDebrisEmitter>("AssetRef_WoodDebrisEmitter");
    reflectEmitterRef<AssetRef_GlassDebrisEmitter>("AssetRef_GlassDebrisEmitter");
    return true;
}();

const engine::MeshFilter* filterOf(const engine::Transform& t)
{
    return t.gameObject().getComponent<engine::MeshFilter>();
}

} // namespace

void MeshFXHelper::spawnFXDebrisFor(engine::GameObject* go, const engine::GameObject* pfbDebrixMeshFx, int repeats)
{
    if (pfbDebrixMeshFx == nullptr || go == nullptr) {
        return;
    }
    // A collider without a mesh does not end the search; it falls through to the mesh filters
    // below. The transform passed on belongs to the component that supplied the mesh, so the
    // debris lines up with it.
    if (const auto* collider = go->getComponent<engine::MeshCollider>();
        collider != nullptr && collider->sharedMesh() != nullptr) {
        spawnFXDebrisFor_internal(pfbDebrixMeshFx, collider->sharedMesh(), collider->transform(), repeats);
        return;
    }
    // The search follows first children only, at most two levels down, and stops at the first
    // filter found. If that filter has no mesh, nothing is spawned, even when a deeper object has
    // one.
    const engine::MeshFilter* filter = filterOf(go->transform());
    if (filter == nullptr && go->transform().childCount() > 0) {
        const engine::Transform* child = go->transform().getChild(0);
        filter = filterOf(*child);
        if (filter == nullptr && child->childCount() > 0) {
            filter = filterOf(*child->getChild(0));
        }
    }
    if (filter == nullptr || filter->sharedMesh() == nullptr) {
        return;
    }
    spawnFXDebrisFor_internal(pfbDebrixMeshFx, filter->sharedMesh(), filter->transform(), repeats);
}

void MeshFXHelper::spawnFXDebrisFor_r(engine::GameObject* go, const engine::GameObject* pfbDebrixMeshFx, int repeats)
{
    if (go == nullptr) {
        return;
    }
    // The repeats apply per renderer: three renderers with repeats of 2 give up to six copies. A
    // null template is handled by spawnFXDebrisFor, which then does nothing.
    for (engine::MeshRenderer* mr : go->getComponentsInChildren<engine::MeshRenderer>()) {
        spawnFXDebrisFor(&mr->gameObject(), pfbDebrixMeshFx, repeats);
    }
}

void MeshFXHelper::spawnFXDebrisFor_internal(const engine::GameObject* pfbDebrixMeshFx,
                                             const std::shared_ptr<engine::Mesh>& meshToUse,
                                             const engine::Transform& usedTransformFrom, int repeats)
{
    if (pfbDebrixMeshFx == nullptr) {
        return;
    }
    // Zero or negative repeats make no copies, and a failed copy ends the loop.
    for (int i = 0; i < repeats; ++i) {
        engine::GameObject* copy = engine::Object::instantiate(pfbDebrixMeshFx);
        if (copy == nullptr) {
            return;
        }
        for (engine::ParticleSystem* ps : copy->getComponentsInChildren<engine::ParticleSystem>(true)) {
            ps->shapeMesh = meshToUse;
        }
        engine::Transform& t = copy->transform();
        // Position and rotation are world values, while the scale is the local one, so scaling by
        // parents of the source is not included.
        t.setPosition(usedTransformFrom.position());
        t.setRotation(usedTransformFrom.rotation());
        t.setLocalScale(usedTransformFrom.localScale());
    }
}
