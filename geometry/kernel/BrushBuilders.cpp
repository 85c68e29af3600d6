// The builders of Brush: boxes, the double pyramid, the sphere, extrusions, solids between two
// loops and convex hulls. Each returns a new brush whose windings are built.
#include "geometry/kernel/Brush.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <numbers>
#include <string>

namespace {

// Per axis the smaller and the larger of the two corners.
std::pair<dVec3, dVec3> sortedCorners(const dVec3& a, const dVec3& b)
{
    return {dVec3(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)),
            dVec3(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z))};
}

// Many point triples span the same face, so fromPoints uses this to keep one plane per face.
bool isPlaneOnList(const std::vector<dPlane>& planes, const dPlane& pl)
{
    return std::any_of(planes.begin(), planes.end(), [&pl](const dPlane& o) { return o.comparePlaneTo(pl); });
}

// The tolerance matters because the points that span the plane lie on it and may come out slightly
// in front through rounding.
bool areAllPointsBehind(std::span<const dVec3> pts, const dPlane& pl)
{
    return std::all_of(pts.begin(), pts.end(), [&pl](const dVec3& q) {
        return pl.distanceTo(q) <= static_cast<double>(Brush::HULL_BEHIND_EPSILON);
    });
}

// Adds the working plane as a side when it is usable, turned so that the centre lies in front.
void addFramePlane(Brush& brush, dPlane plane, const dVec3& centre)
{
    // Side normals point into the solid, so a plane with the centre behind it is reversed. The
    // plane is passed by value, which leaves the caller's working plane as it was.
    if (plane.distanceTo(centre) < 0.0) {
        plane.swapPlane();
    }
    // Points that coincide or lie on one line span no plane and leave a normal too short to use,
    // so such a side is skipped.
    if (plane.normal.len() >= static_cast<double>(Brush::FRAME_PLANE_MIN_NORMAL_LEN)) {
        brush.addSide(plane);
    }
}

} // namespace

BrushPtr Brush::fromSidesBuilt(BrushPtr b)
{
    b->createBrushWindings();
    return b;
}

BrushPtr Brush::brushFromBounds(const dVec3& a, const dVec3& b)
{
    const auto [mins, maxs] = sortedCorners(a, b);
    const dVec3 size = maxs - mins;
    static constexpr std::array<const char*, 3> AXIS_NAMES = {"x", "y", "z"};
    for (int axis = 0; axis < 3; ++axis) {
        // A flat axis is only reported; the brush is still built from the same six planes.
        if (size[axis] < FLAT_AXIS_WARNING_SIZE) {
            engine::Log::warning(std::string("brushFromBounds: size.") + AXIS_NAMES[static_cast<std::size_t>(axis)] +
                                 " is almost zero!");
        }
    }
    auto brush = std::make_shared<Brush>();
    // Each plane holds the points whose dot product with the normal equals the distance, and the
    // normals face inwards. For x from 1 to 3 the sides are (1,0,0) with 1 and (-1,0,0) with -3,
    // so x = 2 is 1 in front of both.
    brush->addSide(dVec3(1, 0, 0), mins.x);
    brush->addSide(dVec3(0, 1, 0), mins.y);
    brush->addSide(dVec3(0, 0, 1), mins.z);
    brush->addSide(dVec3(-1, 0, 0), -maxs.x);
    brush->addSide(dVec3(0, -1, 0), -maxs.y);
    brush->addSide(dVec3(0, 0, -1), -maxs.z);
    return fromSidesBuilt(std::move(brush));
}

BrushPtr Brush::brushFromBounds(float minX, float minY, float minZ, float maxX, float maxY, float maxZ)
{
    return brushFromBounds(dVec3(minX, minY, minZ), dVec3(maxX, maxY, maxZ));
}

BrushPtr Brush::brushFromBounds(const engine::Bounds& bb)
{
    return brushFromBounds(dVec3(bb.min()), dVec3(bb.max()));
}

BrushPtr Brush::brushFromSizes(double x, double y, double z)
{
    return brushFromBounds(dVec3(-x / 2, -y / 2, -z / 2), dVec3(x / 2, y / 2, z / 2));
}

