// The shared body of the two test components that show a collapse order live on their own mesh
// (LODGenTester1 for LODGen3, RemoveUnnecessaryVertsTest for LODGen4), and the rules every LOD
// tool reads levels by: PermuteVertices applies the order to a mesh, MapVertex walks a corner
// down to a vertex budget, readLevel keeps the triangles whose mapped corners stay distinct.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <memory>
#include <span>
#include <vector>

namespace engine {
class Mesh;
class MeshFilter;
} // namespace engine

class ProgressiveMeshTester : public engine::Component {
public:
    engine::Ref<engine::MeshFilter> mf_orig; ///< this object's filter
    std::shared_ptr<engine::Mesh> m_orig;    ///< the filter's own mesh instance
    std::vector<int> map;
    std::vector<int> permutation;
    std::vector<int> origTris; ///< the permuted triangles of the full mesh
    int minResolution = -1;
    float speed = 0.25f;

    ~ProgressiveMeshTester() override;

    /// Takes the filter and its own mesh instance and runs setupLOD. No filter: an error.
    void Start() override;
    /// Runs the simplifier on m_orig, applies the order to it and keeps the permuted triangles.
    /// A refused mesh leaves the component idle (and the mesh unchanged).
    void setupLOD();
    /// Welds m_orig's triangles by VertexKey: each corner takes the first index seen at its key.
    /// Only the triangles change. [inspector command]
    void MergeVertices();

    /// Every channel element i moves to permutation[i]. [Limit: sizes equal, else unchanged]
    template <class T>
    static void PermuteVertices(std::span<const int> permutation, std::vector<T>& channel)
    {
        if (channel.size() != permutation.size()) {
            return;
        }
        std::vector<T> out(channel.size());
        for (std::size_t i = 0; i < channel.size(); ++i) {
            out[static_cast<std::size_t>(permutation[i])] = channel[i];
        }
        channel = std::move(out);
    }
    /// Every vertex stream of m (positions, normals, tangents, coordinates, colours, bone
    /// weights) and every triangle index rewritten by the permutation; the mesh becomes one
    /// submesh of the permuted triangles. False (mesh unchanged) when the counts differ.
    static bool PermuteVertices(std::span<const int> permutation, engine::Mesh& m);
    /// The corner a at a budget of mx vertices: 0 for mx <= 0; else a follows map while it is mx
    /// or more, and a walk that meets an entry pointing at itself, that comes back round or that
    /// leaves the map ends with 0.
    static int MapVertex(int a, int mx, std::span<const int> map);
    /// The triangles of tris (permuted) that keep three distinct mapped corners at budget mx.
    static std::vector<int> readLevel(std::span<const int> tris, std::span<const int> map, int mx);

protected:
    /// The run of this component's simplifier; false when it refused the mesh.
    virtual bool runSimplifier(std::span<const engine::Vector3> positions, std::span<const int> tris) = 0;
    /// Shows the level of budget mx on m_orig. [after setupLOD]
    void showLevel(int mx);
    bool bReady = false; ///< setupLOD finished
};
