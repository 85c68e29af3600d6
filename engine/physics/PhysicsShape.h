// A collider's shape as plain data: what the physics world turns into a Bullet shape.
#pragma once

#include "engine/math/Math.h"

#include <memory>
#include <vector>

namespace engine {

enum class ShapeType { Box, Sphere, Capsule, Mesh, Heightfield };

/// Triangles of a mesh collider, in the collider's local space.
struct PhysicsMeshData {
    std::vector<Vector3> vertices;
    std::vector<int> indices; ///< three per triangle [Limit: each < vertices.size()]
};

/// A regular height grid: `resolution` x `resolution` samples spanning `size.x` by `size.z`,
/// heights in [0, 1] scaled by `size.y`. Row-major by z: heights[z * resolution + x].
/// Kept plain so terrain data can fill it later.
struct HeightfieldData {
    int resolution = 0; ///< [Limit: >= 2]
    Vector3 size{1.0f, 1.0f, 1.0f};
    std::vector<float> heights;
};

struct PhysicsShape {
    ShapeType type = ShapeType::Box;
    Vector3 centre{0.0f, 0.0f, 0.0f}; ///< offset in the collider's local space
    Vector3 size{1.0f, 1.0f, 1.0f};   ///< box: full extents
    float radius = 0.5f;              ///< sphere, capsule
    float height = 2.0f;              ///< capsule: total height, caps included
    int direction = 1;                ///< capsule axis: 0 x, 1 y, 2 z
    bool convex = false;              ///< mesh: use the convex hull (needed on moving bodies)
    std::shared_ptr<const PhysicsMeshData> mesh;
    std::shared_ptr<const HeightfieldData> heightfield;
};

} // namespace engine
