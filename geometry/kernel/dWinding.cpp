/*
 * Clips, splits, merges, measures and moves convex polygons held as ordered point lists. Clipping
 * and splitting share one path: classifyPoints fills the static scratch buffers, then the caller
 * walks the edges and asks crossingPoint for a new corner wherever an edge passes through the
 * plane. The buffers hold one classification at a time, so it must be used up before the next one
 * starts. Merging instead finds an edge common to two polygons, tests convexity at its two corners
 * and stitches the lists together, leaving texture coordinates in a static member.
 */
#include "geometry/kernel/dWinding.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace {

// Start size of the shared clipping buffers; they grow on demand and never shrink.
constexpr std::size_t INITIAL_SCRATCH_SIZE = 256;
// Extra room a chopped winding's new list starts with.
constexpr std::size_t CHOP_EXTRA_CAPACITY = 8;

// Per-point distances and sides of the clip in progress, shared by every winding. Entry n repeats
// entry 0, so a walk over the edges reads the next point's values without wrapping.
struct ClipScratch {
    std::vector<double> dists = std::vector<double>(INITIAL_SCRATCH_SIZE);
    std::vector<int> sides = std::vector<int>(INITIAL_SCRATCH_SIZE);
    // Indexed by SIDE_FRONT, SIDE_BACK and SIDE_ON (0 to 2); SIDE_CROSS is 3 and must not be used
    // as an index here.
    std::array<int, 3> counts{};
};

// The buffers are built on first use and live until the program ends; access is not synchronised.
ClipScratch& scratch()
{
    static ClipScratch s;
    return s;
}

// Growing replaces the vectors and drops their contents, so it has to happen before a
// classification is written, not during one.
void ensureAllocatedBuffers(std::size_t wantedCount)
{
    ClipScratch& s = scratch();
    if (s.dists.size() < wantedCount) {
        s.dists = std::vector<double>(wantedCount);
    }
    if (s.sides.size() < wantedCount) {
        s.sides = std::vector<int>(wantedCount);
    }
}

std::size_t wrap(std::size_t i, std::size_t n)
{
    return i % n;
}

// Adding n before subtracting keeps the unsigned value from going below zero: i = 0, n = 4 gives
// 3. n must not be 0.
std::size_t wrapBack(std::size_t i, std::size_t n)
{
    return (i + n - 1) % n;
}

} // namespace

std::optional<std::vector<engine::Vector2>> dWinding::nTexCoords;

dWinding::dWinding()
{
    p.reserve(INITIAL_POINT_CAPACITY);
}

dWinding::dWinding(int emptySize) : dWinding()
{
    allocPoints(emptySize);
}

dWinding::dWinding(std::span<const engine::Vector3> poly) : dWinding()
{
    p.assign(poly.begin(), poly.end());
}

// Takes over the given buffer, so reserving room first, as the other constructors do, would be
// wasted.
dWinding::dWinding(std::vector<dVec3> points) : p(std::move(points)) {}

dWinding::dWinding(const dVec3& a, const dVec3& b, const dVec3& c, const dVec3& d) : dWinding()
{
    p = {a, b, c, d};
}

void dWinding::allocPoints(int v)
{
    // resize fills only the elements it adds, so without the clear old points would survive. It
    // also means a negative count leaves the winding empty.
    p.clear();
    if (v < 0) {
        engine::Log::error("dWinding::allocPoints: negative point count " + std::to_string(v));
        return;
    }
    p.resize(static_cast<std::size_t>(v), dVec3::zero);
}

