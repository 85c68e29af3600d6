// Drops, submesh by submesh, the triangles of small disconnected pieces (islands), of tiny area
// and with a very short edge. Islands are flooded over shared corners, where corners closer than
// IDENTITY_DISTANCE count as one, so a piece split only at texture or normal seams stays one
// island. Only index lists change: the vertex streams (bone weights included) stay whole, and a
// vertex that loses its triangles stays in the mesh.
#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Mesh;
}

class RemoveSkinnedMeshIslands {
public:
    /// Corners are one when their squared distance is below this (a distance below 0.01).
    /// [Units: world units²]
    static constexpr float IDENTITY_DISTANCE_SQ = 0.0001f;

    struct rTri {
        float len_a = 0.0f; ///< |a - b|
        float len_b = 0.0f; ///< |b - c|
        float len_c = 0.0f; ///< |c - a|
        int a = 0;
        int b = 0;
        int c = 0;
        float area = 0.0f;  ///< heron(len_a, len_b, len_c); NaN for a sliver whose product went negative
        int floodIndex = 0; ///< island number from 1; 0 before flooding
    };

    struct rVert {
        int floodIndex = 0;          ///< island number from 1; 0 = none yet
        std::vector<int> tris;       ///< indices into `tris` of the triangles using this vertex (twice if used twice)
        std::vector<int> identities; ///< used vertices within IDENTITY_DISTANCE, itself included, ascending
        engine::Vector3 pos;         ///< as stored (the bind pose of a skinned mesh)
    };

    std::vector<rTri> tris;       ///< the current submesh's triangles, in index-list order
    std::vector<rVert> verts;     ///< one per vertex of the whole mesh
    std::vector<int> floodCounts; ///< vertex count of island k at entry k - 1

    /// Cleans every submesh of m in place: a triangle goes when its island has fewer than
    /// maxIslandVerts vertices, else when its area is below minTriangleArea, else when an edge is
    /// shorter than minEdgeLen (all strict; a NaN area is not below). Logs the islands and the
    /// counts of each submesh. A new working object serves each call.
    static void removeSkinnedMeshIslands(engine::Mesh& m, int maxIslandVerts, float minTriangleArea, float minEdgeLen);

    /// Area of a triangle with sides a, b, c (Heron), in single precision and in a fixed order.
    static float heron(float a, float b, float c);

    /// Gives island f to vertex i and everything connected to it; returns the number of vertices
    /// that got it. Uses an explicit stack, so a large island cannot exhaust the call stack.
    int floodVertex(int i, int f);

    /// Fills `identities` for the vertices that have a triangle in this submesh. A grid of
    /// IDENTITY_DISTANCE cells narrows the pairs; the lists equal those of comparing every pair.
    void findIdentities();

private:
    void cleanSubmesh(engine::Mesh& m, int s, int maxIslandVerts, float minTriangleArea, float minEdgeLen);
    void addVertWithIdentities(int v, std::vector<int>& stack) const;
};
