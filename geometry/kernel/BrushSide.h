// A brush side is one face of a convex brush: its plane (normal into the solid), the polygon of the
// plane that lies inside all other sides, and the surface data the face carries into a mesh.
#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "geometry/kernel/TexCoordsDef.h"
#include "geometry/kernel/dBounds.h"
#include "geometry/kernel/dPlane.h"
#include "geometry/kernel/dWinding.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Material;
}
struct BspRoom;
struct dBSPSimpleNode;
class BrushSide;

/// A rendering material of the engine, shared with renderers; null for none. Faces compare
/// materials by object, never by value.
using MaterialRef = std::shared_ptr<engine::Material>;
using BrushSidePtr = std::shared_ptr<BrushSide>;
/// Lists of faces share their face objects: a painted or re-owned face is the same object in every list.
using BrushSideList = std::vector<BrushSidePtr>;

/// The two halves of a split face; a missing half is null.
struct BrushSideSplit {
    BrushSidePtr back;
    BrushSidePtr front;
};

class BrushSide {
public:
    dPlane plane;
    /// The polygon of the plane inside all other sides; none when clipped away, unbounded or not built.
    std::optional<dWinding> winding;
    MaterialRef material;
    /// BSP leaf that holds this face as geometry. [opt, not owned]
    dBSPSimpleNode* ownerNode = nullptr;
    /// Room the face is filtered for. [opt, not owned]
    BspRoom* roomRef = nullptr;
    /// Texture coordinates, one per winding point. [opt]
    std::optional<std::vector<engine::Vector2>> externalTexCoords;
    bool bWindowPart = false;
    /// The planar frame that produced externalTexCoords. [opt]
    std::optional<TexCoordsDef> savedTexCoordsDef;

    explicit BrushSide(const dPlane& dPl);
    BrushSide(const dPlane& dPl, MaterialRef mat);
    /// The winding of the points widened to double; the plane is that winding's.
    explicit BrushSide(std::span<const engine::Vector3> poly);
    BrushSide(const dPlane& dPl, MaterialRef mat, BspRoom* rr);
    /// The winding is stored as given; the plane is nw.getPlane().
    explicit BrushSide(dWinding nw);
    BrushSide(dWinding nw, MaterialRef m);
    BrushSide(dWinding nw, MaterialRef m, BspRoom* rr);
    BrushSide(dWinding nw, MaterialRef m, BspRoom* rr, bool bWinPart);

    /// No winding, or a winding without points.
    bool isEmpty() const { return !winding || winding->isEmpty(); }
    /// Grows bb by the winding points, if there is a winding.
    void addPointsTo(dBounds& bb) const;
    /// The winding's float box (always holds the origin); the zero box without winding.
    engine::Bounds calcBounds() const;
    /// Same plane, a copy of the winding, same material; nothing else is copied.
    BrushSidePtr cloneSide() const;

    /// plane = winding.getPlane() when there is a winding.
    void recalcPlane();
    /// Reverses the plane.
    void swapPlane() { plane.swapPlane(); }
    /// Moves the winding by v and recomputes the plane; without winding logs an error, unchanged.
    void translate(const dVec3& v);
    /// dWinding::moveVertices on the winding; nothing without winding.
    void moveVertices(std::span<const dVec3> p, const dVec3& delta);
    /// Winding points rotated about the origin by r [Units: degrees], then offset by center; plane
    /// recomputed. Nothing without winding.
    void rotateAround(const dVec3& r, const dVec3& center);
    /// Winding from local to world space (single precision), plane recomputed; nothing without winding.
    void transformSide(const engine::Matrix4x4& localToWorld);
    /// Winding from world to local space of the same transform, plane recomputed.
    void transformSideInverse(const engine::Matrix4x4& localToWorld);

    /// The front and back halves of the winding split by cutPlane with epsilon, each a new side
    /// (winding, material) whose plane comes from its half. Both null without winding.
    BrushSideSplit splitBrushSide(const dPlane& cutPlane, double epsilon) const;

    /// Sets the V of every texture coordinate; nothing without coordinates.
    void setAllTexVsTo(float v);
    /// The material's name, "" without material. Defined with the mesh export (vm_geometry_mesh),
    /// since the name lives on the engine's material.
    std::string getMatName() const;
};
