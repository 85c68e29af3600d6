// A winding is a convex planar polygon in double precision: an ordered list of corner points. Its
// plane is the plane of its first three points (dPlane::fromThreePoints), so the normal runs along
// (p[2] - p[0]) × (p[1] - p[0]); clipping and splitting keep the order, reverse flips the facing.
//
// Clipping keeps per-point distances and sides in scratch buffers shared by all windings, and a
// merge leaves its texture coordinates in the shared nTexCoords: main thread only, one operation at
// a time, and a merge's coordinates are read before the next merge.
#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "geometry/kernel/WindingMesh.h"
#include "geometry/kernel/dBounds.h"
#include "geometry/kernel/dPlane.h"
#include "geometry/kernel/dVec3.h"

#include <optional>
#include <span>
#include <vector>

struct WindingSplit;

class dWinding {
public:
    static constexpr int SIDE_FRONT = 0;
    static constexpr int SIDE_BACK = 1;
    static constexpr int SIDE_ON = 2;
    static constexpr int SIDE_CROSS = 3;

    /// Base of the smallest clipping tolerance; this decimal, not the exact float epsilon.
    static constexpr double VEC_SMALLEST_EPSILON_AROUND_ONE = 1.1921e-7;
    /// chopWindingInPlace never classifies with a tolerance below this.
    static constexpr double smallestEpsilonAllowed = VEC_SMALLEST_EPSILON_AROUND_ONE * 0.5;
    /// The size of the world: base windings reach four times this far; isHuge tests against it.
    /// [Units: world units]
    static constexpr double MAX_WORLD_COORD = 65536.0;
    /// baseWindingForPlane: a normal component must exceed this to be the dominant axis.
    static constexpr double BASE_WINDING_MIN_DOMINANT = 0.56;
    /// hasColinearVertex: squared cross-product length below this.
    static constexpr double COLINEAR_CROSS_LEN_SQ = 0.001;
    /// tryToMergeWith: shared corners equal per coordinate within this.
    static constexpr double MERGE_POINT_EPSILON = 0.001;
    /// tryToMergeWith: a corner bulging out by more than this is concave; within it, collinear.
    static constexpr double MERGE_CONVEX_EPSILON = 0.001;
    /// findVertexAndMove: horizontal squared distance at most this.
    static constexpr double FIND_VERTEX_XZ_DIST_SQ = 0.001;
    /// findVertexAndMove: horizontal edge direction dot with dir above this.
    static constexpr double FIND_VERTEX_DIR_DOT = 0.98;
    /// moveVertices: squared distance strictly below this.
    static constexpr double MOVE_VERTICES_DIST_SQ = 1e-4;
    /// Room a new point list starts with.
    static constexpr int INITIAL_POINT_CAPACITY = 32;
    static constexpr const char* MESH_NAME = "BrushMesh";

    /// Texture coordinates of the last successful merge given both coordinate lists, else none.
    static std::optional<std::vector<engine::Vector2>> nTexCoords;

    /// The corner points, in order. Callers read and replace points freely.
    std::vector<dVec3> p;

    dWinding();
    /// emptySize points at the origin. [Limit: >= 0; a negative size gives no points and an error]
    explicit dWinding(int emptySize);
    /// Engine float points, widened, in order.
    explicit dWinding(std::span<const engine::Vector3> poly);
    explicit dWinding(std::vector<dVec3> points);
    dWinding(const dVec3& a, const dVec3& b, const dVec3& c, const dVec3& d);

    /// Clears the list and adds v zero points. [Limit: >= 0]
    void allocPoints(int v);
    /// A square on the plane around its point nearest the origin, half-sides 0.56..1 times
    /// 4 * MAX_WORLD_COORD; four equal points and a logged error for a normal without a dominant axis.
    static dWinding baseWindingForPlane(const dPlane& plane);
    /// A copy with its own point list.
    dWinding cloneWinding() const { return *this; }

    /// Keeps the part in front of the plane; empty when nothing is in front (also when every point
    /// is on it), unchanged when nothing is behind. [crudeEpsilon: raised to smallestEpsilonAllowed]
    void chopWindingInPlace(const dPlane& plane, double crudeEpsilon);

