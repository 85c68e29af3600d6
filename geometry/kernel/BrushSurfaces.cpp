// The surface side of Brush: planar texture coordinates, coplanar merging, face cutting and
// material painting by facing.
#include "geometry/kernel/Brush.h"

#include "engine/core/Log.h"
#include "geometry/kernel/BrushSideMerging.h"
#include "geometry/kernel/ConvexSubtraction.h"
#include "geometry/kernel/dBSPSimple.h"

#include <cmath>
#include <string>

namespace {

// The offset from the origin is projected on u and v in double precision and narrowed to float
// only at the end. With unit axes, a point lying scale units along u gets 1.0.
engine::Vector2 planarCoord(const dVec3& p, const dVec3& origin, const dVec3& u, const dVec3& v, double scale)
{
    const dVec3 d = p - origin;
    return {static_cast<float>(u.dotProduct(d) / scale), static_cast<float>(v.dotProduct(d) / scale)};
}

// Points from the second winding point back to the first. It reads both without a check, so
// callers test hasFrameEdge first.
dVec3 edgeDirection(const dWinding& w)
{
    dVec3 v = w.p[0] - w.p[1];
    v.normalize();
    return v;
}

bool hasFrameEdge(const BrushSide& bs)
{
    return bs.winding && bs.winding->p.size() >= 2;
}

} // namespace

// Builds the frame from the plane's facing on each call and stores nothing. A face without at
// least two winding points gives an empty list.
std::vector<engine::Vector2> Brush::computeSideTexCoords(const BrushSide& bs)
{
    std::vector<engine::Vector2> uv;
    if (!hasFrameEdge(bs)) {
        return uv;
    }
    const dWinding& w = *bs.winding;
    const dVec3& n = bs.plane.normal;
    dVec3 v;
    dVec3 origin;
    if (bs.plane.isWallPlane()) {
        const dVec3 c = bs.plane.getCenterPoint();
        v = dVec3::up;
        // The row start is rounded down from the first winding point, so walls starting within one
        // row share the same vertical origin. With rows of 3.2, a first point at 5.0 gives 3.2,
        // and one at -0.1 gives -3.2, because floor rounds away from zero there.
        origin = dVec3(c.x, std::floor(w.p[0].y / WALL_TEXTURE_ROW_HEIGHT) * WALL_TEXTURE_ROW_HEIGHT, c.z);
    } else if (bs.plane.isUpFacing()) {
        // The origin is left at its default, so neighbouring up-facing faces continue one
        // world-aligned x/z grid.
        v = dVec3::const001;
    } else {
        // All other faces take the frame from their own first edge, so the mapping depends on
        // which point comes first.
        v = edgeDirection(w);
        origin = w.p[0];
    }
    const dVec3 u = v.crossProduct(n);
    uv.reserve(w.p.size());
    for (const dVec3& p : w.p) {
        uv.push_back(planarCoord(p, origin, u, v, TEXTURE_SCALE));
    }
    return uv;
}

// Unlike computeSideTexCoords, this keeps its frame on the side, so coordinates can be recomputed
// after the winding changes. On failure the side keeps its earlier frame and coordinates. The
// traveled value is only stored; the projection does not read it.
void Brush::calcTexCoords2(BrushSide& bs, const dVec3& corner, double traveled)
{
    if (!hasFrameEdge(bs)) {
        engine::Log::error("Brush::calcTexCoords2: face has no winding edge to take a frame from");
        return;
    }
    TexCoordsDef td;
    td.corner = corner;
    td.traveled = traveled;
    td.axis1 = bs.plane.isWallPlane() ? dVec3::up : edgeDirection(*bs.winding);
    td.scale = TEXTURE_SCALE;
    td.axis2 = td.axis1.crossProduct(bs.plane.normal);
    bs.savedTexCoordsDef = td;
    calcSideTexCoordsForTexDef(bs, td);
}

