/*
 * Keeps a convex solid as a list of shared side planes and derives the face polygons from them by
 * clipping. createBrushWindings turns planes into polygons; the bounds, validity, distance range
 * and split code read those polygons, while the point and sweep tests read the planes alone. The
 * usual order is to add sides, build windings, drop empty faces and only then ask whether the
 * brush is valid; splitBrush runs this sequence on a clone for each piece. Moving a brush goes the
 * other way: polygon points shift first and the planes are taken from them.
 */
#include "geometry/kernel/Brush.h"

#include "engine/core/Log.h"
#include "geometry/kernel/dBSPSimple.h"

#include <algorithm>
#include <utility>

Brush::Brush()
{
    sides.reserve(INITIAL_SIDE_CAPACITY);
}

void Brush::addSide(const dPlane& pl)
{
    sides.push_back(std::make_shared<BrushSide>(pl));
}

void Brush::addSide(const dPlane& pl, MaterialRef mat)
{
    sides.push_back(std::make_shared<BrushSide>(pl, std::move(mat)));
}

void Brush::addSide(const dVec3& normal, double dist)
{
    addSide(dPlane(normal, dist));
}

void Brush::addSide(const dVec3& a, const dVec3& b, const dVec3& c)
{
    dPlane pl = dPlane::zero;
    pl.fromThreePoints(a, b, c);
    addSide(pl);
}

void Brush::addSide(BrushSidePtr s)
{
    sides.push_back(std::move(s));
}

// A cut along an existing face would otherwise give the solid two coincident sides. When a match
// exists, mat is dropped and the old side keeps its own material.
void Brush::addCutSide(const dPlane& pl, MaterialRef mat)
{
    if (!hasSideMatching(pl)) {
        addSide(pl, std::move(mat));
    }
}

// Distance and direction must both agree, so a plane and its reverse stay distinct. With equal
// normals, dist 5.005 matches dist 5, while 5.02 does not.
bool Brush::hasSideMatching(const dPlane& pl) const
{
    return std::any_of(sides.begin(), sides.end(), [&pl](const BrushSidePtr& s) {
        return std::abs(s->plane.dist - pl.dist) < DUPLICATE_CUT_DIST_EPSILON &&
               s->plane.normal.distance(pl.normal) < DUPLICATE_CUT_NORMAL_EPSILON;
    });
}

int Brush::createBrushWindings()
{
    int count = 0;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        // Starts from a base polygon on the plane and cuts it down by the other sides. Old
        // windings are not read, so stale ones cannot affect the rebuild.
        dWinding w = dWinding::baseWindingForPlane(sides[i]->plane);
        for (std::size_t j = 0; j < sides.size() && !w.isEmpty(); ++j) {
            if (j != i) {
                w.chopWindingInPlace(sides[j]->plane, 0.0);
            }
        }
        // A side the other planes do not close keeps a base-sized winding: it is unbounded.
        if (w.isEmpty() || w.isHuge()) {
            sides[i]->winding.reset();
            continue;
        }
        sides[i]->winding = std::move(w);
        ++count;
    }
    return count;
}

// Needs createBrushWindings first: a side whose winding is not built yet would be dropped along
// with the clipped-away ones.
void Brush::removeEmptyFaces()
{
    std::erase_if(sides, [](const BrushSidePtr& s) { return s->isEmpty(); });
}

// Counts sides, not windings, so clipped-away faces must be removed beforehand to stay out of the
// count.
bool Brush::isValidBrush() const
{
    return static_cast<int>(sides.size()) >= MIN_VALID_SIDES &&
           !getBounds().hasBoundsSizeSmallerThan(dBSPSimple::CLIP_EPSILON);
}

dBounds Brush::getBounds() const
{
    dBounds bb;
    bb.resetBounds();
    addWindingPointsToBounds(bb);
    return bb;
}

void Brush::addWindingPointsToBounds(dBounds& bb) const
{
    for (const BrushSidePtr& s : sides) {
        s->addPointsTo(bb);
    }
}

