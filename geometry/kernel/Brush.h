// A brush is a convex solid: the intersection of half-spaces, one per side plane, each side keeping
// the polygon of its plane that lies inside all the others. Side normals point INTO the solid, so p
// is inside when every side's distanceTo(p) is positive. Builders order their points to keep this,
// and every operation preserves it.
//
// Windings derive from planes: addSide in all forms, addCutSide and the plane swaps leave windings
// as they were (call createBrushWindings); the builders, splitBrush, the transforms and translateSide
// rebuild them; rotateAround and translate move windings and recompute the planes from them.
// Windings use shared scratch buffers: main thread only, one operation at a time.
#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "geometry/kernel/BrushSide.h"
#include "geometry/kernel/TexCoordsDef.h"
#include "geometry/kernel/dBounds.h"
#include "geometry/kernel/dPlane.h"
#include "geometry/kernel/dRaycastHit.h"
#include "geometry/kernel/dVec3.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

class Brush;
class Polyline;
/// House records a brush may be tagged with; the house generator owns them and the kernel only
/// carries the pointers.
struct NodeGroup;
class RoomDef;
class StairsDef;
using BrushPtr = std::shared_ptr<Brush>;
/// Lists of brushes share their brush objects; list operations return new lists.
using BrushList = std::vector<BrushPtr>;

/// The two pieces of a split brush; a piece that is not a valid brush is null.
struct BrushSplit {
    BrushPtr front; ///< on the normal side of the plane
    BrushPtr back;
};

/// The lowest and highest signed distance of a brush's winding points to a plane. With no winding
/// point it stays inside out (lo = max double, hi = lowest double): no side of the plane is reached.
struct DistanceRange {
    double lo = std::numeric_limits<double>::max();
    double hi = std::numeric_limits<double>::lowest();
};

/// The materials for a brush: defaultMaterial for all sides, then the others (each only when set)
/// for up-facing, down-facing and wall sides. The scene component BrushMaterials carries one.
struct BrushMaterialSet {
    MaterialRef defaultMaterial;
    MaterialRef wallsMaterial;
    MaterialRef topMaterial;
    MaterialRef bottomMaterial;
};

class Brush {
public:
    /// Room a new brush reserves for sides.
    static constexpr int INITIAL_SIDE_CAPACITY = 32;
    /// addCutSide: a side matches when |dist - pl.dist| is below this... [Units: world units]
    static constexpr double DUPLICATE_CUT_DIST_EPSILON = 0.01;
    /// ...and the Euclidean distance between the normals is below this.
    static constexpr double DUPLICATE_CUT_NORMAL_EPSILON = 0.001;
    /// brushFromBounds warns about an axis whose size is below this. [Units: world units]
    static constexpr double FLAT_AXIS_WARNING_SIZE = 0.001;
    /// isValidBrush: fewest sides of a closed convex solid.
    static constexpr int MIN_VALID_SIDES = 4;
    /// findFirstSideWithNormal: dot product strictly above this.
    static constexpr double NORMAL_MATCH_DOT = 0.99;
    /// fromPathConvex: an edge moves along an axis when |difference| exceeds this (single precision).
    static constexpr float PATH_MOVING_AXIS_EPSILON = 0.01f;
    /// fromTwoFrames: a frame plane is used when its normal is at least this long (single precision).
    static constexpr float FRAME_PLANE_MIN_NORMAL_LEN = 0.01f;
    /// fromPoints: a point is behind a hull plane when its distance is at most this (single precision).
    static constexpr float HULL_BEHIND_EPSILON = 1e-4f;
    /// translateSide: a vertex belongs to the moved face within this squared distance.
    static constexpr double TRANSLATE_SIDE_MATCH_DIST_SQ = 1e-4;
    /// isInside: start of the minimum over the sides, so a brush without sides holds every point.
    static constexpr double INSIDE_MIN_START = 9999999.0;
    static constexpr double DEFAULT_RAYCAST_EPSILON = 1e-6;
    /// Texture coordinates: world units per texture repeat.
    static constexpr double TEXTURE_SCALE = 2.8;
    /// Wall texture rows start on multiples of this height. [Units: world units]
    static constexpr double WALL_TEXTURE_ROW_HEIGHT = 3.2;
    /// mergeBrushSides stops after this many merges per initial face.
    static constexpr int MERGE_CAP_PER_FACE = 10;

    dBounds myBB;                              ///< cached bounds; written only by recalcMyBounds
    StairsDef* stairsDef = nullptr;            ///< house tag [opt, not owned]
    RoomDef* roomDef = nullptr;                ///< house tag [opt, not owned]
    BrushSideList sides;                       ///< in the order they were added
    bool bNeverCopyMaterialFromCutter = false; ///< split faces take this brush's first side material
    std::int32_t floorIndex = 0;               ///< house tag: storey
    std::int32_t floodIndex = 0;               ///< house tag: flood-fill region
    std::int32_t roomIndex = -1;               ///< house tag: room index
    NodeGroup* nodeGroup = nullptr;            ///< house tag [opt, not owned]
    bool bWindowPart = false;
    double raycastEpsilon = DEFAULT_RAYCAST_EPSILON; ///< epsilon of internalCast
    bool bLadder = false;                            ///< carried for the house generator; no kernel use