dWinding dWinding::baseWindingForPlane(const dPlane& plane)
{
    const dVec3& n = plane.normal;
    int axis = -1;
    // A unit normal passes this threshold on some axis, since its largest component is at least
    // 1/sqrt(3), about 0.577. Equal components keep the lower axis because the compare is strict.
    double largest = BASE_WINDING_MIN_DOMINANT;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(n[i]) > largest) {
            largest = std::abs(n[i]);
            axis = i;
        }
    }
    // u is made perpendicular to n by swapping two components and negating one, with the dominant
    // component among them so that u cannot be near zero. Without a dominant axis u stays zero and
    // the four corners coincide at n * dist.
    dVec3 u;
    if (axis == 0 || axis == 1) {
        u = dVec3(-n.y, n.x, 0.0);
    } else if (axis == 2) {
        u = dVec3(0.0, -n.z, n.y);
    } else {
        engine::Log::error("BaseWindingForPlaneAccu: no dominant axis found because normal is too short");
    }
    // Not normalised first: the half-size lies between 0.56 and 1 times the reach.
    u = u * (4.0 * MAX_WORLD_COORD);
    const dVec3 v = n.crossProduct(u);
    const dVec3 o = n * plane.dist;
    // This corner order makes (p[2] - p[0]) × (p[1] - p[0]) point along n, so the square faces the
    // same way as the plane.
    return dWinding(o - u + v, o + u + v, o + u - v, o - u - v);
}

void dWinding::classifyPoints(const dPlane& plane, double epsilon) const
{
    const std::size_t n = p.size();
    // The walk needs n + 1 entries because of the repeated first one; twice n covers that for any
    // non-empty winding.
    ensureAllocatedBuffers(n * 2);
    ClipScratch& s = scratch();
    s.counts = {0, 0, 0};
    for (std::size_t i = 0; i < n; ++i) {
        const double d = plane.distanceTo(p[i]);
        const int side = d > epsilon ? SIDE_FRONT : d < -epsilon ? SIDE_BACK : SIDE_ON;
        s.dists[i] = d;
        s.sides[i] = side;
        ++s.counts[static_cast<std::size_t>(side)];
    }
    if (n > 0) {
        s.dists[n] = s.dists[0];
        s.sides[n] = s.sides[0];
    }
}

// Expects a and b strictly on opposite sides, which makes da - db non-zero and puts t between 0
// and 1. With da = 3 and db = -1, t is 0.75, three quarters of the way from a to b.
dVec3 dWinding::crossingPoint(const dVec3& a, const dVec3& b, double da, double db, const dPlane& plane)
{
    // On an axis plane the crossing takes the plane's coordinate exactly, so neighbouring faces
    // clipped by the same plane meet without a gap.
    const double t = da / (da - db);
    dVec3 mid;
    for (int k = 0; k < 3; ++k) {
        if (plane.normal[k] == 1.0) {
            mid.set(k, plane.dist);
        } else if (plane.normal[k] == -1.0) {
            mid.set(k, -plane.dist);
        } else {
            mid.set(k, a[k] + t * (b[k] - a[k]));
        }
    }
    return mid;
}

void dWinding::chopWindingInPlace(const dPlane& plane, double crudeEpsilon)
{
    classifyPoints(plane, std::max(crudeEpsilon, smallestEpsilonAllowed));
    const ClipScratch& s = scratch();
    // This test comes before the one for SIDE_BACK because points all on the plane leave both
    // counts at zero and must end up here.
    if (s.counts[SIDE_FRONT] == 0) {
        p.clear();
        return;
    }
    if (s.counts[SIDE_BACK] == 0) {
        return;
    }
    const std::size_t n = p.size();
    // The result goes into a separate list because p is still read for the neighbours, and p1
    // refers into it.
    std::vector<dVec3> kept;
    kept.reserve(n + CHOP_EXTRA_CAPACITY);
    // Example: the square (0,0), (2,0), (2,2), (0,2) cut at x = 1, keeping larger x. Point 0 is
    // behind but its edge crosses, giving (1,0); points 1 and 2 are kept; the edge after point 2
    // gives (1,2); point 3 adds nothing. The result is (1,0), (2,0), (2,2), (1,2), in the original
    // order.
    for (std::size_t i = 0; i < n; ++i) {
        const dVec3& p1 = p[i];
        if (s.sides[i] == SIDE_ON) {
            kept.push_back(p1);
            continue;
        }
        if (s.sides[i] == SIDE_FRONT) {
            kept.push_back(p1);
        }
        // No crossing is made when the next point is on the plane, since that point is itself
        // added on its own turn; a computed one would duplicate it.
        if (s.sides[i + 1] == SIDE_ON || s.sides[i + 1] == s.sides[i]) {
            continue;
        }
        kept.push_back(crossingPoint(p1, p[wrap(i + 1, n)], s.dists[i], s.dists[i + 1], plane));
    }
    p = std::move(kept);
}