    using SplitResult = WindingSplit;
    /// The parts in front of and behind the plane; a winding with nothing in front (all on the
    /// plane included) goes to back whole, one with nothing behind to front. This is unchanged.
    /// [epsilon: used as given, no lower bound]
    SplitResult splitWinding(const dPlane& pl, double epsilon) const;
    /// SIDE_FRONT, SIDE_BACK, SIDE_ON (every point within eps; also an empty winding) or SIDE_CROSS.
    int onPlaneSide(const dPlane& pl, double eps) const;
    /// Joins this and b, coplanar convex windings sharing an edge (running the other way in b), into
    /// one convex winding; drops shared corners whose neighbours are collinear. pl is their common
    /// plane (only its normal is used). None when no edge is shared or the union is not convex.
    /// Given both coordinate lists [opt, one per point], a success sets nTexCoords to the
    /// coordinates of the points taken; a success without them sets it to none. Both inputs stay.
    std::optional<dWinding> tryToMergeWith(const dWinding& b, const dPlane& pl,
                                           std::span<const engine::Vector2> texCoordsThis = {},
                                           std::span<const engine::Vector2> texCoordsB = {}) const;
    /// The plane of the first non-collinear triple of neighbours, else of (p[0], p[i], p[i+1]);
    /// dPlane::zero and a logged error when there is none.
    dPlane getPlane() const;

    bool isEmpty() const { return p.empty(); }
    /// Some coordinate at or beyond +-MAX_WORLD_COORD: a base winding that no plane cut down.
    bool isHuge() const;
    /// Some three consecutive points (cyclically) with |(a - b) × (a - c)|² < COLINEAR_CROSS_LEN_SQ.
    bool hasColinearVertex() const;
    /// The mean of the points; zero for an empty winding.
    dVec3 getCenter() const;
    /// b's point of the first pair (this's points in order, then b's) closer than epsilon.
    std::optional<dVec3> findFirstCommonVertex(const dWinding& b, double epsilon) const;
    /// For each point horizontally near pos, the far end of its edge to the previous, then to the
    /// next point when that edge, made horizontal, runs along dir; none when no point qualifies.
    std::optional<dVec3> findVertexAndMove(const dVec3& pos, const dVec3& dir) const;
    /// The zero box at the origin grown by every point: it always holds the origin of the frame.
    engine::Bounds calcBounds() const;
    void addPointsTo(engine::Bounds& bb) const;
    void addPointsTo(dBounds& bb) const;
    /// The points rounded to float, in order.
    std::vector<engine::Vector3> getPointsAsVector3() const;
    std::vector<engine::Vector3> getPointsEngine() const { return getPointsAsVector3(); }

    void clearWinding() { p.clear(); }
    void reverse();
    void translate(const dVec3& v);
    /// Every point p becomes center + p rotated by the Euler angles r [Units: degrees]; the points
    /// are not first moved by -center.
    void rotateAround(const dVec3& r, const dVec3& center);
    /// Every point taken from local to world space by a scene transform's local-to-world matrix, in
    /// single precision (rounded to float, mapped, widened back).
    void transformWinding(const engine::Matrix4x4& localToWorld);
    /// The world-to-local mapping of the same transform: localToWorld is inverted here.
    void transformWindingInverse(const engine::Matrix4x4& localToWorld);
    /// Moves by delta, once, every point within MOVE_VERTICES_DIST_SQ of some point of toMove.
    void moveVertices(std::span<const dVec3> toMove, const dVec3& delta);
    /// Removes each point closer than maxSqrDist (squared, strict) to its successor in the current
    /// list; returns the number removed. A lone point is its own successor, so it goes too.
    int removeDoubles(double maxSqrDist);

    /// One vertex per point, every normal the plane's, and each fan triangle twice, facing both ways.
    WindingMesh getMesh() const;

    /// Exact compare of the point lists.
    friend bool operator==(const dWinding&, const dWinding&) = default;

private:
    void classifyPoints(const dPlane& plane, double epsilon) const;
    static dVec3 crossingPoint(const dVec3& a, const dVec3& b, double da, double db, const dPlane& plane);
    static dVec3 horizontalDirection(const dVec3& from, const dVec3& to);
};

/// The two parts of a split winding; a part that would be empty is none.
struct WindingSplit {
    std::optional<dWinding> front;
    std::optional<dWinding> back;
};
