// Writes meshes out as OBJ (with MTL) or binary glTF so generated geometry can be inspected in any
// 3D viewer. Geometry is baked into world space and mirrored on x with flipped windings, because
// both formats are right-handed and the engine is left-handed; a viewer then shows what the game does.
#pragma once

#include "engine/math/Math.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Material;
class Mesh;

/// One mesh to write: its submesh k uses materials[k] (a missing one becomes "Default").
struct ExportMesh {
    std::string name;
    const Mesh* mesh = nullptr;             ///< not owned; null items are skipped
    std::vector<const Material*> materials; ///< not owned; entries may be null
    Matrix4x4 localToWorld = Matrix4x4::identity();
};

/// One node of a glTF file: its name and, for a node with a mesh, the box of the mesh's positions
/// and how many of them the mesh's triangles use.
struct GltfNodeSummary {
    std::string name;
    int vertexCount = 0;
    int usedVertexCount = 0;
    std::array<double, 3> min{};
    std::array<double, 3> max{};
};

/// What a written glTF file holds, read back through the same library (for checks and tools).
struct GltfSummary {
    bool bLoaded = false;
    int meshCount = 0;
    int primitiveCount = 0;
    int vertexCount = 0; ///< summed over meshes (each mesh's vertices once)
    int indexCount = 0;  ///< summed over primitives
    std::vector<std::string> meshNames;
    std::vector<std::string> materialNames;
    std::vector<int> baseColorTextures; ///< per material: its base colour texture, -1 for none
    int textureCount = 0;
    std::vector<std::array<int, 2>> imageSizes; ///< width and height of each image as decoded
    int distinctImageCount = 0;                 ///< images that differ in size or decoded pixels
    std::vector<GltfNodeSummary> nodes;
};

/// Exports never throw: a failure logs one line "MeshExport::<fn>: ..." and returns false.
class MeshExport {
public:
    /// Levels of detail below the first, with `bLods`, stand this many widths of their LOD group
    /// apart along +x: level k at k of them.
    static constexpr float LOD_SPACING = 1.5f;

    /// Mesh renderers (with a mesh filter) and skinned mesh renderers of `root` and its
    /// descendants, depth first; inactive objects and disabled renderers only with `bIncludeInactive`.
    /// A renderer that a LOD group below `root` shows only at levels after the first is left out:
    /// it stands where the first level stands. With `bLods` each such level k of each group follows,
    /// all its renderers named "<group path>/LOD<k>/<path below the group>" and moved beside the
    /// group (LOD_SPACING).
    static std::vector<ExportMesh> collect(GameObject& root, bool bIncludeInactive = false, bool bLods = false);
    /// The vertices the writers write for `meshes`: those a triangle uses.
    static int writtenVertexCount(std::span<const ExportMesh> meshes);

    /// Both writers write only the vertices a triangle uses, and give each mesh a name no other
    /// mesh of the file has (a repeated name gets "_2", "_3"...).
    ///
    /// Writes `path` (OBJ) and the MTL beside it (same name, extension ".mtl"): one object per
    /// mesh, one group per submesh ("<mesh>_<k>"), materials by name (made unique and file-safe).
    /// A material's main texture with pixels is written beside them as "<obj name>_<texture>.png"
    /// (textures of the same pixels as one file) and named by the material's map_Kd, with the
    /// material's tiling as its options.
    static bool writeObj(GameObject& root, const std::string& path);
    static bool writeObj(std::span<const ExportMesh> meshes, const std::string& path);

    /// Writes binary glTF: one node and mesh per item, one primitive per non-empty submesh. Main
    /// textures with pixels are embedded as PNG base colour textures (tiling as a texture transform),
    /// each distinct image once.
    static bool writeGlb(GameObject& root, const std::string& path);
    static bool writeGlb(std::span<const ExportMesh> meshes, const std::string& path);
    /// Loads a .glb or .gltf file and counts what it holds; bLoaded false when it does not load.
    static GltfSummary inspectGltf(const std::string& path);

    /// Material names as both writers emit them: file-safe (letters, digits, '_', '-', '.'; anything
    /// else becomes '_'), "Default" for none, and a "_2", "_3"... suffix for a name already taken.
    static std::vector<std::string> uniqueMaterialNames(std::span<const Material* const> materials);
};

} // namespace engine
