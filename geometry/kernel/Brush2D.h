// A two-dimensional convex brush: a polygon of corner points and one side line per edge (side i
// belongs to the edge from point i to point i + 1, the last edge closing the polygon). Corners run
// clockwise, so every side line's normal points away from the polygon: front is outside.
#pragma once

#include "geometry/kernel/dPlane2D.h"
#include "geometry/kernel/dVec2.h"

#include <optional>
#include <vector>

class BrushSide2D {
public:
    dPlane2D plane;
};

struct Brush2DSplit;

class Brush2D {
public:
    /// calcPlanes logs when a corner lies farther than this from its side line.
    static constexpr double PLANE_CHECK_EPSILON = 0.001;
    /// createPolygon: fewer sides than this make no polygon.
    static constexpr int MIN_POLYGON_SIDES = 3;

    std::vector<dVec2> points;
    std::vector<BrushSide2D> sides;

    /// A regular polygon around the origin, clockwise from (0, radius), with its sides.
    /// [Limit: sides >= MIN_POLYGON_SIDES, else an empty brush and a logged error]
    static Brush2D createPolygon(int sides, double radius);
    /// Recomputes the side lines from the points; adds missing sides, never removes any.
    void calcPlanes();
    /// Adds delta to every point, then calcPlanes().
    void translate(const dVec2& delta);
    /// Copies of the points and freshly computed sides.
    Brush2D cloneBrush() const;

    using SplitResult = Brush2DSplit;
    /// The parts in front of and behind pl. A brush with nothing in front (all on the line
    /// included) goes to back whole, one with nothing behind to front, both as cloneBrush(); split
    /// pieces hold points only, no sides. This brush is unchanged. [epsilon: side tolerance]
    SplitResult splitBrush(const dPlane2D& pl, double epsilon) const;
};

/// The two parts of a split brush; a part that would be empty is none.
struct Brush2DSplit {
    std::optional<Brush2D> front;
    std::optional<Brush2D> back;
};
