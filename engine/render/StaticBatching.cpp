/*
 * Marks the eligible mesh renderers under a root as batched and counts them; the meshes themselves
 * are left alone.
 */
#include "engine/render/StaticBatching.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

int StaticBatching::combine(GameObject& root)
{
    int taken = 0;
    for (MeshRenderer* renderer : root.getComponentsInChildren<MeshRenderer>()) {
        const GameObject& go = renderer->gameObject();
        const MeshFilter* filter = go.getComponent<MeshFilter>();
        if (!go.isStatic() || !renderer->isEnabled() || renderer->isPartOfStaticBatch() || filter == nullptr ||
            !filter->sharedMesh()) {
            continue;
        }
        // The test above skips on this flag, so a second call on an unchanged hierarchy returns 0.
        renderer->setPartOfStaticBatch(true);
        ++taken;
    }
    return taken;
}

} // namespace engine
