// A mesh is vertex streams plus one triangle index list per submesh; renderers and colliders share it.
#pragma once

#include "engine/math/Math.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Mesh;

/// Up to four bone influences of one vertex; weights sum to 1 for a skinned vertex.
struct BoneWeight {
    std::array<int, 4> boneIndex{0, 0, 0, 0};
    std::array<float, 4> weight{0.0f, 0.0f, 0.0f, 0.0f};
};

/// One input of Mesh::combineMeshes: which mesh, which of its submeshes, and where it goes.
struct CombineInstance {
    const Mesh* mesh = nullptr; ///< not owned
    int subMeshIndex = 0;
    Matrix4x4 transform = Matrix4x4::identity(); ///< used only when combining with matrices
};

/// Per-vertex streams are either empty or exactly vertexCount() long. Every triangle index is below
/// vertexCount(): setters that would break this log an error and change nothing. Triangles face the
/// side that (b - a) x (c - a) points to.
class Mesh {
public:
    /// Normals whose dot product is at least this are one direction when deciding to split a
    /// vertex after smoothing. [Units: cosine]
    static constexpr float NORMAL_SAME_DOT = 0.9999f;
    /// Smoothing angle of the builders' meshes. [Units: degrees]
    static constexpr float DEFAULT_SMOOTHING_ANGLE = 60.0f;

    Mesh() = default;
    explicit Mesh(std::string meshName) : name(std::move(meshName)) {}

    std::string name;

    // --- vertex streams -------------------------------------------------------------------------
    const std::vector<Vector3>& vertices() const { return positions; }
    /// Replaces the positions. Other non-empty streams are resized to match (new entries zero).
    /// Refused (error) when a triangle would reference a vertex past the new count.
    bool setVertices(std::vector<Vector3> values);
    const std::vector<Vector3>& normals() const { return normalStream; }
    bool setNormals(std::vector<Vector3> values);
    const std::vector<Vector4>& tangents() const { return tangentStream; }
    bool setTangents(std::vector<Vector4> values);
    /// First texture coordinate set.
    const std::vector<Vector2>& uv() const { return uv0; }
    bool setUv(std::vector<Vector2> values);
    /// Second texture coordinate set (lightmaps, extra detail).
    const std::vector<Vector2>& uv2() const { return uv1; }
    bool setUv2(std::vector<Vector2> values);
    const std::vector<Color>& colors() const { return colorStream; }
    bool setColors(std::vector<Color> values);
    const std::vector<BoneWeight>& boneWeights() const { return weights; }
    bool setBoneWeights(std::vector<BoneWeight> values);
    /// Inverse bind matrix per bone; not tied to the vertex count.
    const std::vector<Matrix4x4>& bindposes() const { return bindPoseList; }
    void setBindposes(std::vector<Matrix4x4> values) { bindPoseList = std::move(values); }

    int vertexCount() const { return static_cast<int>(positions.size()); }

    // --- submeshes ------------------------------------------------------------------------------
    int subMeshCount() const { return static_cast<int>(submeshes.size()); }
    /// Grows with empty submeshes or drops the last ones. [Limit: count >= 0]
    void setSubMeshCount(int count);
    /// Indices of one submesh; empty (and an error) for a submesh that does not exist.
    const std::vector<int>& getTriangles(int submesh) const;
    /// Replaces one submesh's triangles. Refused (error) for a submesh past subMeshCount(), a count
    /// that is not a multiple of 3, or an index outside the vertices.
    bool setTriangles(std::vector<int> indices, int submesh);
    /// All submeshes' indices, in submesh order.
    std::vector<int> triangles() const;
    /// One submesh holding `indices` (the submesh count becomes 1); same checks as above.
    bool setTriangles(std::vector<int> indices);
    /// Number of indices of one submesh (0 when it does not exist).
    int getIndexCount(int submesh) const;
    /// Triangles over all submeshes.
    int triangleCount() const;