dWinding::SplitResult dWinding::splitWinding(const dPlane& pl, double epsilon) const
{
    classifyPoints(pl, epsilon);
    const ClipScratch& s = scratch();
    SplitResult result;
    if (s.counts[SIDE_FRONT] == 0) {
        result.back = *this;
        return result;
    }
    if (s.counts[SIDE_BACK] == 0) {
        result.front = *this;
        return result;
    }
    const std::size_t n = p.size();
    dWinding& f = result.front.emplace();
    dWinding& b = result.back.emplace();
    for (std::size_t i = 0; i < n; ++i) {
        const dVec3& p1 = p[i];
        if (s.sides[i] == SIDE_ON) {
            f.p.push_back(p1);
            b.p.push_back(p1);
            continue;
        }
        (s.sides[i] == SIDE_FRONT ? f : b).p.push_back(p1);
        if (s.sides[i + 1] == SIDE_ON || s.sides[i + 1] == s.sides[i]) {
            continue;
        }
        const dVec3 mid = crossingPoint(p1, p[wrap(i + 1, n)], s.dists[i], s.dists[i + 1], pl);
        // Both halves receive the identical point, so they meet along the cut without a rounding
        // gap.
        f.p.push_back(mid);
        b.p.push_back(mid);
    }
    return result;
}

// Works from the points directly and leaves the scratch buffers alone, so it does not disturb a
// classification in use. It stops as soon as both sides have been seen.
int dWinding::onPlaneSide(const dPlane& pl, double eps) const
{
    bool front = false;
    bool back = false;
    for (const dVec3& q : p) {
        const double d = pl.distanceTo(q);
        front = front || d > eps;
        back = back || d < -eps;
        if (front && back) {
            return SIDE_CROSS;
        }
    }
    if (back) {
        return SIDE_BACK;
    }
    return front ? SIDE_FRONT : SIDE_ON;
}

namespace {

struct SharedEdge {
    std::size_t i; // this winding's edge i -> i + 1
    std::size_t j; // b's edge j -> j + 1, the same edge run the other way
};

// Returns the first match, comparing a's edge start with b's edge end and the reverse, because
// neighbours facing the same way run their common edge in opposite directions. The caller ensures
// that neither list is empty.
std::optional<SharedEdge> findSharedEdge(const std::vector<dVec3>& a, const std::vector<dVec3>& b)
{
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < m; ++j) {
            if (a[i].compare(b[wrap(j + 1, m)], dWinding::MERGE_POINT_EPSILON) &&
                a[wrap(i + 1, n)].compare(b[j], dWinding::MERGE_POINT_EPSILON)) {
                return SharedEdge{i, j};
            }
        }
    }
    return std::nullopt;
}

// How far `other` lies outside the line of the edge that ends (or starts) at `corner`, measured
// along the in-plane outward direction normal × edge.
double bulge(const dVec3& normal, const dVec3& edge, const dVec3& corner, const dVec3& other)
{
    dVec3 out = normal.crossProduct(edge);
    out.normalize();
    return out.dotProduct(other - corner);
}

} // namespace

