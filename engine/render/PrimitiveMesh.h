// The built-in shapes as meshes: unit-sized, centred on the origin, with normals and UVs.
#pragma once

#include <memory>
#include <string_view>

namespace engine {

class Mesh;

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

/// Shapes and sizes: cube 1 × 1 × 1; sphere radius 0.5; capsule and cylinder radius 0.5 and
/// height 2 along y; plane 10 × 10 in x-z facing +y (10 × 10 cells); quad 1 × 1 in x-y facing -z.
class PrimitiveMesh {
public:
    static constexpr int SPHERE_SEGMENTS = 24; ///< around y
    static constexpr int SPHERE_RINGS = 16;    ///< pole to pole
    static constexpr int PLANE_CELLS = 10;     ///< per side

    /// One mesh per type, shared by every caller for the whole program. Do not change it: copy it first.
    static std::shared_ptr<Mesh> shared(PrimitiveType type);
    /// A new mesh of the type, owned by the caller.
    static std::shared_ptr<Mesh> build(PrimitiveType type);
    /// "Sphere", "Capsule", "Cylinder", "Cube", "Plane" or "Quad".
    static std::string_view typeName(PrimitiveType type);
};

} // namespace engine