    // --- derived data ---------------------------------------------------------------------------
    /// Axis-aligned box of the vertices in mesh space, as of the last recalculateBounds.
    const Bounds& bounds() const { return box; }
    void setBounds(const Bounds& value) { box = value; }
    /// Box of every vertex (referenced or not); a zero box for an empty mesh.
    void recalculateBounds();
    /// Averages face normals per vertex index (no welding by position, no splitting).
    void recalculateNormals();
    /// Smooths across coincident vertices: a corner takes the area-weighted normals of the faces at
    /// its position that meet its own face at less than `smoothingAngle`. A vertex whose corners end
    /// up with different normals is split into copies (all streams copied), so creases stay sharp.
    /// Degenerate faces add no direction; a vertex of no triangle keeps its normal. [Units: degrees]
    void recalculateNormals(float smoothingAngle);
    /// Tangents from positions, normals and the first uv set: each triangle's direction of growing
    /// u is summed per vertex, made perpendicular to the vertex normal and normalised; w is -1 where
    /// cross(normal, tangent) runs against growing v, else 1 (bitangent = cross(n, t) × w). A vertex
    /// with no usable direction (degenerate uvs, no triangle, tangent along the normal) gets a unit
    /// tangent perpendicular to its normal and w = 1; no tangent is ever NaN. Vertices without
    /// normals or uvs: an error and the tangents stay as they are (an empty mesh stays quiet).
    void recalculateTangents();

    /// Replaces this mesh by `instances` laid one after another: every vertex of each input mesh,
    /// and the triangles of its `subMeshIndex`, re-indexed. With `useMatrices` positions go through
    /// `transform`, normals through its inverse transpose and tangents through its 3x3 part, both
    /// normalised, tangent w kept; a mirroring transform (negative determinant) also flips that
    /// input's windings and tangent w, so triangles keep facing along their normals. A vertex stream
    /// is kept only when every input has it; with bone weights kept, bindposes are concatenated (bone
    /// indices shifted to match, each bindpose times the inverse transform). `mergeSubMeshes`: one submesh of every triangle; otherwise
    /// one submesh per instance, in order. Bounds are recalculated; the name stays. An instance may
    /// be this mesh itself. Refused (error, mesh unchanged) for a null mesh, a submesh it lacks or
    /// a non-finite transform.
    bool combineMeshes(std::span<const CombineInstance> instances, bool mergeSubMeshes = true, bool useMatrices = true);

    /// Drops the vertices no triangle uses and numbers the rest in the order the triangles first
    /// use them (submesh by submesh), as a vertex-fetch pass orders them; every stream follows.
    /// Bounds are recalculated. Returns the number of vertices dropped.
    int compactVertices();

    /// Empties every stream and submesh; the name stays.
    void clear();

private:
    template <typename T>
    bool setStream(std::vector<T>& stream, std::vector<T> values, const char* what);
    bool indicesValid(const std::vector<int>& indices, int vertexLimit, const char* caller) const;
    int maxIndex() const;
    /// Gives one triangle corner at `vertex` the normal `n`: the vertex itself when unassigned, an
    /// earlier copy with the same normal, or a new copy. Returns the index the corner uses.
    int assignCorner(int vertex, const Vector3& n, std::vector<int>& firstCopy, std::vector<int>& nextCopy);
    /// Appends a copy of vertex `source` in every non-empty stream; returns the new index.
    int duplicateVertex(int source);

    std::vector<Vector3> positions;
    std::vector<Vector3> normalStream;
    std::vector<Vector4> tangentStream;
    std::vector<Vector2> uv0;
    std::vector<Vector2> uv1;
    std::vector<Color> colorStream;
    std::vector<BoneWeight> weights;
    std::vector<Matrix4x4> bindPoseList;
    std::vector<std::vector<int>> submeshes = std::vector<std::vector<int>>(1);
    Bounds box;
};

} // namespace engine
