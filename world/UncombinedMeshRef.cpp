/*
 * Records a mesh filter's current shared mesh in a component on the same object, so the mesh can
 * still be found after the filter is given another one. The mesh is taken as it stands at the
 * call, so calls belong before combining. The renderer overload and the adder's walk over children
 * both end in the filter overload, while SaveOriginalMeshRef stores the mesh by itself on an
 * object that already has the component.
 */
#include "world/UncombinedMeshRef.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <string>

void UncombinedMeshRef::automaticallyAddFor(engine::MeshFilter* mf)
{
    if (mf == nullptr) {
        return;
    }
    auto* ref = mf->gameObject().getComponent<UncombinedMeshRef>();
    if (ref == nullptr) {
        ref = engine::addComponentBy<"UncombinedMeshRef::automaticallyAddFor", UncombinedMeshRef>(mf->gameObject());
    }
    // Runs for a component that was found as well as for one just added, so a repeat call replaces
    // the remembered mesh with whatever the filter holds by then.
    ref->originalMesh = mf->sharedMesh();
}

void UncombinedMeshRef::automaticallyAddFor(engine::MeshRenderer* mr)
{
    if (mr == nullptr) {
        return;
    }
    // An object without a filter gives null here, which the filter overload's own check turns into
    // a no-op.
    automaticallyAddFor(mr->gameObject().getComponent<engine::MeshFilter>());
}

void UncombinedMeshRef::SaveOriginalMeshRef()
{
    // The renderer only has to be present; the mesh comes from the filter. If either is missing,
    // originalMesh keeps its earlier value.
    if (gameObject().getComponent<engine::MeshRenderer>() == nullptr) {
        engine::Log::info("[SaveOriginalMeshRef] No MeshRenderer!");
        return;
    }
    const auto* mf = gameObject().getComponent<engine::MeshFilter>();
    if (mf == nullptr) {
        engine::Log::info("[SaveOriginalMeshRef] No MeshFilter!");
        return;
    }
    originalMesh = mf->sharedMesh();
    engine::Log::info("[SaveOriginalMeshRef] Saved!");
}

void UncombinedMeshRef::fPrintOriginalMeshTrisVertsCount() const
{
    if (originalMesh == nullptr) {
        engine::Log::info("[PrintOriginalMeshTrisVertsCount] No originalMesh!");
        return;
    }
    engine::Log::info("[PrintOriginalMeshTrisVertsCount] " + originalMesh->name + " has " +
                      std::to_string(originalMesh->triangleCount()) + " tris and " +
                      std::to_string(originalMesh->vertexCount()) + " verts!");
}

void UncombinedMeshRefAdder::faddUncombinedMeshRefsToChilrenMeshRenderers()
{
    int count = 0;
    for (engine::MeshFilter* mf : gameObject().getComponentsInChildren<engine::MeshFilter>()) {
        // Filters on non-static objects are neither touched nor counted: five filters with three
        // on static objects log 3. Objects that already had their reference count too.
        if (mf->gameObject().isStatic()) {
            UncombinedMeshRef::automaticallyAddFor(mf);
            ++count;
        }
    }
    engine::Log::info("Ensured that " + std::to_string(count) + " has MeshRef");
}

namespace {

const auto uncombinedMeshRefType =
    engine::reflectComponent<UncombinedMeshRef>("UncombinedMeshRef")
        .field("PrintOriginalMeshTrisVertsCount", &UncombinedMeshRef::PrintOriginalMeshTrisVertsCount)
        .field("bSaveOriginalMeshRef", &UncombinedMeshRef::bSaveOriginalMeshRef)
        .method("SaveOriginalMeshRef", &UncombinedMeshRef::SaveOriginalMeshRef)
        .method("fPrintOriginalMeshTrisVertsCount", &UncombinedMeshRef::fPrintOriginalMeshTrisVertsCount);
const auto uncombinedMeshRefAdderType =
    engine::reflectComponent<UncombinedMeshRefAdder>("UncombinedMeshRefAdder")
        .usedBy(engine::TypeUse::Editor)
        .field("addUncombinedMeshRefsToChilrenMeshRenderers",
               &UncombinedMeshRefAdder::addUncombinedMeshRefsToChilrenMeshRenderers)
        .method("faddUncombinedMeshRefsToChilrenMeshRenderers",
                &UncombinedMeshRefAdder::faddUncombinedMeshRefsToChilrenMeshRenderers);

} // namespace