bool Brush::isInside(const dVec3& p, double margin) const
{
    // The smallest distance is the depth below the nearest side plane. At depth 0.5 a margin of
    // 0.4 gives true and 0.5 gives false; with margin 0 a point exactly on a face counts as
    // outside.
    double m = INSIDE_MIN_START;
    for (const BrushSidePtr& s : sides) {
        m = std::min(m, s->plane.distanceTo(p));
    }
    return m > margin;
}

bool Brush::isInsideAnyOf(const BrushList& brushes, const dVec3& p, double margin)
{
    return std::any_of(brushes.begin(), brushes.end(), [&](const BrushPtr& b) { return b && b->isInside(p, margin); });
}

bool Brush::listContainsPoint(const BrushList* l, const dVec3& p)
{
    return l != nullptr && isInsideAnyOf(*l, p, 0.0);
}

bool Brush::listContainsAnyBBCorner(const BrushList* l, const dBounds& bb)
{
    if (l == nullptr) {
        return false;
    }
    // Corners alone are tested: a brush that pierces the middle of the box without covering a
    // corner gives false.
    for (int ci = 0; ci < 8; ++ci) {
        if (listContainsPoint(l, bb.getCorner(ci))) {
            return true;
        }
    }
    return false;
}

BrushSidePtr Brush::findFirstSideWithNormal(const dVec3& n) const
{
    for (const BrushSidePtr& s : sides) {
        // For unit vectors 0.99 allows about 8 degrees between the two directions.
        if (s->plane.normal.dotProduct(n) > NORMAL_MATCH_DOT) {
            return s;
        }
    }
    return nullptr;
}

BrushSideList Brush::getWallSides() const
{
    BrushSideList walls;
    std::copy_if(sides.begin(), sides.end(), std::back_inserter(walls),
                 [](const BrushSidePtr& s) { return s->plane.isWallPlane(); });
    return walls;
}

BrushSideList Brush::getAllSides(const BrushList& brushes)
{
    BrushSideList all;
    for (const BrushPtr& b : brushes) {
        // Appends pointers, so changing a side in the result changes the brush that holds it.
        // Entries must not be null.
        all.insert(all.end(), b->sides.begin(), b->sides.end());
    }
    return all;
}

void Brush::transformBrush(const engine::Matrix4x4& localToWorld)
{
    for (const BrushSidePtr& s : sides) {
        s->transformSide(localToWorld);
    }
    createBrushWindings();
}

int Brush::transformBrushInverse(const engine::Matrix4x4& localToWorld)
{
    // One inversion for every side rather than one per side.
    const engine::Matrix4x4 worldToLocal = localToWorld.inverse();
    for (const BrushSidePtr& s : sides) {
        s->transformSide(worldToLocal);
    }
    return createBrushWindings();
}

void Brush::rotateAround(const dVec3& r, const dVec3& center)
{
    for (const BrushSidePtr& s : sides) {
        s->rotateAround(r, center);
    }
}

void Brush::rotateAroundBBoxCenter(double ra, double rb, double rc)
{
    rotateAround(dVec3(ra, rb, rc), getBounds().getCenter());
}

void Brush::translate(const dVec3& v)
{
    for (const BrushSidePtr& s : sides) {
        s->translate(v);
    }
}

bool Brush::translateSide(const BrushSide& bs, const dVec3& delta)
{
    // Copied before anything moves: bs may be one of this brush's own sides, and its points would
    // shift while later sides are still being matched against them. Without a winding the list is
    // empty and no vertex matches.
    const std::vector<dVec3> moved = bs.winding ? bs.winding->p : std::vector<dVec3>{};
    for (const BrushSidePtr& s : sides) {
        s->moveVertices(moved, delta);
    }
    for (const BrushSidePtr& s : sides) {
        s->recalcPlane();
    }
    // A closed solid needs at least four faces. On false the move has already been applied, so a
    // caller that wants the old shape must keep a clone.
    return createBrushWindings() > 3;
}

void Brush::swapSidePlanes()
{
    for (const BrushSidePtr& s : sides) {
        s->swapPlane();
    }
}

DistanceRange Brush::distanceRange(const dPlane& pl) const
{
    DistanceRange range;
    for (const BrushSidePtr& s : sides) {
        if (s->winding) {
            for (const dVec3& q : s->winding->p) {
                const double d = pl.distanceTo(q);
                range.lo = std::min(range.lo, d);
                range.hi = std::max(range.hi, d);
            }
        }
    }
    return range;
}

