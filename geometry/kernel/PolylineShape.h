// A polyline's points as a plain value: a path in its own (local) space, usually horizontal, read
// as a closed outline by the area queries. The scene component Polyline adds the object's
// transform; the house generator uses this part alone to offset and partition floor outlines.
// All arithmetic is single precision, as the points are stored.
#pragma once

#include "engine/math/Bounds.h"
#include "geometry/kernel/dVec3.h"

#include <span>
#include <vector>

class PolylineShape {
public:
    using Points = std::vector<engine::Vector3>;

    /// determineAxes: a coordinate varies between consecutive points when they differ by more than
    /// this. [Units: local units]
    static constexpr float AXIS_VARIES_EPSILON = 0.001f;
    /// Adding a point continues the path's end segment, so it needs one.
    static constexpr int MIN_NODES_TO_EDIT = 2;
    /// A new polyline runs from -X to +X by this much. [Units: local units]
    static constexpr float DEFAULT_HALF_LENGTH = 3.0f;

    bool bCloseLoop = false; ///< drawing only: the area queries always close the outline
    Points nodes{{-DEFAULT_HALF_LENGTH, 0.0f, 0.0f}, {DEFAULT_HALF_LENGTH, 0.0f, 0.0f}};

    // --- points --------------------------------------------------------------------------------
    /// Point count - 1 (-1 without points).
    int getLastPointIndex() const { return static_cast<int>(nodes.size()) - 1; }
    bool isValidIndex(int curIndex) const { return curIndex >= 0 && curIndex < static_cast<int>(nodes.size()); }
    /// A copy of nodes.
    Points clonePoints() const { return nodes; }
    /// nodes = the points rounded to float.
    void setPoints(std::span<const dVec3> mapPoly);

    // --- area queries (XZ plane; y ignored) --------------------------------------------------------
    /// Even-odd test on the closed outline with strict comparisons: of a square's boundary the
    /// low-x and low-z edges fall inside, the high ones outside. [Limit: nodes non-empty, else a
    /// logged error and false]
    bool localContainsPointXZ(const engine::Vector3& point) const;

    // --- centres and bounds (local) ----------------------------------------------------------------
    /// Mean of the points, float sums; zero without points.
    engine::Vector3 calcLocalCenter() const;
    engine::Vector3 getLocalCenter() const { return calcLocalCenter(); }
    /// A zero-size box at the first point grown by the others; the zero box without points.
    engine::Bounds calcLocalBounds() const;
    engine::Bounds getLocalBounds() const { return calcLocalBounds(); }

    // --- shapes ------------------------------------------------------------------------------------
    /// Each point moved by ofs against the bisector of its two edge normals (normal = up × edge),
    /// not lengthened at corners: a positive ofs moves the outline against its edge normals, a
    /// negative one along them. A new list; nodes unchanged.
    Points generateInnerLine(float ofs) const;
    /// The two axes the path lies in: (0, 1) when x and y vary, (0, 2) when only x of them does,
    /// (1, 2) when x never varies.
    void determineAxes(int& axis0, int& axis1) const;
    /// (Ax - Bx)(Cy - By) - (Ay - By)(Cx - Bx).
    static float CrossProductLength(float Ax, float Ay, float Bx, float By, float Cx, float Cy);
    /// No two corners turning opposite ways in the plane of determineAxes; collinear corners count
    /// for neither side, so fewer than three points are convex.
    bool isConvex() const;
    /// Convex pieces in local space from BayazitDecomposer; the dropped axis reads 0 in them.
    std::vector<Points> toConvexPolysLocalSpace() const;

    // --- editing -------------------------------------------------------------------------------------
    void OnSetAllYToZero();
    void OnRemoveLastPoint();
    void OnRemoveFirstPoint();
    /// Inserts p0 - (p1 - p0) / 2 first. [Limit: >= MIN_NODES_TO_EDIT points, else logged, unchanged]
    void AddToStart();
    /// Appends last + (last - previous) / 2. [Limit: as AddToStart]
    void AddToEnd();
    void Reverse();
    /// f / v rounded to the nearest whole number (halves to even) times v. [Limit: v != 0 and finite,
    /// else a logged error and f unchanged]
    static float snapToGrid(float f, float v);
    static engine::Vector3 snapToGrid(const engine::Vector3& p, float v);
};
