// Keeps a renderer's own mesh from before static combining, so surface lookups and crack overlays
// can still use the single object's mesh.
#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace engine {
class Mesh;
} // namespace engine

class UncombinedMeshRef : public engine::Component {
public:
    std::shared_ptr<engine::Mesh> originalMesh;
};
