/*
 * Keeps a face's plane in step with its polygon while the face is built, moved, turned,
 * transformed or cut. The polygon leads: where one exists, the plane is read back from it after a
 * translation, rotation or transform. Most of the work is passed on to the winding, and a face
 * without one is left unchanged.
 */
#include "geometry/kernel/BrushSide.h"

#include "engine/core/Log.h"

#include <utility>

BrushSide::BrushSide(const dPlane& dPl) : plane(dPl) {}

BrushSide::BrushSide(const dPlane& dPl, MaterialRef mat) : plane(dPl), material(std::move(mat)) {}

BrushSide::BrushSide(std::span<const engine::Vector3> poly) : winding(dWinding(poly))
{
    // Set in the body because plane is declared before winding and is initialised first, when
    // there is no winding to read yet.
    plane = winding->getPlane();
}

BrushSide::BrushSide(const dPlane& dPl, MaterialRef mat, BspRoom* rr)
    : plane(dPl), material(std::move(mat)), roomRef(rr)
{}

// Relies on plane being declared before winding: members are initialised in that order, so
// getPlane reads nw before it is moved from.
BrushSide::BrushSide(dWinding nw) : plane(nw.getPlane()), winding(std::move(nw)) {}

BrushSide::BrushSide(dWinding nw, MaterialRef m) : BrushSide(std::move(nw))
{
    material = std::move(m);
}

BrushSide::BrushSide(dWinding nw, MaterialRef m, BspRoom* rr) : BrushSide(std::move(nw), std::move(m))
{
    roomRef = rr;
}

BrushSide::BrushSide(dWinding nw, MaterialRef m, BspRoom* rr, bool bWinPart)
    : BrushSide(std::move(nw), std::move(m), rr)
{
    bWindowPart = bWinPart;
}

void BrushSide::addPointsTo(dBounds& bb) const
{
    if (winding) {
        winding->addPointsTo(bb);
    }
}

engine::Bounds BrushSide::calcBounds() const
{
    return winding ? winding->calcBounds() : engine::Bounds();
}

BrushSidePtr BrushSide::cloneSide() const
{
    auto copy = std::make_shared<BrushSide>(plane, material);
    if (winding) {
        copy->winding = winding->cloneWinding();
    }
    return copy;
}

void BrushSide::recalcPlane()
{
    if (winding) {
        plane = winding->getPlane();
    }
}

void BrushSide::translate(const dVec3& v)
{
    if (!winding) {
        engine::Log::error("BrushSide::translate: Tried to translate side without winding!");
        return;
    }
    winding->translate(v);
    recalcPlane();
}

void BrushSide::moveVertices(std::span<const dVec3> p, const dVec3& delta)
{
    // The plane is not recomputed here, unlike in translate; recalcPlane does that once the points
    // are in place.
    if (winding) {
        winding->moveVertices(p, delta);
    }
}

void BrushSide::rotateAround(const dVec3& r, const dVec3& center)
{
    if (winding) {
        winding->rotateAround(r, center);
        recalcPlane();
    }
}

void BrushSide::transformSide(const engine::Matrix4x4& localToWorld)
{
    if (winding) {
        winding->transformWinding(localToWorld);
        recalcPlane();
    }
}

void BrushSide::transformSideInverse(const engine::Matrix4x4& localToWorld)
{
    if (winding) {
        winding->transformWindingInverse(localToWorld);
        recalcPlane();
    }
}

BrushSideSplit BrushSide::splitBrushSide(const dPlane& cutPlane, double epsilon) const
{
    BrushSideSplit result;
    if (!winding) {
        return result;
    }
    dWinding::SplitResult halves = winding->splitWinding(cutPlane, epsilon);
    // A half exists only where the cut left one, so a null result means that nothing lies on that
    // side. Texture coordinates are not carried over, as they belong to the points of the uncut
    // winding.
    if (halves.front) {
        result.front = std::make_shared<BrushSide>(std::move(*halves.front), material);
    }
    if (halves.back) {
        result.back = std::make_shared<BrushSide>(std::move(*halves.back), material);
    }
    return result;
}

void BrushSide::setAllTexVsTo(float v)
{
    if (!externalTexCoords) {
        return;
    }
    for (engine::Vector2& uv : *externalTexCoords) {
        uv.y = v;
    }
}
