// Cuts a simple polygon into convex pieces, in single precision, in a plane. Two partitions:
// ConvexPartition_R, Bayazit's recursive decomposition (cut at the first reflex corner along a
// diagonal or to a point on an opposite edge, then recurse on both halves), and ConvexPartition2,
// an iterative splitter that extends each edge backwards from its start corner as a ray and cuts
// off the part of the polygon that a ray closes. Both first turn the polygon counter-clockwise
// (x right, y up) and drop tiny edges and straight corners. The 3-D entries drop one axis first.
//
// The splitter marks the corners of its current sweep in a buffer shared by all calls: main thread
// only, one partition at a time.
#pragma once

#include "engine/math/Bounds.h"

#include <limits>
#include <optional>
#include <vector>

class BayazitDecomposer {
public:
    using Polygon2 = std::vector<engine::Vector2>;
    using Polygon3 = std::vector<engine::Vector3>;

    /// ConvexPartition_R gives up on a branch deeper than this (a polygon it keeps failing to cut).
    static constexpr int MAX_DEPTH = 100;
    /// ClearBadVertices: an edge with a squared length below this is removed.
    static constexpr float CLEAR_MIN_EDGE_LEN_SQ = 0.001f;
    /// ClearBadVertices: unit edges with a dot above this make a straight corner, which is removed.
    static constexpr float CLEAR_STRAIGHT_DOT = 0.9999f;
    /// IsOnLine: unit directions a -> p and p -> b with a dot at least this.
    static constexpr float ON_LINE_DOT = 0.98f;
    /// The engine's float epsilon: the smallest positive float, so comparisons with it are exact.
    static constexpr float FLOAT_EPSILON = std::numeric_limits<float>::denorm_min();
    /// A float vector not longer than this normalises to zero, as the engine's vectors do.
    static constexpr float NORMALIZE_EPSILON = 1e-5f;
    /// Corners the splitter's shared sweep marks hold at start; they grow for larger polygons.
    static constexpr std::size_t INITIAL_VISITED_SIZE = 256;

    // Entry points.

    /// Projects by skipAxis (0 keeps (y, z), 1 (x, z), 2 (x, y), any other (0, 0)), runs
    /// ConvexPartition_R and maps each piece back with ConvertListV2ToV3.
    static std::vector<Polygon3> ConvexPartition2DSkipAxis(const Polygon3& vertices, int skipAxis);
    /// Bayazit's decomposition; pieces keep their collinear points. No piece for fewer than three
    /// points; an empty result and a logged error past MAX_DEPTH.
    static std::vector<Polygon2> ConvexPartition_R(const Polygon2& vertices, int depth);
    /// Projects by skipAxis, runs the ray splitter and maps each piece back.
    static std::vector<Polygon3> ConvexPartition2(const Polygon3& vertices, int skipAxis);
    /// The ray splitter; the last piece is what is left of the polygon (possibly empty).
    static std::vector<Polygon2> ConvexPartition2(const Polygon2& l);
    /// skipAxis 0 gives (0, u, v), 1 (u, 0, v), 2 (u, v, 0); any other value an empty piece.
    static Polygon3 ConvertListV2ToV3(const Polygon2& list, int skipAxis);
    /// The mean of the points, summed in double precision; zero for an empty list.
    static engine::Vector3 calcCenter(const Polygon3& poly);
    /// A zero-size box at the first point grown by the others; the zero box for an empty list.
    static engine::Bounds calcPolyBounds(const Polygon3& poly);

    // Polygon helpers. Area is the doubled signed area of the triangle a, b, c.

