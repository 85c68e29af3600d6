// Mesh::combineMeshes: several meshes (or one submesh of each) concatenated under their matrices.
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

#include <string>
#include <utility>

namespace engine {
namespace {

// A stream survives only when every input carries it; a mesh without vertices has no say.
struct KeptStreams {
    bool bNormals = true;
    bool bTangents = true;
    bool bUv = true;
    bool bUv2 = true;
    bool bColors = true;
    bool bWeights = true;
};

// The flags start true and can only be cleared, so the order of the instances does not matter. One
// positions-only mesh next to a cube clears them all, and the result then has positions and
// triangles alone. The mesh pointers are dereferenced unchecked, so instancesValid has to pass
// first.
KeptStreams keptStreams(std::span<const CombineInstance> instances)
{
    KeptStreams kept;
    for (const CombineInstance& instance : instances) {
        const Mesh& mesh = *instance.mesh;
        if (mesh.vertexCount() == 0) {
            // The streams of a vertexless mesh are empty like missing ones, so without this skip
            // it would strip the others' normals and uvs.
            continue;
        }
        kept.bNormals = kept.bNormals && !mesh.normals().empty();
        kept.bTangents = kept.bTangents && !mesh.tangents().empty();
        kept.bUv = kept.bUv && !mesh.uv().empty();
        kept.bUv2 = kept.bUv2 && !mesh.uv2().empty();
        kept.bColors = kept.bColors && !mesh.colors().empty();
        kept.bWeights = kept.bWeights && !mesh.boneWeights().empty();
    }
    return kept;
}

// How one instance's data is carried: points by `point`, normals by `normal` (inverse transpose),
// bindposes by `inverse`. Without matrices all three are identity.
struct InstanceFrame {
    Matrix4x4 point = Matrix4x4::identity();
    Matrix4x4 normal = Matrix4x4::identity();
    Matrix4x4 inverse = Matrix4x4::identity();
    bool bMirrored = false;
    // False lets directions be copied exactly as they are, without a multiply and a renormalise
    // that could change their last bits.
    bool bTransformed = false;
};

InstanceFrame frameOf(const CombineInstance& instance, bool useMatrices)
{
    InstanceFrame frame;
    if (!useMatrices) {
        return frame;
    }
    frame.point = instance.transform;
    frame.inverse = instance.transform.inverse();
    // Under a scale of (2, 1, 1) this matrix halves x, so a normal along (1, 1, 0) becomes (0.5,
    // 1, 0) and stays perpendicular to the stretched surface.
    frame.normal = frame.inverse.transpose();
    // Negating one axis gives a negative determinant and turns triangles inside out. Negating two
    // axes gives a positive one, which is a half turn and needs no flip.
    frame.bMirrored = instance.transform.determinant() < 0.0f;
    frame.bTransformed = true;
    return frame;
}

// The merged result, built apart from the target so the target may also be an input.
struct Combined {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;
    std::vector<Vector2> uv;
    std::vector<Vector2> uv2;
    std::vector<Color> colors;
    std::vector<BoneWeight> weights;
    std::vector<Matrix4x4> bindposes;
    std::vector<std::vector<int>> submeshes;
};

template <typename T>
void append(std::vector<T>& out, const std::vector<T>& values, bool bKeep)
{
    // A dropped stream stays empty, which keeps the rule that a stream has either no entries or
    // one per vertex.
    if (bKeep) {
        out.insert(out.end(), values.begin(), values.end());
    }
}

void appendDirections(Combined& out, const Mesh& mesh, const InstanceFrame& frame, const KeptStreams& kept)
{
    if (kept.bNormals) {
        for (const Vector3& n : mesh.normals()) {
            out.normals.push_back(frame.bTransformed ? frame.normal.multiplyVector(n).normalized() : n);
        }
    }
    if (kept.bTangents) {
        for (const Vector4& t : mesh.tangents()) {
            // A tangent runs along the surface, so it follows the matrix itself, not its inverse transpose.
            const Vector3 direction = frame.bTransformed ? frame.point.multiplyVector(t.xyz()).normalized() : t.xyz();
            // Mirroring reverses the sign of cross(normal, tangent) relative to the carried
            // surface, so w changes sign to keep the bitangent on the side where v grows.
            out.tangents.push_back(Vector4(direction, frame.bMirrored ? -t.w : t.w));
        }
    }
}

void appendSkin(Combined& out, const Mesh& mesh, const InstanceFrame& frame, const KeptStreams& kept)
{
    if (!kept.bWeights) {
        return;
    }
    // Taken before this mesh's bindposes are added. If two bones are already stored, this mesh's
    // bone 1 becomes bone 3.
    const int boneBase = static_cast<int>(out.bindposes.size());
    // The loop variable is a copy, so the shift never reaches the input mesh. All four slots move,
    // including those of zero weight.
    for (BoneWeight weight : mesh.boneWeights()) {
        for (int& bone : weight.boneIndex) {
            bone += boneBase;
        }
        out.weights.push_back(weight);
    }
    // bone × bindpose × p must give the same skinned point for the moved vertex M × p.
    for (const Matrix4x4& bindpose : mesh.bindposes()) {
        // The inverse cancels the move: (bindpose × M⁻¹) × (M × p) = bindpose × p.
        out.bindposes.push_back(frame.bTransformed ? bindpose * frame.inverse : bindpose);
    }
}

// Copies all vertices of the mesh but the triangles of just one submesh, so an index needs no
// remapping beyond adding the base. `indices` may already hold earlier instances' triangles when
// submeshes are merged, so it is appended to and not cleared.
void appendInstance(Combined& out, const CombineInstance& instance, const InstanceFrame& frame, const KeptStreams& kept,
                    std::vector<int>& indices)
{
    const Mesh& mesh = *instance.mesh;
    // Must be read before the positions grow. After a cube of 24 vertices the base is 24, and
    // index 5 of this mesh becomes 29.
    const int base = static_cast<int>(out.positions.size());
    for (const Vector3& p : mesh.vertices()) {
        out.positions.push_back(frame.point.multiplyPoint3x4(p));
    }
    appendDirections(out, mesh, frame, kept);
    append(out.uv, mesh.uv(), kept.bUv);
    append(out.uv2, mesh.uv2(), kept.bUv2);
    append(out.colors, mesh.colors(), kept.bColors);
    appendSkin(out, mesh, frame, kept);
    const std::vector<int>& source = mesh.getTriangles(instance.subMeshIndex);
    for (std::size_t t = 0; t + 2 < source.size(); t += 3) {
        int b = source[t + 1];
        int c = source[t + 2];
        if (frame.bMirrored) {
            // A mirror reverses (b - a) x (c - a), so corners 0, 1, 2 are written as 0, 2, 1 to
            // keep the triangle facing along its carried normals.
            std::swap(b, c);
        }
        indices.insert(indices.end(), {base + source[t], base + b, base + c});
    }
}

// Stops at the first bad instance, so a refused call logs one error. The null test comes first
// because the later messages read the mesh.
bool instancesValid(std::span<const CombineInstance> instances, bool useMatrices, const std::string& target)
{
    for (std::size_t i = 0; i < instances.size(); ++i) {
        const CombineInstance& instance = instances[i];
        const std::string where = "Mesh::combineMeshes: into '" + target + "': instance " + std::to_string(i);
        if (instance.mesh == nullptr) {
            Log::error(where + " has no mesh");
            return false;
        }
        if (instance.subMeshIndex < 0 || instance.subMeshIndex >= instance.mesh->subMeshCount()) {
            Log::error(where + " asks for submesh " + std::to_string(instance.subMeshIndex) + " of '" +
                       instance.mesh->name + "', which has " + std::to_string(instance.mesh->subMeshCount()));
            return false;
        }
        if (useMatrices && !instance.transform.isFinite()) {
            Log::error(where + " has a non-finite transform");
            return false;
        }
    }
    return true;
}

} // namespace

// Checks everything before building anything, which is what leaves the mesh unchanged on refusal.
// An empty span is accepted: merged it gives one empty submesh, otherwise no submesh at all.
bool Mesh::combineMeshes(std::span<const CombineInstance> instances, bool mergeSubMeshes, bool useMatrices)
{
    if (!instancesValid(instances, useMatrices, name)) {
        return false;
    }
    const KeptStreams kept = keptStreams(instances);
    Combined out;
    // Sized once before the loop, so the reference to a submesh list taken in each pass stays
    // valid while it is filled.
    out.submeshes.resize(mergeSubMeshes ? 1 : instances.size());
    for (std::size_t i = 0; i < instances.size(); ++i) {
        std::vector<int>& indices = out.submeshes[mergeSubMeshes ? 0 : i];
        appendInstance(out, instances[i], frameOf(instances[i], useMatrices), kept, indices);
    }
    // From here the old contents are lost, so the moves wait until all instances have been read.
    // The setters are bypassed because they check one stream at a time against the current mesh,
    // while here positions and indices change together.
    positions = std::move(out.positions);
    normalStream = std::move(out.normals);
    tangentStream = std::move(out.tangents);
    uv0 = std::move(out.uv);
    uv1 = std::move(out.uv2);
    colorStream = std::move(out.colors);
    weights = std::move(out.weights);
    bindPoseList = std::move(out.bindposes);
    submeshes = std::move(out.submeshes);
    // Reads the new positions, so it has to follow the moves; until then the box still describes
    // the old mesh.
    recalculateBounds();
    return true;
}

} // namespace engine