// axis2 serves as u and axis1 as v. A side without winding has its old coordinates replaced by an
// empty list.
void Brush::calcSideTexCoordsForTexDef(BrushSide& bs, const TexCoordsDef& td)
{
    std::vector<engine::Vector2> uv;
    if (bs.winding) {
        uv.reserve(bs.winding->p.size());
        for (const dVec3& p : bs.winding->p) {
            uv.push_back(planarCoord(p, td.corner, td.axis2, td.axis1, td.scale));
        }
    }
    bs.externalTexCoords = std::move(uv);
}

BrushSideList& Brush::mergeBrushSides(BrushSideList& sides)
{
    // The limit passed on is computed from the number of faces before any merge shrinks the list.
    const std::size_t merges = brush_merging::mergeIndexed(sides, MERGE_CAP_PER_FACE * sides.size());
    engine::Log::info("Merged " + std::to_string(merges) + " windings!");
    return sides;
}

// A refused cutter, or one that does not reach the face, yields the original pointer itself, so
// callers may receive a shared face and not a copy. An empty result means the face lies wholly
// inside the cutter.
BrushSideList Brush::cutBrushFromSide(const BrushSidePtr& original, const Brush& cutter)
{
    if (!convex_subtraction::isUsableCutter(cutter, "Brush::cutBrushFromSide")) {
        return {original};
    }
    return convex_subtraction::subtract(original, cutter.sides, [](const BrushSide& piece, const BrushSide& side) {
        return piece.splitBrushSide(side.plane, dBSPSimple::CLIP_EPSILON);
    });
}

BrushSideList Brush::cutBrushFromSides(const BrushSideList& sides, const Brush& cutter)
{
    BrushSideList result;
    for (const BrushSidePtr& s : sides) {
        BrushSideList pieces = cutBrushFromSide(s, cutter);
        result.insert(result.end(), pieces.begin(), pieces.end());
    }
    return result;
}

BrushSideList Brush::cutBrushesFromSide(const BrushSidePtr& bs, const BrushList& brushes)
{
    BrushSideList pieces{bs};
    for (const BrushPtr& b : brushes) {
        // Each brush cuts only what the earlier ones left over; with no brushes the result is the
        // face itself.
        pieces = cutBrushFromSides(pieces, *b);
    }
    return pieces;
}

void Brush::setAllSidesMaterial(const MaterialRef& m)
{
    for (const BrushSidePtr& s : sides) {
        s->material = m;
    }
}

void Brush::setWallSidesMaterial(const MaterialRef& m)
{
    for (const BrushSidePtr& s : sides) {
        if (s->plane.isWallPlane()) {
            s->material = m;
        }
    }
}

void Brush::setUpFacingSidesMat(const MaterialRef& m)
{
    for (const BrushSidePtr& s : sides) {
        if (s->plane.isUpFacing()) {
            s->material = m;
        }
    }
}

void Brush::setDownFacingSidesMat(const MaterialRef& m)
{
    for (const BrushSidePtr& s : sides) {
        if (s->plane.isDownFacing()) {
            s->material = m;
        }
    }
}

void Brush::setFacingSidesMaterial(const dVec3& p, const MaterialRef& m)
{
    for (const BrushSidePtr& s : sides) {
        // Side normals point inward, so a negative distance means p sees the side from outside.
        // For a box from -1 to 1 and p = (5, 0, 0), the side at x = 1 gives -5 + 1 = -4 and is
        // painted, while the side at x = -1 gives 6 and is not. A point exactly on the plane
        // paints nothing.
        if (s->plane.distanceTo(p) < 0.0) {
            s->material = m;
        }
    }
}

void Brush::applyMaterialsFrom(const BrushMaterialSet* mats)
{
    if (mats == nullptr) {
        return;
    }
    // The default has to go first because it overwrites every side, even with null. The facing
    // materials then replace it where they are set; a null one leaves the default showing.
    setAllSidesMaterial(mats->defaultMaterial);
    if (mats->topMaterial) {
        setUpFacingSidesMat(mats->topMaterial);
    }
    if (mats->bottomMaterial) {
        setDownFacingSidesMat(mats->bottomMaterial);
    }
    if (mats->wallsMaterial) {
        setWallSidesMaterial(mats->wallsMaterial);
    }
}
