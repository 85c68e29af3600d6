/*
 * Swaps the held mesh and tracks whether it is this filter's own, which decides if mesh() has to
 * copy it first.
 */
#include "engine/render/MeshFilter.h"

#include "engine/render/Mesh.h"

namespace engine {

void MeshFilter::setSharedMesh(std::shared_ptr<Mesh> value)
{
    shared = std::move(value);
    bInstanced = false;
}

std::shared_ptr<Mesh> MeshFilter::mesh()
{
    if (!bInstanced) {
        if (shared) {
            auto copy = std::make_shared<Mesh>(*shared);
            copy->name = shared->name + " (copy)";
            shared = std::move(copy);
        } else {
            shared = std::make_shared<Mesh>();
        }
        // Set for the new empty mesh too, so later calls return the same object.
        bInstanced = true;
    }
    return shared;
}

void MeshFilter::setMesh(std::shared_ptr<Mesh> value)
{
    shared = std::move(value);
    bInstanced = true;
}

} // namespace engine
