// A mesh under construction: float points with one texture coordinate each, every triangle in
// `ids` and, per submesh, the triangles recorded while `curSubmesh` named it. Every procedural
// shape is appended here and converted once into an engine mesh, which empties the builder.
//
// Winding: a triangle (a, b, c) faces where (b - a) x (c - a) points; seen from that side in the
// left-handed, y-up frame its corners run clockwise.
#pragma once

#include "engine/math/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Mesh;
}

class MeshData {
public:
    /// addTriangle refuses a triangle with a squared edge length below this. [Units: world units²]
    static constexpr float DEGENERATE_EDGE_SQ = 0.001f;
    /// generateEngineMesh refuses more points than this (16-bit indices on the phones).
    static constexpr int MAX_VERTICES = 65000;
    /// Smoothing angle of the converted mesh's normals. [Units: degrees]
    static constexpr float NORMALS_SMOOTHING_ANGLE = 60.0f;

    std::vector<engine::Vector3> points;
    std::vector<engine::Vector2> uvs;   ///< one per point, same order
    std::vector<int> ids;               ///< every triangle ever added, three indices each
    std::vector<std::vector<int>> mats; ///< per submesh: the triangles added while curSubmesh named it
    int curSubmesh = -1;                ///< submesh new triangles also go to; -1 none

    MeshData() = default;

    // --- indices only (the caller adds the points) ----------------------------------------------
    /// Appends (a, b, c) to ids and, when curSubmesh >= 0, to mats[curSubmesh] (grown as needed);
    /// any other negative submesh records in no list.
    void addTri(int a, int b, int c);
    /// addTri(a, b, c) then addTri(c, d, a).
    void addQuad(int a, int b, int c, int d);

    // --- points with their triangles --------------------------------------------------------------
    /// Points a, b, c, d; triangles (n, n+1, n+2), (n+2, n+3, n); coordinates (0,0) (0,1) (1,1) (1,0).
    void addQuad(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                 const engine::Vector3& d);
    /// Coordinates (0,0) (0,scaleT) (scaleS,scaleT) (scaleS,0).
    void addQuad(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c, const engine::Vector3& d,
                 float scaleS, float scaleT);
    void addQuad(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c, const engine::Vector3& d,
                 const engine::Vector2& ta, const engine::Vector2& tb, const engine::Vector2& tc,
                 const engine::Vector2& td);
    /// bi: addQuad(d, c, b, a), else addQuad(a, b, c, d).
    void addQuad(bool bi, const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                 const engine::Vector3& d);
    /// bi: addQuad(d, c, b, a, td, tc, tb, ta), else the plain form.
    void addQuad(bool bi, const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                 const engine::Vector3& d, const engine::Vector2& ta, const engine::Vector2& tb,
                 const engine::Vector2& tc, const engine::Vector2& td);
    /// addQuad(d, c, b, a) and the matching forms with scales or coordinates (reversed with them).
    void addQuadInv(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                    const engine::Vector3& d);
    void addQuadInv(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                    const engine::Vector3& d, float scaleS, float scaleT);
    void addQuadInv(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                    const engine::Vector3& d, const engine::Vector2& ta, const engine::Vector2& tb,
                    const engine::Vector2& tc, const engine::Vector2& td);
    /// Points a, b, c with coordinates (0,0) (0,1) (1,1). Refused (nothing added, one warning)
    /// when a squared edge is below DEGENERATE_EDGE_SQ; a NaN edge does not refuse.
    void addTriangle(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c);
    /// addTriangle(c, b, a).
    void addTriangleInv(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c);
    /// bInv: addTriangle(c, b, a), else addTriangle(a, b, c).
    void addTriangle(bool bInv, const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c);

    // --- axis-aligned shapes ------------------------------------------------------------------------
    /// A horizontal quad at height yh over [x, x+sizeX] x [z, z+sizeZ]; faces +y for positive sizes.
    void addQuadPlaneY(float x, float z, float sizeX, float sizeZ, float yh);
    /// A wall from y = 0 to h over the segment (x, z)-(x2, z2); normal h * (z2 - z, 0, -(x2 - x)).
    void addQuadYHeight(float x, float z, float x2, float z2, float h);
    /// The same wall and a back-facing copy with its own points.
    void addQuadYHeight_twoSided(float x, float z, float x2, float z2, float h);
    /// A closed box over [x, x+sizeX] x [0, h] x [z, z+sizeZ]: four sides, top, bottom; outward.
    void addRect3D(float x, float z, float sizeX, float sizeZ, float h);

    // --- whole builder ------------------------------------------------------------------------------
    /// Every point (x, y, z) becomes (x, z, y); this mirror reverses every triangle's facing.
    void swapYZ();
    /// Exchanges the first and third index of every triangle of ids; mats stay as they are.
    void swapIndices();
    /// Empties points, uvs, ids and mats; curSubmesh keeps its value.
    void clearMeshData();
    /// A new engine mesh named s: the points, coordinates and ids, normals smoothed at
    /// NORMALS_SMOOTHING_ANGLE over every triangle, then one submesh per list of mats (when there
    /// is any; triangles added with curSubmesh -1 are then drawn by none). Empties the builder and
    /// sets curSubmesh to -1. More than MAX_VERTICES points: an error, null, builder unchanged.
    std::shared_ptr<engine::Mesh> generateEngineMesh(const std::string& s);

protected:
    /// Appends the points and coordinates and returns the index of the first point.
    int appendPoints(std::initializer_list<engine::Vector3> ps, std::initializer_list<engine::Vector2> ts);
};