std::optional<dWinding> dWinding::tryToMergeWith(const dWinding& b, const dPlane& pl,
                                                 std::span<const engine::Vector2> texCoordsThis,
                                                 std::span<const engine::Vector2> texCoordsB) const
{
    const std::size_t n = p.size();
    const std::size_t m = b.p.size();
    if (n < 3 || m < 3) {
        return std::nullopt;
    }
    const std::optional<SharedEdge> edge = findSharedEdge(p, b.p);
    if (!edge) {
        return std::nullopt;
    }
    const std::size_t i = edge->i;
    const std::size_t j = edge->j;
    const dVec3& p1 = p[i];
    const dVec3& p2 = p[wrap(i + 1, n)];
    // At p1 the union turns from this winding's incoming edge to b's point after the shared edge;
    // at p2 it turns from b's point before that edge to this winding's outgoing edge. Each outer
    // point must not lie outside the other polygon's line.
    const double d1 = bulge(pl.normal, p1 - p[wrapBack(i, n)], p1, b.p[wrap(j + 2, m)]);
    const double d2 = bulge(pl.normal, p[wrap(i + 2, n)] - p2, p2, b.p[wrapBack(j, m)]);
    if (d1 > MERGE_CONVEX_EPSILON || d2 > MERGE_CONVEX_EPSILON) {
        return std::nullopt;
    }
    // A shared corner whose neighbours are collinear is dropped.
    const bool keep1 = d1 < -MERGE_CONVEX_EPSILON;
    const bool keep2 = d2 < -MERGE_CONVEX_EPSILON;

    const bool bothGiven = !texCoordsThis.empty() && !texCoordsB.empty();
    const bool takeTexCoords = bothGiven && texCoordsThis.size() >= n && texCoordsB.size() >= m;
    if (bothGiven && !takeTexCoords) {
        engine::Log::error("dWinding::tryToMergeWith: fewer texture coordinates than points; merged without them");
    }
    std::vector<engine::Vector2> coords;
    dWinding merged;
    // Example: (0,0), (0,1), (1,1), (1,0) joined with (1,0), (1,1), (2,1), (2,0) shares i = 2, j =
    // 0. Both bulges are 0, so both shared corners go, leaving (0,0), (0,1), (2,1), (2,0).
    for (std::size_t k = wrap(i + 1, n); k != i; k = wrap(k + 1, n)) {
        if (keep2 || k != wrap(i + 1, n)) {
            merged.p.push_back(p[k]);
            if (takeTexCoords) {
                coords.push_back(texCoordsThis[k]);
            }
        }
    }
    // p2 was taken from this winding and p1 comes from b as b.p[j + 1], so a kept shared corner
    // appears once, with the coordinate of the list it came from.
    for (std::size_t l = wrap(j + 1, m); l != j; l = wrap(l + 1, m)) {
        if (keep1 || l != wrap(j + 1, m)) {
            merged.p.push_back(b.p[l]);
            if (takeTexCoords) {
                coords.push_back(texCoordsB[l]);
            }
        }
    }
    if (takeTexCoords) {
        nTexCoords.emplace(std::move(coords));
    } else {
        // Clears what an earlier merge left, so stale coordinates are not taken for this one's.
        // The early returns above leave the static untouched.
        nTexCoords.reset();
    }
    return merged;
}

dPlane dWinding::getPlane() const
{
    const std::size_t n = p.size();
    dPlane plane = dPlane::zero;
    for (std::size_t i = 0; i < n; ++i) {
        if (plane.fromThreePoints(p[i], p[wrap(i + 1, n)], p[wrap(i + 2, n)])) {
            return plane;
        }
    }
    // Repeated points can defeat every run of three neighbours: in A, A, B, B, C, C each run holds
    // a duplicate. Fanning out from p[0] still reaches A, B, C at i = 3.
    for (std::size_t i = 0; i < n; ++i) {
        if (plane.fromThreePoints(p[0], p[i], p[wrap(i + 1, n)])) {
            return plane;
        }
    }
    engine::Log::error("dWinding::getPlane: failed to make plane for winding");
    return dPlane::zero;
}

bool dWinding::isHuge() const
{
    return std::any_of(p.begin(), p.end(), [](const dVec3& q) {
        for (int k = 0; k < 3; ++k) {
            if (q[k] >= MAX_WORLD_COORD || q[k] <= -MAX_WORLD_COORD) {
                return true;
            }
        }
        return false;
    });
}

bool dWinding::hasColinearVertex() const
{
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        const dVec3& a = p[i];
        const dVec3& b = p[wrap(i + 1, n)];
        const dVec3& c = p[wrap(i + 2, n)];
        // The cross product's length is twice the triangle's area, so the limit is an absolute
        // area, not an angle. With one or two points the wrapped indices repeat a point and the
        // result is true.
        if ((a - b).crossProduct(a - c).lenSq() < COLINEAR_CROSS_LEN_SQ) {
            return true;
        }
    }
    return false;
}

dVec3 dWinding::getCenter() const
{
    return dVec3::pointCenter(p);
}

std::optional<dVec3> dWinding::findFirstCommonVertex(const dWinding& b, double epsilon) const
{
    for (const dVec3& a : p) {
        for (const dVec3& c : b.p) {
            if (a.distance(c) < epsilon) {
                return c;
            }
        }
    }
    return std::nullopt;
}