    /// vertices[i mod count], negative i counting back from the end. [Limit: non-empty, else zero]
    static engine::Vector2 At(int i, const Polygon2& vertices);
    /// At(k) for k from i to j inclusive, j first raised by count until j >= i.
    static Polygon2 Copy(int i, int j, const Polygon2& vertices);
    static float Area(const engine::Vector2& a, const engine::Vector2& b, const engine::Vector2& c);
    static bool Left(const engine::Vector2& a, const engine::Vector2& b, const engine::Vector2& c);
    static bool LeftOn(const engine::Vector2& a, const engine::Vector2& b, const engine::Vector2& c);
    static bool Right(const engine::Vector2& a, const engine::Vector2& b, const engine::Vector2& c);
    static bool RightOn(const engine::Vector2& a, const engine::Vector2& b, const engine::Vector2& c);
    /// Corner i turns right (is reflex on a counter-clockwise polygon).
    static bool Right(int i, const Polygon2& vertices);
    static bool Reflex(int i, const Polygon2& vertices);
    static float SquareDist(const engine::Vector2& a, const engine::Vector2& b);
    static float GetSignedArea(const Polygon2& vertices);
    /// True for at most two points, else GetSignedArea > 0.
    static bool IsCounterClockWise(const Polygon2& vertices);
    /// Reverses the list in place when it is not counter-clockwise.
    static void ForceCounterClockWise(Polygon2& vertices);
    /// In place: removes corners after a tiny edge and straight corners until a pass removes none.
    /// A spike (the outline doubling back) stays.
    static void ClearBadVertices(Polygon2& vertices);
    /// The crossing of the unbounded lines p1p2 and q1q2; zero when they are parallel.
    static engine::Vector2 LineIntersect(const engine::Vector2& p1, const engine::Vector2& p2,
                                         const engine::Vector2& q1, const engine::Vector2& q2);
    /// The crossing of the two segments strictly inside both; none when they share an end.
    static std::optional<engine::Vector2> LineIntersect2(const engine::Vector2& a0, const engine::Vector2& a1,
                                                         const engine::Vector2& b0, const engine::Vector2& b1);
    /// Whether the diagonal from corner i to corner j lies inside the polygon.
    static bool CanSee(int i, int j, const Polygon2& vertices);
    /// The hit of the ray (x, y) + r (dx, dy), r >= 0, with the segment (x1, y1)-(x2, y2).
    static std::optional<engine::Vector2> RayToLineSegment(float x, float y, float dx, float dy, float x1, float y1,
                                                           float x2, float y2);
    static std::optional<engine::Vector2> RayToLineSegment(const engine::Vector2& origin,
                                                           const engine::Vector2& direction, const engine::Vector2& a,
                                                           const engine::Vector2& b);
    /// The unit directions a -> p and p -> b have a dot of at least ON_LINE_DOT.
    static bool IsOnLine(const engine::Vector2& a, const engine::Vector2& b, const engine::Vector2& p);

    struct RayHit {
        engine::Vector2 point;
        int edgeIndex = -1; // the edge edgeIndex -> edgeIndex + 1
    };
    /// The nearest hit of the ray o + r d with an edge touching neither skipVert nor skipVert2.
    static std::optional<RayHit> RayPolygon(const Polygon2& l, const engine::Vector2& o, const engine::Vector2& d,
                                            int skipVert, int skipVert2);
    static bool FloatEquals(float value1, float value2);
    /// The same list for fewer than three points, else a new one without the collinear points.
    static Polygon2 CollinearSimplify(const Polygon2& vertices, float collinearityTolerance);
    static bool Collinear(const engine::Vector2& a, const engine::Vector2& b, const engine::Vector2& c,
                          float tolerance);
    static int PreviousIndex(const Polygon2& vertices, int index);
    static int NextIndex(const Polygon2& vertices, int index);
    static bool FloatInRange(float value, float min, float max);

private:
    static Polygon2 projectDroppingAxis(const Polygon3& vertices, int skipAxis);
    static std::vector<Polygon2> splitAtReflex(const Polygon2& v, int i);
    static int bestVisibleCorner(const Polygon2& v, int i, int lowerIndex, int upperIndex);
    static bool cutOnce(Polygon2& v, int start, std::vector<Polygon2>& pieces);
};