    Brush();

    // --- builders: each returns a new brush with its windings built ---------------------------
    /// Axis-aligned box; corners in either order. Logs "brushFromBounds: size.x is almost zero!"
    /// (y, z likewise) for an axis thinner than FLAT_AXIS_WARNING_SIZE and builds it all the same.
    static BrushPtr brushFromBounds(const dVec3& mins, const dVec3& maxs);
    static BrushPtr brushFromBounds(const dBounds& bb) { return brushFromBounds(bb.mins, bb.maxs); }
    static BrushPtr brushFromBounds(float minX, float minY, float minZ, float maxX, float maxY, float maxZ);
    static BrushPtr brushFromBounds(const engine::Bounds& bb);
    /// Box of sizes x, y, z centred on the origin.
    static BrushPtr brushFromSizes(double x, double y, double z);
    static BrushPtr brushFromSizes(const dVec3& s) { return brushFromSizes(s.x, s.y, s.z); }
    /// Eight-sided double pyramid along Z inside the box.
    static BrushPtr brushPyramidFromBounds(const dVec3& mins, const dVec3& maxs);
    static BrushPtr brushPyramidFromBounds(const engine::Bounds& bb);
    /// sides × sides planes around the origin, Z the polar axis. [Limit: sides >= 1; else no sides]
    static BrushPtr createBrushSphere(double radius, int sides);
    /// Extrusion of a closed convex path along the axis its edges move least on, posHeight up and
    /// negHeight down (single precision); either winding of the path gives the same solid.
    /// [Limit: p.size() >= 3, else an empty brush and a logged error]
    static BrushPtr fromPathConvex(std::span<const engine::Vector3> p, float posHeight, float negHeight);
    /// fromPathConvex of the polyline's world nodes. Defined beside Polyline in the scene library.
    static BrushPtr fromPathConvex(const Polyline& p, float posHeight, float negHeight);
    /// Solid between two point loops; frameB is read at frameA's indices. Logs the winding count.
    /// [Limit: frameB.size() >= frameA.size() >= 3, else an empty brush and a logged error]
    static BrushPtr fromTwoFrames(std::span<const dVec3> frameA, std::span<const dVec3> frameB);
    /// Convex hull of the points, as planes (fourth power of the point count: small sets only).
    static BrushPtr fromPoints(std::span<const dVec3> pts);
    /// One side per plane; planes facing all outward are reversed.
    static BrushPtr fromPlanes(std::span<const dPlane> ar);

    // --- sides (none of these rebuilds windings) ----------------------------------------------
    void addSide(const dPlane& pl);
    void addSide(const dPlane& pl, MaterialRef mat);
    /// The plane (normal, dist) as given, not normalised.
    void addSide(const dVec3& normal, double dist);
    /// The plane through a, b, c, unchecked: collinear points add a near-zero normal with dist 0.
    void addSide(const dVec3& a, const dVec3& b, const dVec3& c);
    /// addSide(c, b, a): the same plane facing the other way.
    void addSideInv(const dVec3& a, const dVec3& b, const dVec3& c) { addSide(c, b, a); }
    /// Appends s itself.
    void addSide(BrushSidePtr s);
    /// Appends (pl, mat) unless a side matches pl within the duplicate-cut tolerances.
    void addCutSide(const dPlane& pl, MaterialRef mat);
    /// Some side matches pl within the duplicate-cut tolerances.
    bool hasSideMatching(const dPlane& pl) const;

    // --- windings and validity -----------------------------------------------------------------
    /// Builds every side's winding from the planes; returns the number of sides that got one.
    int createBrushWindings();
    /// Drops sides without winding or points; the others keep their order.
    void removeEmptyFaces();
    /// At least MIN_VALID_SIDES sides and no bounds size below dBSPSimple::CLIP_EPSILON.
    bool isValidBrush() const;

    // --- bounds and queries --------------------------------------------------------------------
    /// Reset bounds grown by every winding point (sides without winding skipped).
    dBounds getBounds() const;
    void recalcMyBounds() { myBB = getBounds(); }
    bool hasBoundsSizeSmallerThan(double f) const { return getBounds().hasBoundsSizeSmallerThan(f); }
    void addWindingPointsToBounds(dBounds& bb) const;
    /// Minimum side distance (starting at INSIDE_MIN_START) strictly above margin.
    bool isInside(const dVec3& p, double margin) const;
    static bool isInsideAnyOf(const BrushList& brushes, const dVec3& p, double margin);
    static bool listContainsPoint(const BrushList* l, const dVec3& p);
    static bool listContainsAnyBBCorner(const BrushList* l, const dBounds& bb);
    /// First side with dot(normal, n) > NORMAL_MATCH_DOT; null when none.
    BrushSidePtr findFirstSideWithNormal(const dVec3& n) const;
    /// The sides whose plane is a wall plane, in order (the same side objects).
    BrushSideList getWallSides() const;
    /// Signed distances of every winding point to pl; sides without winding are skipped.
    DistanceRange distanceRange(const dPlane& pl) const;
    static BrushSideList getAllSides(const BrushList& brushes);

