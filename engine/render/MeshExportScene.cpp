// MeshExport over a scene subtree: gathering the drawn meshes of an object and its descendants.
#include "engine/render/MeshExport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {
namespace {

// "root/child/leaf" from `root` down to `object`, so equal names stay apart in a viewer.
std::string pathFrom(const GameObject& root, const GameObject& object)
{
    std::string path = object.name();
    for (Transform* t = object.transform().parent(); t != nullptr && &t->gameObject() != &root; t = t->parent()) {
        path = t->gameObject().name() + "/" + path;
    }
    return &object == &root ? path : root.name() + "/" + path;
}

std::vector<const Material*> materialsOf(const Renderer& renderer)
{
    std::vector<const Material*> out;
    for (const auto& material : renderer.sharedMaterials()) {
        out.push_back(material.get());
    }
    return out;
}

} // namespace

std::vector<ExportMesh> MeshExport::collect(GameObject& root, bool bIncludeInactive)
{
    std::vector<ExportMesh> out;
    for (GameObject* object : root.hierarchy(bIncludeInactive)) {
        const Matrix4x4& toWorld = object->transform().localToWorldMatrix();
        for (MeshRenderer* renderer : object->getComponents<MeshRenderer>()) {
            const MeshFilter* filter = object->getComponent<MeshFilter>();
            if ((!renderer->isEnabled() && !bIncludeInactive) || filter == nullptr || !filter->sharedMesh()) {
                continue;
            }
            out.push_back({pathFrom(root, *object), filter->sharedMesh().get(), materialsOf(*renderer), toWorld});
        }
        for (SkinnedMeshRenderer* renderer : object->getComponents<SkinnedMeshRenderer>()) {
            if ((!renderer->isEnabled() && !bIncludeInactive) || !renderer->sharedMesh) {
                continue;
            }
            out.push_back({pathFrom(root, *object), renderer->sharedMesh.get(), materialsOf(*renderer), toWorld});
        }
    }
    return out;
}

bool MeshExport::writeObj(GameObject& root, const std::string& path)
{
    const std::vector<ExportMesh> meshes = collect(root);
    if (meshes.empty()) {
        Log::warning("MeshExport::writeObj: '" + root.name() + "' has no meshes to write");
    }
    return writeObj(meshes, path);
}

bool MeshExport::writeGlb(GameObject& root, const std::string& path)
{
    const std::vector<ExportMesh> meshes = collect(root);
    if (meshes.empty()) {
        Log::warning("MeshExport::writeGlb: '" + root.name() + "' has no meshes to write");
    }
    return writeGlb(meshes, path);
}

} // namespace engine
