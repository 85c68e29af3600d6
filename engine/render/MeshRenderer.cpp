/*
 * Looks the mesh filter up on each call and asks its mesh for the box, so MeshRenderer adds no
 * cached bounds.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Bounds MeshRenderer::localBounds() const
{
    const MeshFilter* filter = gameObject().getComponent<MeshFilter>();
    if (filter == nullptr || !filter->sharedMesh()) {
        return Bounds(Vector3::zero(), Vector3::zero());
    }
    return filter->sharedMesh()->bounds();
}

} // namespace engine