BrushSplit Brush::splitBrush(const dPlane& pl, const MaterialRef& m) const
{
    return splitBrush(pl, m, true, true);
}

BrushSplit Brush::splitBrush(const dPlane& pl, const MaterialRef& m, bool bBuildFront, bool bBuildBack) const
{
    const MaterialRef& mat = bNeverCopyMaterialFromCutter && !sides.empty() ? sides.front()->material : m;
    // A side of pl that lies further than the clipping tolerance from every point holds no valid
    // piece: it is not built.
    const auto [lo, hi] = distanceRange(pl);
    // Needs windings built beforehand: without them the range is inside out, both tests fail and
    // both pieces stay null.
    const bool bFrontReached = bBuildFront && hi >= -dBSPSimple::CLIP_EPSILON;
    const bool bBackReached = bBuildBack && lo <= dBSPSimple::CLIP_EPSILON;
    BrushSplit result;
    for (const bool bFront : {true, false}) {
        if (!(bFront ? bFrontReached : bBackReached)) {
            continue;
        }
        BrushPtr piece = cloneBrush();
        // cloneBrush leaves flags at their defaults, so this one is carried over for later splits
        // of the piece.
        piece->bNeverCopyMaterialFromCutter = bNeverCopyMaterialFromCutter;
        // Side normals point inwards, so pl itself bounds the front piece and its reverse the back
        // one. A box from x = 0 to 10 cut at x = 4 facing +x gives a front from 4 to 10, whose old
        // x = 0 face is clipped away and removed, and a back from 0 to 4.
        piece->addCutSide(bFront ? pl : pl.getInversed(), mat);
        piece->createBrushWindings();
        piece->removeEmptyFaces();
        if (piece->isValidBrush()) {
            (bFront ? result.front : result.back) = std::move(piece);
        }
    }
    return result;
}

BrushPtr Brush::cloneBrush() const
{
    auto copy = std::make_shared<Brush>();
    for (const BrushSidePtr& s : sides) {
        copy->sides.push_back(s->cloneSide());
    }
    return copy;
}

BrushList Brush::cloneBrushList(const BrushList& walls)
{
    BrushList copies;
    copies.reserve(walls.size());
    for (const BrushPtr& b : walls) {
        copies.push_back(b->cloneBrush());
    }
    return copies;
}

void Brush::setWindowFlag()
{
    bWindowPart = true;
    for (const BrushSidePtr& s : sides) {
        s->bWindowPart = true;
    }
}

bool Brush::internalCast(dRaycastHit& tr) const
{
    double enter = -1.0;
    double leave = 1.0;
    bool startOut = false;
    for (const BrushSidePtr& s : sides) {
        // Positive: the point lies outside this plane by more than the radius.
        const double d1 = -s->plane.distanceTo(tr.from) - tr.radius;
        const double d2 = -s->plane.distanceTo(tr.to) - tr.radius;
        // The whole sweep stays outside one plane, so it cannot touch the solid.
        if (d1 > 0.0 && d2 > 0.0) {
            return false;
        }
        startOut = startOut || d1 > 0.0;
        if (d1 <= 0.0 && d2 <= 0.0) {
            continue;
        }
        if (d1 > d2) {
            // Entering this half-space; the latest entry over the sides counts. From x = -5 to 5
            // with radius 1 against a face at x = 0, d1 is 4 and d2 is -6, so contact is at about
            // 0.4, with the centre at x = -1.
            enter = std::max(enter, (d1 - raycastEpsilon) / (d1 - d2));
        } else {
            leave = std::min(leave, (d1 + raycastEpsilon) / (d1 - d2));
        }
    }
    // The start lies behind no plane by more than the radius, so the sweep begins in contact.
    if (!startOut) {
        tr.fraction = 0.0;
        return true;
    }
    if (enter < 1.0 && enter < leave && enter > -1.0) {
        // The epsilon can push an entry at the very start slightly below zero, hence the clamp.
        tr.setFractionIfSmaller(std::max(enter, 0.0));
        return true;
    }
    return false;
}