BrushPtr Brush::brushPyramidFromBounds(const dVec3& a, const dVec3& b)
{
    const auto [mins, maxs] = sortedCorners(a, b);
    // The four corners of the box form a ring at half height, and the two tips sit above and below
    // its centre. For z from 0 to 4 the ring is at 2.
    const double midZ = mins.z + (maxs.z - mins.z) * 0.5;
    const std::array<dVec3, 4> q = {dVec3(mins.x, mins.y, midZ), dVec3(mins.x, maxs.y, midZ),
                                    dVec3(maxs.x, maxs.y, midZ), dVec3(maxs.x, mins.y, midZ)};
    const dVec3 centre = (mins + maxs) * 0.5;
    const dVec3 apex(centre.x, centre.y, maxs.z);
    const dVec3 bottom(centre.x, centre.y, mins.z);
    auto brush = std::make_shared<Brush>();
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t n = (i + 1) % 4;
        // The lower face mirrors the upper one, which reverses its turning direction. The ring
        // edge is therefore passed the other way round, so that both normals stay on the same side
        // of their faces.
        brush->addSide(q[n], q[i], apex);
        brush->addSide(bottom, q[i], q[n]);
    }
    return fromSidesBuilt(std::move(brush));
}

BrushPtr Brush::brushPyramidFromBounds(const engine::Bounds& bb)
{
    return brushPyramidFromBounds(dVec3(bb.min()), dVec3(bb.max()));
}

BrushPtr Brush::createBrushSphere(double radius, int sides)
{
    auto brush = std::make_shared<Brush>();
    // Without this check the step angles would divide by zero; the brush returned has no sides.
    if (sides <= 0) {
        return brush;
    }
    // a is the step around the sphere and b the step from pole to pole. With 8 sides they are 45
    // and 22.5 degrees, giving 7 * 8 sides from the first loop and 8 from the second, 64 in all.
    const double a = 2.0 * std::numbers::pi / sides;
    const double b = std::numbers::pi / sides;
    for (int i = 0; i < sides; ++i) {
        // Stops one band short of the top: there p2 and p3 would both be the pole and span no
        // plane. In the other bands the four corners are coplanar, so three are enough.
        for (int j = 0; j < sides - 1; ++j) {
            const double phi = b * j - std::numbers::pi / 2;
            const dVec3 p1 = dVec3::polar(radius, a * i, phi);
            const dVec3 p2 = dVec3::polar(radius, a * i, phi + b);
            const dVec3 p3 = dVec3::polar(radius, a * i + a, phi + b);
            brush->addSide(p3, p2, p1);
        }
    }
    // The last band starts one step below the pole, at 67.5 degrees for 8 sides, and p2 is the
    // pole itself.
    const double phiTop = (sides - 1) * b - std::numbers::pi / 2;
    for (int i = 0; i < sides; ++i) {
        const dVec3 p1 = dVec3::polar(radius, a * i, phiTop);
        const dVec3 p2 = dVec3::polar(radius, a * i + a, phiTop + b);
        const dVec3 p3 = dVec3::polar(radius, a * i + a, phiTop);
        brush->addSide(p3, p2, p1);
    }
    return fromSidesBuilt(std::move(brush));
}

