/*
 * Collects points, texture coordinates and triangles for a mesh and turns them into an engine
 * mesh. The shape methods reduce to a few basic calls that append new points and then pass their
 * indices to addTri. That puts every triangle in ids and, when curSubmesh is not negative, also in
 * that submesh's list in mats. generateEngineMesh builds the result from these lists and, when it
 * succeeds, empties them and resets curSubmesh for the next mesh.
 */
#include "procmesh/MeshData.h"

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

#include <array>
#include <cstdio>
#include <map>
#include <utility>

using engine::Vector2;
using engine::Vector3;

namespace {

/// "(x, y, z)" with one decimal each.
std::string pointText(const Vector3& p)
{
    // Very large coordinates can need more room than this; snprintf then cuts the text short and
    // still ends it with a zero.
    std::array<char, 128> buf{};
    std::snprintf(buf.data(), buf.size(), "(%.1f, %.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return buf.data();
}

/// The triangles of ids that no list of mats holds (each occurrence counted once).
std::vector<int> undrawnTriangles(const std::vector<int>& ids, const std::vector<std::vector<int>>& mats)
{
    // Counts matter because a triangle may occur more than once: twice in ids and once in mats
    // leaves one undrawn. The key keeps the index order, so (0, 1, 2) and (1, 2, 0) are different
    // triangles.
    std::map<std::array<int, 3>, int> drawn;
    for (const std::vector<int>& list : mats) {
        for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
            ++drawn[{list[i], list[i + 1], list[i + 2]}];
        }
    }
    std::vector<int> rest;
    for (std::size_t i = 0; i + 2 < ids.size(); i += 3) {
        const auto it = drawn.find({ids[i], ids[i + 1], ids[i + 2]});
        if (it != drawn.end() && it->second > 0) {
            --it->second;
        } else {
            rest.insert(rest.end(), {ids[i], ids[i + 1], ids[i + 2]});
        }
    }
    return rest;
}

} // namespace

void MeshData::addTri(int a, int b, int c)
{
    if (curSubmesh != -1) {
        // A negative submesh other than -1 has no list to go to; ids still gets the triangle.
        if (curSubmesh >= 0) {
            // Lists below the wanted one are created empty: with curSubmesh 2 and no lists yet, 0,
            // 1 and 2 all come into being.
            while (static_cast<int>(mats.size()) < curSubmesh + 1) {
                mats.emplace_back();
            }
            mats[static_cast<std::size_t>(curSubmesh)].insert(mats[static_cast<std::size_t>(curSubmesh)].end(),
                                                              {a, b, c});
        }
    }
    ids.insert(ids.end(), {a, b, c});
}

// Uses points that already exist and splits the quad along the diagonal from a to c, with both
// halves wound the same way.
void MeshData::addQuad(int a, int b, int c, int d)
{
    addTri(a, b, c);
    addTri(c, d, a);
}

// Returns the index of the first point added: with 8 points present it returns 8. Both lists must
// have the same length, because uvs are matched to points by index.
int MeshData::appendPoints(std::initializer_list<Vector3> ps, std::initializer_list<Vector2> ts)
{
    const int n = static_cast<int>(points.size());
    points.insert(points.end(), ps);
    uvs.insert(uvs.end(), ts);
    return n;
}

void MeshData::addQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d)
{
    addQuad(a, b, c, d, {0, 0}, {0, 1}, {1, 1}, {1, 0});
}

void MeshData::addQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, float scaleS,
                       float scaleT)
{
    addQuad(a, b, c, d, {0, 0}, {0, scaleT}, {scaleS, scaleT}, {scaleS, 0});
}

void MeshData::addQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector2& ta,
                       const Vector2& tb, const Vector2& tc, const Vector2& td)
{
    // The quad gets four points of its own, even where a neighbour has the same corners. With n =
    // 8 the triangles are (8, 9, 10) and (10, 11, 8).
    const int n = appendPoints({a, b, c, d}, {ta, tb, tc, td});
    addTri(n, n + 1, n + 2);
    addTri(n + 2, n + 3, n);
}

void MeshData::addQuad(bool bi, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d)
{
    if (bi) {
        // Reversing the corners turns the face round, but the default coordinates go by position:
        // a now gets (1, 0) instead of (0, 0).
        addQuad(d, c, b, a);
    } else {
        addQuad(a, b, c, d);
    }
}

void MeshData::addQuad(bool bi, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                       const Vector2& ta, const Vector2& tb, const Vector2& tc, const Vector2& td)
{
    if (bi) {
        // The coordinates are reversed together with the corners, so each corner keeps its own.
        addQuad(d, c, b, a, td, tc, tb, ta);
    } else {
        addQuad(a, b, c, d, ta, tb, tc, td);
    }
}

void MeshData::addQuadInv(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d)
{
    addQuad(d, c, b, a);
}

void MeshData::addQuadInv(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, float scaleS,
                          float scaleT)
{
    addQuad(d, c, b, a, scaleS, scaleT);
}

void MeshData::addQuadInv(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector2& ta,
                          const Vector2& tb, const Vector2& tc, const Vector2& td)
{
    addQuad(d, c, b, a, td, tc, tb, ta);
}

