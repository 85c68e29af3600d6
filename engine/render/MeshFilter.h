// Holds the mesh an object draws (with a MeshRenderer) or collides with (with a mesh collider).
#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace engine {

class Mesh;

/// sharedMesh() may be shared with other filters; the first mesh() call replaces it with this
/// filter's own copy (named "<name> (copy)"), so editing that copy touches nobody else.
class MeshFilter : public Component {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return shared; }
    void setSharedMesh(std::shared_ptr<Mesh> value);
    /// This filter's own copy of its mesh (made on first use); a new empty mesh when there is none.
    std::shared_ptr<Mesh> mesh();
    /// Takes `value` as this filter's own mesh, no copy made.
    void setMesh(std::shared_ptr<Mesh> value);

    MeshFilter() = default;
    /// A copy shares the original's current mesh until its own first mesh() call.
    MeshFilter(const MeshFilter& other) : Component(other), shared(other.shared) {}

private:
    std::shared_ptr<Mesh> shared;
    bool bInstanced = false;
};

} // namespace engine
