// Draws a mesh bent by bones: the mesh's bone weights pick transforms from `bones`.
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <vector>

namespace engine {

class Mesh;
class Transform;

/// Bone i of the mesh's weights is bones[i]; the mesh's bind poses hold their inverse bind
/// matrices. Bones are handles, so a destroyed bone reads null.
class SkinnedMeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> sharedMesh;
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;
    /// Kept current by the animation as bones move; recalculated from the mesh otherwise.
    bool updateWhenOffscreen = false;

    /// The mesh's bounds; a zero box without mesh.
    Bounds localBounds() const override;
    /// The mesh's bone weights (empty without mesh); weights of vertex v refer to bones[...].
    const std::vector<BoneWeight>& boneWeights() const;
    /// Points bones and root bone at the copies when the hierarchy is instantiated.
    void remapReferences(const CloneMap& map) override;
};

} // namespace engine
