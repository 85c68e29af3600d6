// Removes the submeshes without triangles from a renderer's mesh, together with their materials.
#pragma once

namespace engine {
class MeshRenderer;
class SkinnedMeshRenderer;
} // namespace engine

class RemoveEmptySubmeshes {
public:
    /// The mesh is the shared mesh of the mesh filter on the renderer's object. Submeshes with
    /// triangles keep their order and their materials; the others go. Returns false, with an
    /// error and nothing changed, when there is no mesh or fewer materials than submeshes.
    static bool removeEmptySubmeshes(engine::MeshRenderer& renderer);
    /// The same for a skinned renderer's shared mesh.
    static bool removeEmptySubmeshes(engine::SkinnedMeshRenderer& renderer);
};