void MeshData::addTriangle(const Vector3& a, const Vector3& b, const Vector3& c)
{
    // Written as "below" so that a NaN length lets the triangle through.
    if ((b - a).sqrMagnitude() < DEGENERATE_EDGE_SQ || (c - a).sqrMagnitude() < DEGENERATE_EDGE_SQ ||
        (c - b).sqrMagnitude() < DEGENERATE_EDGE_SQ) {
        engine::Log::warning("ProcGenLib::addTriangle: degenerate triangle! Points " + pointText(a) + ", " +
                             pointText(b) + ", " + pointText(c) + "! Skipping...");
        // Leaves before anything is appended, so points and uvs stay in step and no unused points
        // remain.
        return;
    }
    const int n = appendPoints({a, b, c}, {{0, 0}, {0, 1}, {1, 1}});
    addTri(n, n + 1, n + 2);
}

void MeshData::addTriangleInv(const Vector3& a, const Vector3& b, const Vector3& c)
{
    addTriangle(c, b, a);
}

void MeshData::addTriangle(bool bInv, const Vector3& a, const Vector3& b, const Vector3& c)
{
    if (bInv) {
        addTriangle(c, b, a);
    } else {
        addTriangle(a, b, c);
    }
}

void MeshData::addQuadPlaneY(float x, float z, float sizeX, float sizeZ, float yh)
{
    // With positive sizes the corners run so that the cross product of the first two edges points
    // to +y.
    addQuad(Vector3(x, yh, z + sizeZ), Vector3(x + sizeX, yh, z + sizeZ), Vector3(x + sizeX, yh, z), Vector3(x, yh, z));
}

void MeshData::addQuadYHeight(float x, float z, float x2, float z2, float h)
{
    addQuad(Vector3(x, 0, z), Vector3(x, h, z), Vector3(x2, h, z2), Vector3(x2, 0, z2));
}

void MeshData::addQuadYHeight_twoSided(float x, float z, float x2, float z2, float h)
{
    addQuadYHeight(x, z, x2, z2, h);
    // The same corners in reverse order, with four points of their own, so the two sides do not
    // share vertices or normals.
    addQuad(Vector3(x2, 0, z2), Vector3(x2, h, z2), Vector3(x, h, z), Vector3(x, 0, z));
}

void MeshData::addRect3D(float x, float z, float sizeX, float sizeZ, float h)
{
    const std::array<Vector3, 4> b{Vector3(x, 0, z), Vector3(x + sizeX, 0, z), Vector3(x + sizeX, 0, z + sizeZ),
                                   Vector3(x, 0, z + sizeZ)};
    std::array<Vector3, 4> t = b;
    for (Vector3& p : t) {
        p.y = h;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        // Wraps round, so the fourth wall joins corner 3 to corner 0. With positive sizes and
        // height, the walls, top and bottom are all wound to face outwards.
        const std::size_t k = (i + 1) % 4;
        addQuad(t[i], t[k], b[k], b[i]);
    }
    addQuad(t[3], t[2], t[1], t[0]);
    addQuad(b[0], b[1], b[2], b[3]);
}

// Exchanging two axes mirrors the shape, which turns the facing of its triangles round; the
// indices are left alone.
void MeshData::swapYZ()
{
    for (Vector3& p : points) {
        std::swap(p.y, p.z);
    }
}

void MeshData::swapIndices()
{
    for (std::size_t i = 0; i + 2 < ids.size(); i += 3) {
        // Exchanging the first and third index reverses the winding: (4, 5, 6) becomes (6, 5, 4).
        // Only ids is changed, not the lists in mats.
        std::swap(ids[i], ids[i + 2]);
    }
}

// Leaves curSubmesh as it is, so triangles added afterwards still go to the submesh chosen before.
void MeshData::clearMeshData()
{
    points.clear();
    uvs.clear();
    ids.clear();
    mats.clear();
}

std::shared_ptr<engine::Mesh> MeshData::generateEngineMesh(const std::string& s)
{
    // Returns null with the collected data still in place, since the lists are only emptied after
    // a mesh has been built.
    if (points.size() > static_cast<std::size_t>(MAX_VERTICES)) {
        engine::Log::error("TOO MANY VERTICES. MAXIMUM IS 65000. THERE ARE " + std::to_string(points.size()));
        return nullptr;
    }
    auto mesh = std::make_shared<engine::Mesh>(s);
    mesh->setVertices(points);
    mesh->setUv(uvs);
    if (mats.empty()) {
        mesh->setTriangles(ids);
        mesh->recalculateNormals(NORMALS_SMOOTHING_ANGLE);
    } else {
        // The normals must see every triangle, also those no submesh draws. These ride along in
        // one extra submesh that is dropped afterwards, so that the vertex copies the smoothing
        // makes at creases are used by the drawn lists as well.
        const int count = static_cast<int>(mats.size());
        // With two lists this makes three submeshes: 0 and 1 are drawn, and 2 takes the leftover
        // triangles.
        mesh->setSubMeshCount(count + 1);
        for (int k = 0; k < count; ++k) {
            mesh->setTriangles(mats[static_cast<std::size_t>(k)], k);
        }
        mesh->setTriangles(undrawnTriangles(ids, mats), count);
        mesh->recalculateNormals(NORMALS_SMOOTHING_ANGLE);
        // Must come after the normals, or the leftover triangles would have no part in them.
        mesh->setSubMeshCount(count);
    }
    mesh->recalculateBounds();
    uvs.clear();
    points.clear();
    ids.clear();
    mats.clear();
    curSubmesh = -1;
    return mesh;
}