BrushPtr Brush::fromPathConvex(std::span<const engine::Vector3> p, float posHeight, float negHeight)
{
    auto brush = std::make_shared<Brush>();
    const std::size_t n = p.size();
    if (n < 3) {
        engine::Log::error("Brush::fromPathConvex: a path needs 3 points, got " + std::to_string(n));
        return brush;
    }
    // Counts, per axis, the steps along the path that move on it. The axis with the fewest is
    // taken as the direction of extrusion; the closing step from last to first point is not
    // counted.
    std::array<int, 3> moving{0, 0, 0};
    for (std::size_t i = 0; i + 1 < n; ++i) {
        for (int axis = 0; axis < 3; ++axis) {
            if (std::abs(p[i + 1][axis] - p[i][axis]) > PATH_MOVING_AXIS_EPSILON) {
                ++moving[static_cast<std::size_t>(axis)];
            }
        }
    }
    // A unit square (0,0,0), (0,0,1), (1,0,1), (1,0,0) counts 1, 0, 2 and is extruded along y. On
    // a tie the later axis wins.
    const auto [cx, cy, cz] = moving;
    const engine::Vector3 axis = cx < cy ? (cx < cz ? engine::Vector3::right() : engine::Vector3::forward())
                                         : (cy < cz ? engine::Vector3::up() : engine::Vector3::forward());
    const engine::Vector3 up = axis * posHeight;
    // negHeight is used with its sign: 2 and -1 give a solid from 1 below the path to 2 above it.
    const engine::Vector3 down = axis * negHeight;
    for (std::size_t j = 0; j < n; ++j) {
        const std::size_t k = (j + 1) % n;
        // The plane needs a point off the path edge, so posHeight must not be zero.
        brush->addSide(dVec3(p[j] + up), dVec3(p[k]), dVec3(p[j]));
    }
    // Both caps are spanned by the first three points, which must not lie on one line. The upper
    // cap takes them in reverse so that it faces the lower one.
    brush->addSide(dVec3(p[0] + down), dVec3(p[1] + down), dVec3(p[2] + down));
    brush->addSide(dVec3(p[2] + up), dVec3(p[1] + up), dVec3(p[0] + up));
    if (brush->createBrushWindings() == 0) {
        // The path was wound the other way: every plane faces out.
        brush->swapSidePlanes();
        brush->createBrushWindings();
    }
    return brush;
}

BrushPtr Brush::fromTwoFrames(std::span<const dVec3> frameA, std::span<const dVec3> frameB)
{
    auto brush = std::make_shared<Brush>();
    const std::size_t n = frameA.size();
    if (n < 3 || frameB.size() < n) {
        engine::Log::error("Brush::fromTwoFrames: needs two loops of at least 3 points, got " + std::to_string(n) +
                           " and " + std::to_string(frameB.size()));
        return brush;
    }
    dVec3 centre;
    for (std::size_t i = 0; i < n; ++i) {
        centre = centre + frameA[i] + frameB[i];
    }
    // The mean of all 2n points serves as the inside point that addFramePlane turns each plane
    // towards, so the winding direction of the loops does not matter.
    centre = centre / static_cast<double>(2 * n);
    dPlane working = dPlane::zero;
    // Points of frameB beyond the length of frameA are ignored.
    for (std::span<const dVec3> frame : {frameA, frameB.first(n)}) {
        working.fromArray(frame);
        addFramePlane(*brush, working, centre);
    }
    for (std::size_t j = 0; j < n; ++j) {
        const std::size_t k = (j + 1) % n;
        // Point j of one loop is joined to point j of the other, so both must be listed in
        // matching order. The plane goes through three of the four wall corners; frameB[j] has no
        // say in it.
        working.fromThreePoints(frameA[j], frameA[k], frameB[k]);
        addFramePlane(*brush, working, centre);
    }
    const int count = brush->createBrushWindings();
    engine::Log::info("Brush from two frames has " + std::to_string(count) + " windings!");
    return brush;
}

// Tries ordered point triples and keeps each new plane that has no point in front of it. Reversing
// a triple reverses its normal, so the outward form of a face is found whatever the order of the
// points. The cost grows at least with the cube of the point count: the 8 corners of a cube
// already give 392 triples for 6 planes.
BrushPtr Brush::fromPoints(std::span<const dVec3> pts)
{
    std::vector<dPlane> planes;
    dPlane pl;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        for (std::size_t j = 0; j < pts.size(); ++j) {
            if (j == i) {
                continue;
            }
            for (std::size_t k = 0; k < pts.size(); ++k) {
                if (k != j && pl.fromThreePoints(pts[i], pts[j], pts[k]) && !isPlaneOnList(planes, pl) &&
                    areAllPointsBehind(pts, pl)) {
                    planes.push_back(pl);
                }
            }
        }
    }
    // The planes kept here face out of the hull, and fromPlanes reverses them when they yield no
    // windings.
    return fromPlanes(planes);
}

BrushPtr Brush::fromPlanes(std::span<const dPlane> ar)
{
    auto brush = std::make_shared<Brush>();
    for (const dPlane& pl : ar) {
        brush->addSide(pl);
    }
    // No windings is taken to mean that the planes face outwards, so all of them are reversed
    // before the build below.
    if (brush->createBrushWindings() == 0) {
        brush->swapSidePlanes();
    }
    brush->createBrushWindings();
    return brush;
}
