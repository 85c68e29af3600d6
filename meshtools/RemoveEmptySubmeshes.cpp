/*
 * Compacts a mesh's submesh list and its renderer's material list in step, so that submesh k still
 * draws with material k. The two public overloads only find the mesh, through the mesh filter or
 * on the skinned renderer, and one helper does the rest. It checks first, gathers what stays, then
 * writes. The shared mesh is edited in place, while materials change only on the renderer passed
 * in.
 */
#include "meshtools/RemoveEmptySubmeshes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <memory>
#include <vector>

namespace {

bool removeFrom(engine::Mesh* mesh, engine::Renderer& renderer)
{
    if (mesh == nullptr) {
        engine::Log::error("RemoveEmptySubmeshes::removeEmptySubmeshes: " + renderer.gameObject().name() +
                           " has no mesh");
        return false;
    }
    const std::vector<std::shared_ptr<engine::Material>>& materials = renderer.sharedMaterials();
    // Surplus materials are accepted; they have no submesh, so they are dropped too.
    if (materials.size() < static_cast<std::size_t>(mesh->subMeshCount())) {
        engine::Log::error("RemoveEmptySubmeshes::removeEmptySubmeshes: " + mesh->name + " has " +
                           std::to_string(mesh->subMeshCount()) + " submeshes but " + renderer.gameObject().name() +
                           " only " + std::to_string(materials.size()) + " materials");
        return false;
    }
    std::vector<std::shared_ptr<engine::Material>> keptMaterials;
    std::vector<std::vector<int>> keptLists;
    for (int i = 0; i < mesh->subMeshCount(); ++i) {
        const std::vector<int>& list = mesh->getTriangles(i);
        if (!list.empty()) {
            keptMaterials.push_back(materials[static_cast<std::size_t>(i)]);
            keptLists.push_back(list);
        }
    }
    // The lists had to be copied first, because their slots are rewritten here: {A, empty, C}
    // becomes count 2, with C moved from slot 2 to slot 1.
    mesh->setSubMeshCount(static_cast<int>(keptLists.size()));
    for (std::size_t k = 0; k < keptLists.size(); ++k) {
        mesh->setTriangles(std::move(keptLists[k]), static_cast<int>(k));
    }
    renderer.setSharedMaterials(std::move(keptMaterials));
    return true;
}

} // namespace

bool RemoveEmptySubmeshes::removeEmptySubmeshes(engine::MeshRenderer& renderer)
{
    const engine::MeshFilter* filter = renderer.gameObject().getComponent<engine::MeshFilter>();
    return removeFrom(filter != nullptr ? filter->sharedMesh().get() : nullptr, renderer);
}

bool RemoveEmptySubmeshes::removeEmptySubmeshes(engine::SkinnedMeshRenderer& renderer)
{
    return removeFrom(renderer.sharedMesh.get(), renderer);
}