dVec3 dWinding::horizontalDirection(const dVec3& from, const dVec3& to)
{
    dVec3 d = to - from;
    d.y = 0.0;
    // A vertical edge has no horizontal part and stays a zero vector, so its dot product cannot
    // pass the direction test.
    d.normalize();
    return d;
}

std::optional<dVec3> dWinding::findVertexAndMove(const dVec3& pos, const dVec3& dir) const
{
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (p[i].distanceXZSq(pos) > FIND_VERTEX_XZ_DIST_SQ) {
            continue;
        }
        const dVec3& prev = p[wrapBack(i, n)];
        const dVec3& next = p[wrap(i + 1, n)];
        // For a unit horizontal dir, 0.98 allows about 11 degrees of deviation. If neither
        // neighbour fits, the search goes on with later points.
        if (horizontalDirection(p[i], prev).dotProduct(dir) > FIND_VERTEX_DIR_DOT) {
            return prev;
        }
        if (horizontalDirection(p[i], next).dotProduct(dir) > FIND_VERTEX_DIR_DOT) {
            return next;
        }
    }
    return std::nullopt;
}

engine::Bounds dWinding::calcBounds() const
{
    engine::Bounds bb;
    addPointsTo(bb);
    return bb;
}

void dWinding::addPointsTo(engine::Bounds& bb) const
{
    for (const dVec3& q : p) {
        bb.encapsulate(q);
    }
}

void dWinding::addPointsTo(dBounds& bb) const
{
    bb.addPoints(p);
}

std::vector<engine::Vector3> dWinding::getPointsAsVector3() const
{
    return {p.begin(), p.end()};
}

void dWinding::reverse()
{
    std::reverse(p.begin(), p.end());
}

void dWinding::translate(const dVec3& v)
{
    for (dVec3& q : p) {
        q = q + v;
    }
}

void dWinding::rotateAround(const dVec3& r, const dVec3& center)
{
    for (dVec3& q : p) {
        q = q.rotateAround(center, r);
    }
}

void dWinding::transformWinding(const engine::Matrix4x4& localToWorld)
{
    for (dVec3& q : p) {
        q = localToWorld.multiplyPoint3x4(static_cast<engine::Vector3>(q));
    }
}

void dWinding::transformWindingInverse(const engine::Matrix4x4& localToWorld)
{
    transformWinding(localToWorld.inverse());
}

void dWinding::moveVertices(std::span<const dVec3> toMove, const dVec3& delta)
{
    // Testing each point once against the whole list keeps a point near two entries from moving
    // twice. toMove must not view this winding's own p, whose points change while it is read.
    for (dVec3& q : p) {
        const bool near = std::any_of(toMove.begin(), toMove.end(),
                                      [&q](const dVec3& t) { return q.distanceSq(t) < MOVE_VERTICES_DIST_SQ; });
        if (near) {
            q = q + delta;
        }
    }
}

int dWinding::removeDoubles(double maxSqrDist)
{
    int removed = 0;
    std::size_t i = 0;
    while (i < p.size()) {
        const dVec3& next = p[wrap(i + 1, p.size())];
        if (p[i].distanceSq(next) < maxSqrDist) {
            // i stays put so that the point sliding into its place is tested too. For 0, 0, 0, 5
            // on a line with limit 1, two zeros go and the last one stays. The erase invalidates
            // next, which is not read again.
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            ++removed;
        } else {
            ++i;
        }
    }
    return removed;
}

WindingMesh dWinding::getMesh() const
{
    WindingMesh mesh;
    mesh.name = MESH_NAME;
    if (p.empty()) {
        return mesh;
    }
    const engine::Vector3 normal = getPlane().normal;
    mesh.vertices = getPointsAsVector3();
    mesh.normals.assign(p.size(), normal);
    // The fan from point 0 relies on convexity. A quad gives 0,1,2 and 0,2,3, each followed by its
    // reverse, 12 indices in all; fewer than three points give none.
    for (int i = 0; i + 2 < static_cast<int>(p.size()); ++i) {
        mesh.triangles.insert(mesh.triangles.end(), {0, i + 1, i + 2, i + 2, i + 1, 0});
    }
    return mesh;
}
