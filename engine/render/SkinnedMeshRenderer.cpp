/*
 * Answers bounds and bone weights from the shared mesh, or empty ones without a mesh, and
 * redirects bone handles after cloning.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {
// Needs static lifetime because boneWeights returns a reference to it.
const std::vector<BoneWeight> NO_WEIGHTS;
} // namespace

Bounds SkinnedMeshRenderer::localBounds() const
{
    return sharedMesh ? sharedMesh->bounds() : Bounds(Vector3::zero(), Vector3::zero());
}

const std::vector<BoneWeight>& SkinnedMeshRenderer::boneWeights() const
{
    return sharedMesh ? sharedMesh->boneWeights() : NO_WEIGHTS;
}

void SkinnedMeshRenderer::remapReferences(const CloneMap& map)
{
    // Rewritten in place, because the weights pick bones by index.
    for (Ref<Transform>& bone : bones) {
        bone = map.map(bone);
    }
    rootBone = map.map(rootBone);
}

} // namespace engine
