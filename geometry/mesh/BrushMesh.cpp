/*
 * Sorts faces by material name, walks them once and closes a submesh whenever the material
 * changes. All faces append to shared vertex streams, while the index list is started afresh for
 * each run. Entries of the side list must not be null, and the caller's faces are changed: their
 * order, and the plane of each face that is added.
 */
#include "geometry/mesh/BrushMesh.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"

#include <algorithm>
#include <string>

std::string BrushSide::getMatName() const
{
    // A face without material has an empty name and so sorts to the front.
    return material ? material->name : std::string();
}

namespace {

// Parallel arrays: entry k of each describes vertex k, so they must grow together.
struct MeshStreams {
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector3> normals;
    std::vector<engine::Vector2> uv;
};

// Faces of fewer than three points span no triangle and have no plane to take a normal from.
constexpr std::size_t MIN_FACE_POINTS = 3;

// Needs face.winding to be set. A face that is too small returns before touching the streams.
void appendFace(BrushSide& face, MeshStreams& streams, std::vector<int>& indices)
{
    const std::vector<dVec3>& points = face.winding->p;
    if (points.size() < MIN_FACE_POINTS) {
        engine::Log::error("BrushMesh::convertBrushSidesToMesh: skipping a face of " + std::to_string(points.size()) +
                           " points");
        return;
    }
    face.recalcPlane();
    const engine::Vector3 normal = -face.plane.normal;
    const std::vector<engine::Vector2> uv = face.externalTexCoords && !face.externalTexCoords->empty()
                                                ? *face.externalTexCoords
                                                : Brush::computeSideTexCoords(face);
    // Taken before the points are added, so it is the index of this face's first vertex.
    const int base = static_cast<int>(streams.vertices.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
        streams.vertices.push_back(static_cast<engine::Vector3>(points[k]));
        streams.normals.push_back(normal);
        streams.uv.push_back(k < uv.size() ? uv[k] : engine::Vector2());
    }
    // Four points give (0, 1, 2) and (0, 2, 3), each plus base.
    for (int i = 0; i + 2 < static_cast<int>(points.size()); ++i) {
        indices.insert(indices.end(), {base, base + i + 1, base + i + 2});
    }
}

} // namespace

engine::Mesh BrushMesh::convertBrushSidesToMesh(BrushSideList& sides, std::vector<MaterialRef>& matsFromSides)
{
    engine::Mesh mesh(MESH_NAME);
    if (sides.empty()) {
        return mesh;
    }
    std::stable_sort(sides.begin(), sides.end(),
                     [](const BrushSidePtr& a, const BrushSidePtr& b) { return a->getMatName() < b->getMatName(); });
    std::vector<MaterialRef> mats{sides.front()->material};
    MaterialRef current = sides.front()->material;
    std::vector<std::vector<int>> submeshes;
    std::vector<int> indices;
    MeshStreams streams;
    for (const BrushSidePtr& face : sides) {
        // Runs are split by material handle, not name, so equally named but different materials
        // get separate submeshes. A run without triangles is still pushed here, which keeps
        // submesh numbers aligned with mats.
        if (face->material != current) {
            submeshes.push_back(std::move(indices));
            // A moved-from vector has unspecified contents; clearing makes it reusable.
            indices.clear();
            current = face->material;
            mats.push_back(current);
        }
        if (face->winding) {
            appendFace(*face, streams, indices);
        }
    }
    if (!indices.empty()) {
        submeshes.push_back(std::move(indices));
    }
    mesh.setVertices(std::move(streams.vertices));
    mesh.setNormals(std::move(streams.normals));
    mesh.setUv(std::move(streams.uv));
    mesh.setSubMeshCount(static_cast<int>(submeshes.size()));
    for (std::size_t k = 0; k < submeshes.size(); ++k) {
        mesh.setTriangles(std::move(submeshes[k]), static_cast<int>(k));
    }
    mesh.recalculateBounds();
    matsFromSides = std::move(mats);
    return mesh;
}

engine::Mesh BrushMesh::getMesh(Brush& brush, std::vector<MaterialRef>& matsFromSides)
{
    return convertBrushSidesToMesh(brush.sides, matsFromSides);
}
