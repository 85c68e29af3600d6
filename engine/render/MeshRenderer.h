// Draws the mesh of the MeshFilter on the same object with the renderer's materials.
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    /// The filter's mesh bounds; a zero box when the object has no filter or the filter no mesh.
    Bounds localBounds() const override;
};

} // namespace engine
