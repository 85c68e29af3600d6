// Polygon fills, edge walls, the convexity test and the planar texture-coordinate projections of
// ProceduralGeneratorLibrary.
#include "engine/core/Log.h"
#include "procmesh/ProceduralGeneratorLibrary.h"

using engine::Vector2;
using engine::Vector3;

// For n points the loop adds n - 2 triangles (p0, pk, pk+1), each with three vertices of its own,
// so the unit square gives two triangles and six points. Testing k + 1 < size rather than k < size
// - 1 keeps the unsigned arithmetic from wrapping on an empty outline; fewer than three points add
// nothing.
void ProceduralGeneratorLibrary::addPolyZ(std::span<const Vector2> poly, float z, bool bSwapTris)
{
    // A fan from p0: right for convex outlines and for those star-shaped about p0.
    for (std::size_t k = 1; k + 1 < poly.size(); ++k) {
        addTriangle(bSwapTris, Vector3(poly[0], z), Vector3(poly[k], z), Vector3(poly[k + 1], z));
    }
}

void ProceduralGeneratorLibrary::addPolyListZ(const std::vector<std::vector<Vector2>>& hulls, float z, bool bSwapTris)
{
    for (const std::vector<Vector2>& hull : hulls) {
        addPolyZ(hull, z, bSwapTris);
    }
}

// Works like addPolyZ but in the XZ plane: the heights of the outline are dropped and y is used
// for all corners. Unswapped, an outline running (0, 0), (0, 1), (1, 1) in X and Z faces +Y.
void ProceduralGeneratorLibrary::addPolyY(std::span<const Vector3> poly, float y, bool bSwapTris)
{
    const auto atY = [y](const Vector3& p) { return Vector3(p.x, y, p.z); };
    for (std::size_t k = 1; k + 1 < poly.size(); ++k) {
        addTriangle(bSwapTris, atY(poly[0]), atY(poly[k]), atY(poly[k + 1]));
    }
}

void ProceduralGeneratorLibrary::addPolyZ_OnlyEdges(std::span<const Vector2> poly, float minZ, float maxZ,
                                                    bool bSwapTris)
{
    // U keeps growing round the whole outline, so a texture runs on across the corners.
    float s = 0.0f;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        // The modulo closes the outline: with four points, i = 3 pairs with j = 0. A single point
        // pairs with itself and gives one quad of zero width.
        const std::size_t j = (i + 1) % poly.size();
        const float len = Vector2::distance(poly[i], poly[j]);
        const float u0 = EDGE_U_PER_UNIT * s;
        const float u1 = EDGE_U_PER_UNIT * (s + len);
        // V runs from 0 at minZ to 1 at maxZ whatever the height of the wall, while U follows the
        // real length of the outline.
        addQuad(bSwapTris, Vector3(poly[i], minZ), Vector3(poly[j], minZ), Vector3(poly[j], maxZ),
                Vector3(poly[i], maxZ), {u0, 0.0f}, {u1, 0.0f}, {u1, 1.0f}, {u0, 1.0f});
        s += len;
    }
}

void ProceduralGeneratorLibrary::addPolyListZ_OnlyEdges(const std::vector<std::vector<Vector2>>& hulls, float minZ,
                                                        float maxZ, bool bSwapTris)
{
    for (const std::vector<Vector2>& hull : hulls) {
        addPolyZ_OnlyEdges(hull, minZ, maxZ, bSwapTris);
    }
}

// Despite the name this is a signed value: the cross product of A - B and C - B, whose sign tells
// which way the path turns at B. (1, 0), (0, 0), (0, 1) gives 1 * 1 - 0 * 0 = 1. Points in line
// give 0.
float ProceduralGeneratorLibrary::CrossProductLength(float Ax, float Ay, float Bx, float By, float Cx, float Cy)
{
    return (Ax - Bx) * (Cy - By) - (Ay - By) * (Cx - Bx);
}

bool ProceduralGeneratorLibrary::isPolyYConvex(std::span<const Vector3> poly)
{
    bool bGotNegative = false;
    bool bGotPositive = false;
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3& p = poly[i];
        const Vector3& a = poly[(i + 1) % n];
        const Vector3& b = poly[(i + 2) % n];
        // Only X and Z take part. In an L-shaped outline one corner gives -2 and the inner corner
        // +1, and that mix of signs ends the search.
        const float turn = CrossProductLength(p.x, p.z, a.x, a.z, b.x, b.z);
        // A turn of exactly zero sets neither flag, so straight runs and repeated points do not
        // spoil an outline, and outlines of fewer than three points count as convex.
        bGotNegative = bGotNegative || turn < 0.0f;
        bGotPositive = bGotPositive || turn > 0.0f;
        if (bGotNegative && bGotPositive) {
            return false;
        }
    }
    return true;
}

// Shared body of the per-submesh projections: project picks the plane and caller only names the
// public method in the log. With tileSize 0.5 the XZ projection takes (4, 2, 7) to (2, 3.5). An
// index that occurs in several triangles is written again with the same value, because only the
// point is read.
template <class Project>
void ProceduralGeneratorLibrary::calcSubmeshTexCoords(int sm, float tileSize, const char* caller, Project project)
{
    if (sm < 0 || sm >= static_cast<int>(mats.size())) {
        engine::Log::error(std::string("ProcGenLib::") + caller + ": no submesh " + std::to_string(sm) +
                           " (there are " + std::to_string(mats.size()) + ")");
        return;
    }
    for (const int index : mats[static_cast<std::size_t>(sm)]) {
        // Indices are the caller's; one outside the points is passed over rather than written.
        if (index < 0 || static_cast<std::size_t>(index) >= points.size() ||
            static_cast<std::size_t>(index) >= uvs.size()) {
            continue;
        }
        uvs[static_cast<std::size_t>(index)] = project(points[static_cast<std::size_t>(index)]) * tileSize;
    }
}

void ProceduralGeneratorLibrary::calcSubmeshTexCoordsXZ(int sm, float tileSize)
{
    calcSubmeshTexCoords(sm, tileSize, "calcSubmeshTexCoordsXZ", [](const Vector3& p) { return Vector2(p.x, p.z); });
}

void ProceduralGeneratorLibrary::calcSubmeshTexCoordsXY(int sm, float tileSize)
{
    calcSubmeshTexCoords(sm, tileSize, "calcSubmeshTexCoordsXY", [](const Vector3& p) { return Vector2(p.x, p.y); });
}

void ProceduralGeneratorLibrary::calcAllTexCoordsXY(float tileSize)
{
    // Stops at the shorter of the two lists, so neither is read or written past its end.
    for (std::size_t i = 0; i < points.size() && i < uvs.size(); ++i) {
        uvs[i] = Vector2(points[i].x, points[i].y) * tileSize;
    }
}