    // --- transforms ----------------------------------------------------------------------------
    /// Sides with a winding: moved local -> world (single precision), plane from the moved winding;
    /// the others keep their plane. Then the windings are rebuilt.
    void transformBrush(const engine::Matrix4x4& localToWorld);
    /// The same world -> local; returns the rebuild's winding count.
    int transformBrushInverse(const engine::Matrix4x4& localToWorld);
    /// Every winding point p becomes center + p rotated by r (degrees, about the origin); planes
    /// from the windings; sides without winding unchanged; no rebuild.
    void rotateAround(const dVec3& r, const dVec3& center);
    /// rotateAround((ra, rb, rc), centre of getBounds()).
    void rotateAroundBBoxCenter(double ra, double rb, double rc);
    /// Moves every winding by v, planes from the windings; no rebuild.
    void translate(const dVec3& v);
    void translate(double x, double y, double z) { translate(dVec3(x, y, z)); }
    /// Moves one face by delta: every vertex of any side within TRANSLATE_SIDE_MATCH_DIST_SQ of a
    /// point of bs moves; planes from windings, windings rebuilt. True when more than 3 sides got one.
    bool translateSide(const BrushSide& bs, const dVec3& delta);
    void swapSidePlanes();

    // --- split, clone ---------------------------------------------------------------------------
    /// The parts in front of and behind pl; each null when not a valid brush. New faces take m, or
    /// this brush's first side material with bNeverCopyMaterialFromCutter. This brush is unchanged.
    BrushSplit splitBrush(const dPlane& pl, const MaterialRef& m) const;
    /// splitBrush building only the pieces asked for; the others are null.
    BrushSplit splitBrush(const dPlane& pl, const MaterialRef& m, bool bBuildFront, bool bBuildBack) const;
    /// A new brush (defaults) whose sides are cloneSide copies in order.
    BrushPtr cloneBrush() const;
    static BrushList cloneBrushList(const BrushList& walls);

    // --- other ---------------------------------------------------------------------------------
    /// bWindowPart on the brush and every side.
    void setWindowFlag();
    /// Swept sphere tr.from -> tr.to with tr.radius; a hit lowers tr.fraction (only when smaller).
    bool internalCast(dRaycastHit& tr) const;
    static double Rad_rint(double d) { return d; }

    // --- surfaces: texture coordinates -----------------------------------------------------------
    /// Coordinates for every winding point from the plane alone: walls in rows of
    /// WALL_TEXTURE_ROW_HEIGHT, up-facing faces in world X and Z. Empty without winding.
    static std::vector<engine::Vector2> computeSideTexCoords(const BrushSide& bs);
    /// A TexCoordsDef at corner (scale TEXTURE_SCALE) kept in bs.savedTexCoordsDef, and the
    /// coordinates from it. [Limit: bs has a winding of >= 3 points, else a logged error, unchanged]
    static void calcTexCoords2(BrushSide& bs, const dVec3& corner, double traveled);
    static void calcSideTexCoordsForTexDef(BrushSide& bs, const TexCoordsDef& td);

    // --- surfaces: merging and face cutting -------------------------------------------------------
    /// Merges coplanar faces sharing an edge in place, at most MERGE_CAP_PER_FACE × count merges;
    /// logs "Merged N windings!". Returns the same list.
    static BrushSideList& mergeBrushSides(BrushSideList& sides);
    /// The parts of one face outside cutter; the face object itself when it does not reach into it.
    static BrushSideList cutBrushFromSide(const BrushSidePtr& original, const Brush& cutter);
    static BrushSideList cutBrushFromSides(const BrushSideList& sides, const Brush& cutter);
    static BrushSideList cutBrushesFromSide(const BrushSidePtr& bs, const BrushList& brushes);

    // --- surfaces: materials (only side materials change) -----------------------------------------
    void setAllSidesMaterial(const MaterialRef& m);
    void setWallSidesMaterial(const MaterialRef& m);
    void setUpFacingSidesMat(const MaterialRef& m);
    void setDownFacingSidesMat(const MaterialRef& m);
    /// Sides whose plane has p outside (distanceTo(p) < 0): the faces looking towards p.
    void setFacingSidesMaterial(const dVec3& p, const MaterialRef& m);
    /// Nothing for null; else all sides defaultMaterial, then (each when set) top, bottom, walls.
    void applyMaterialsFrom(const BrushMaterialSet* mats);

private:
    static BrushPtr fromSidesBuilt(BrushPtr b);
};
