/*
 * Splits a simple polygon into convex pieces in two independent ways: a recursive one that cuts at
 * the first reflex corner, and an iterative one that extends edges as rays and cuts pieces off the
 * outline. Both first turn a copy counter-clockwise and remove useless corners, because the reflex
 * test relies on that winding. The 3-D entry points drop one axis, split in the plane and put the
 * axis back as 0. The rest are the orientation, intersection and visibility tests that the two
 * splitters are built from.
 */
#include "geometry/kernel/BayazitDecomposer.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

engine::Vector2 add(const engine::Vector2& a, const engine::Vector2& b)
{
    return {a.x + b.x, a.y + b.y};
}
engine::Vector2 sub(const engine::Vector2& a, const engine::Vector2& b)
{
    return {a.x - b.x, a.y - b.y};
}
engine::Vector2 scale(const engine::Vector2& a, float s)
{
    return {a.x * s, a.y * s};
}
float dot(const engine::Vector2& a, const engine::Vector2& b)
{
    return a.x * b.x + a.y * b.y;
}
float lenSq(const engine::Vector2& a)
{
    return a.x * a.x + a.y * a.y;
}

engine::Vector2 normalized(const engine::Vector2& a)
{
    const float l = std::sqrt(lenSq(a));
    // Vectors too short to have a direction become zero instead of being divided by almost
    // nothing, so dot products with them come out as 0.
    if (l > BayazitDecomposer::NORMALIZE_EPSILON) {
        return {a.x / l, a.y / l};
    }
    return {0.0f, 0.0f};
}

int wrapIndex(int i, int n)
{
    // The second modulo is for negative indices, as C++ keeps the sign of the remainder: -1 with n
    // = 6 gives -1, then 5. n must not be 0.
    return ((i % n) + n) % n;
}

// Marks of the corners the splitter has passed in its current sweep; grown for larger polygons.
std::vector<char>& visited()
{
    // One buffer serves all calls, so its marks mean something only within a single sweep of
    // cutOnce, which clears the part it uses.
    static std::vector<char> marks(BayazitDecomposer::INITIAL_VISITED_SIZE);
    return marks;
}

} // namespace

// --- entry points ---

BayazitDecomposer::Polygon2 BayazitDecomposer::projectDroppingAxis(const Polygon3& vertices, int skipAxis)
{
    Polygon2 out;
    out.reserve(vertices.size());
    for (const engine::Vector3& p : vertices) {
        switch (skipAxis) {
        case 0:
            out.emplace_back(p.y, p.z);
            break;
        case 1:
            out.emplace_back(p.x, p.z);
            break;
        case 2:
            out.emplace_back(p.x, p.y);
            break;
        default:
            // An unknown axis still yields one point per corner, all coincident; ClearBadVertices
            // later removes them, and ConvertListV2ToV3 returns nothing for such an axis.
            out.emplace_back(0.0f, 0.0f);
            break;
        }
    }
    return out;
}

std::vector<BayazitDecomposer::Polygon3> BayazitDecomposer::ConvexPartition2DSkipAxis(const Polygon3& vertices,
                                                                                      int skipAxis)
{
    std::vector<Polygon3> pieces;
    // The winding of the input is not kept: pieces come back counter-clockwise in the projected
    // plane, and their dropped coordinate is 0 rather than the original depth.
    for (const Polygon2& piece : ConvexPartition_R(projectDroppingAxis(vertices, skipAxis), 0)) {
        pieces.push_back(ConvertListV2ToV3(piece, skipAxis));
    }
    return pieces;
}

std::vector<BayazitDecomposer::Polygon3> BayazitDecomposer::ConvexPartition2(const Polygon3& vertices, int skipAxis)
{
    std::vector<Polygon3> pieces;
    for (const Polygon2& piece : ConvexPartition2(projectDroppingAxis(vertices, skipAxis))) {
        pieces.push_back(ConvertListV2ToV3(piece, skipAxis));
    }
    return pieces;
}

BayazitDecomposer::Polygon3 BayazitDecomposer::ConvertListV2ToV3(const Polygon2& list, int skipAxis)
{
    Polygon3 out;
    if (skipAxis < 0 || skipAxis > 2) {
        return out;
    }
    out.reserve(list.size());
    for (const engine::Vector2& p : list) {
        if (skipAxis == 0) {
            out.emplace_back(0.0f, p.x, p.y);
        } else if (skipAxis == 1) {
            out.emplace_back(p.x, 0.0f, p.y);
        } else {
            out.emplace_back(p.x, p.y, 0.0f);
        }
    }
    return out;
}

engine::Vector3 BayazitDecomposer::calcCenter(const Polygon3& poly)
{
    if (poly.empty()) {
        return {};
    }
    // Summed in double so that many large float coordinates lose less precision. The result is the
    // mean of the corners, not the centre of area, so closely spaced corners pull it toward them.
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    for (const engine::Vector3& p : poly) {
        x += p.x;
        y += p.y;
        z += p.z;
    }
    const double n = static_cast<double>(poly.size());
    return {static_cast<float>(x / n), static_cast<float>(y / n), static_cast<float>(z / n)};
}

engine::Bounds BayazitDecomposer::calcPolyBounds(const Polygon3& poly)
{
    if (poly.empty()) {
        return {};
    }
    // Starting with a zero-size box on the first corner keeps the origin out of the result unless
    // the polygon reaches it.
    engine::Bounds box = engine::Bounds(poly.front(), engine::Vector3::zero());
    for (const engine::Vector3& p : poly) {
        box.encapsulate(p);
    }
    return box;
}

// --- Bayazit's decomposition ---

std::vector<BayazitDecomposer::Polygon2> BayazitDecomposer::ConvexPartition_R(const Polygon2& vertices, int depth)
{
    // A bound on the recursion: a branch that goes too deep is logged and gives no pieces, while
    // the pieces of the other branches are still returned.
    if (depth > MAX_DEPTH) {
        engine::Log::error("BayazitDecomposer::ConvexPartition: depth is " + std::to_string(depth) +
                           ", suspecting stack overflow!");
        return {};
    }
    if (vertices.size() < 3) {
        return {};
    }
    Polygon2 v = vertices;
    // The winding must be settled before any Reflex call, since in a clockwise polygon the right
    // turns are the convex corners.
    ForceCounterClockWise(v);
    ClearBadVertices(v);
    const int n = static_cast<int>(v.size());
    for (int i = 0; i < n; ++i) {
        if (!Reflex(i, v)) {
            continue;
        }
        std::vector<Polygon2> result;
        // Only the first reflex corner is handled here; the halves are cleaned and searched again
        // by the recursion. The L shape (0,0) (2,0) (2,1) (1,1) (1,2) (0,2) is cut at corner 3,
        // (1,1), into two convex four-sided pieces.
        for (const Polygon2& half : splitAtReflex(v, i)) {
            std::vector<Polygon2> sub = ConvexPartition_R(half, depth + 1);
            result.insert(result.end(), sub.begin(), sub.end());
        }
        return result;
    }
    if (v.empty()) {
        return {};
    }
    return {v};
}

// The two halves of v cut at reflex corner i: to a point between the nearest hits of the two
// edge lines through i when no corner lies between them, else along the best visible diagonal.
std::vector<BayazitDecomposer::Polygon2> BayazitDecomposer::splitAtReflex(const Polygon2& v, int i)
{
    const int n = static_cast<int>(v.size());
    float lowerDist = std::numeric_limits<float>::max();
    float upperDist = std::numeric_limits<float>::max();
    int lowerIndex = 0;
    int upperIndex = 0;
    engine::Vector2 lowerInt;
    engine::Vector2 upperInt;
    const engine::Vector2 prev = At(i - 1, v);
    const engine::Vector2 here = At(i, v);
    const engine::Vector2 next = At(i + 1, v);
    for (int j = 0; j < n; ++j) {
        // Looks for an edge that crosses the line prev-here from its right side to its left. In
        // the L above with i = 3, that is the edge from (0,2) to (0,0), hit at (0,1), so
        // lowerIndex is 0.
        if (Left(prev, here, At(j, v)) && RightOn(prev, here, At(j - 1, v))) {
            const engine::Vector2 p = LineIntersect(prev, here, At(j, v), At(j - 1, v));
            const float d = SquareDist(here, p);
            if (Right(next, here, p) && d < lowerDist) {
                lowerDist = d;
                lowerInt = p;
                lowerIndex = j;
            }
        }
        // The mirror case along the line next-here. In the L it hits the edge from (0,0) to (2,0)
        // at (1,0), so upperIndex is 0 as well.
        if (Left(next, here, At(j + 1, v)) && RightOn(next, here, At(j, v))) {
            const engine::Vector2 p = LineIntersect(next, here, At(j, v), At(j + 1, v));
            const float d = SquareDist(here, p);
            if (Left(prev, here, p) && d < upperDist) {
                upperDist = d;
                upperInt = p;
                upperIndex = j;
            }
        }
    }
    // Both lines hit the same edge, so there is no corner between the hits to aim at. The midpoint
    // of the hits becomes a new corner, and it has to be added to both halves so that they share
    // the cut.
    if (lowerIndex == (upperIndex + 1) % n) {
        const engine::Vector2 sp = scale(add(lowerInt, upperInt), 0.5f);
        Polygon2 first = Copy(i, upperIndex, v);
        first.push_back(sp);
        Polygon2 second = Copy(lowerIndex, i, v);
        second.push_back(sp);
        return {first, second};
    }
    const int best = bestVisibleCorner(v, i, lowerIndex, upperIndex);
    // Both halves contain the corners i and best, and both run forward through v, so they stay
    // counter-clockwise. In the L these are corners 3, 4, 5, 0 and 0, 1, 2, 3.
    return {Copy(i, best, v), Copy(best, i, v)};
}

// The visible corner between the two hit edges that a diagonal from i should reach: reflex corners
// the diagonal also resolves first, then other reflex corners, then near corners.
int BayazitDecomposer::bestVisibleCorner(const Polygon2& v, int i, int lowerIndex, int upperIndex)
{
    const int n = static_cast<int>(v.size());
    // Raising the upper index makes the range run forward across the end of the list. The result
    // may therefore be n or more, which At and Copy wrap.
    while (upperIndex < lowerIndex) {
        upperIndex += n;
    }
    // lowerIndex remains the answer when no corner in the range is visible.
    int best = lowerIndex;
    float highest = 0.0f;
    for (int j = lowerIndex; j <= upperIndex; ++j) {
        if (!CanSee(i, j, v)) {
            continue;
        }
        // The distance term is at most 1, so it decides between corners of the same rank. At
        // squared distance 2 it is 1/3, which gives a convex corner 1.33 in total.
        float score = 1.0f / (SquareDist(At(i, v), At(j, v)) + 1.0f);
        if (Reflex(j, v)) {
            const bool resolves = RightOn(At(j - 1, v), At(j, v), At(i, v)) && LeftOn(At(j + 1, v), At(j, v), At(i, v));
            score += resolves ? 3.0f : 2.0f;
        } else {
            score += 1.0f;
        }
        if (score > highest) {
            best = j;
            highest = score;
        }
    }
    return best;
}

// --- the ray splitter ---

std::vector<BayazitDecomposer::Polygon2> BayazitDecomposer::ConvexPartition2(const Polygon2& l)
{
    Polygon2 v = l;
    ForceCounterClockWise(v);
    ClearBadVertices(v);
    std::vector<Polygon2> pieces;
    int i = 0;
    while (i < static_cast<int>(v.size())) {
        if (cutOnce(v, i, pieces)) {
            // A cut removes corners and shifts the indices, so the search starts over at the
            // front.
            i = 0;
        } else {
            ++i;
        }
    }
    // The remainder is added without a size check, so the result holds at least one entry, even
    // for an empty outline.
    pieces.push_back(v);
    return pieces;
}

// One sweep from corner `start`: the first backward edge ray from a reflex corner that hits an edge
// whose start corner this sweep has passed closes a piece, which is cut off v. True when it cut.
bool BayazitDecomposer::cutOnce(Polygon2& v, int start, std::vector<Polygon2>& pieces)
{
    const int n = static_cast<int>(v.size());
    std::vector<char>& marks = visited();
    if (marks.size() < v.size()) {
        marks.resize(v.size());
    }
    // The buffer may be longer than this polygon, so just its first n marks are cleared.
    std::fill(marks.begin(), marks.begin() + n, 0);
    for (int j = 0; j < n; ++j) {
        const int index = (start + j) % n;
        // Marked before the reflex test, so convex corners count as passed too.
        marks[static_cast<std::size_t>(index)] = 1;
        // Only a reflex corner's backward ray runs into the polygon; a convex corner's leaves it and
        // would cut off a piece outside the outline.
        if (!Reflex(index, v)) {
            continue;
        }
        const int next = (index + 1) % n;
        // The ray prolongs the edge from next to index beyond index. In the L, corner 3 at (1,1)
        // with next (1,2) shoots down and hits edge 0 at (1,0).
        const engine::Vector2 ray =
            normalized(sub(v[static_cast<std::size_t>(index)], v[static_cast<std::size_t>(next)]));
        const std::optional<RayHit> hit = RayPolygon(v, v[static_cast<std::size_t>(index)], ray, index, next);
        // An edge whose start this sweep has not passed yet is left alone; the piece must be made
        // of corners between that start and the current one.
        if (!hit || !marks[static_cast<std::size_t>(hit->edgeIndex)]) {
            continue;
        }
        Polygon2 piece{hit->point};
        // Collects the corners after the hit edge's start up to and including index. For the L
        // this gives (1,0) (2,0) (2,1) (1,1), the lower right square.
        for (int k = (hit->edgeIndex + 1) % n;; k = (k + 1) % n) {
            piece.push_back(v[static_cast<std::size_t>(k)]);
            if (k == index) {
                break;
            }
        }
        // The collected corners leave v, index included: it lies on the straight line from the hit
        // point to next, so the remainder does not need it. The start of the hit edge and next
        // both stay, because RayPolygon skips edges touching index or next.
        const std::size_t taken = piece.size() - 1;
        std::size_t at = static_cast<std::size_t>((hit->edgeIndex + 1) % n);
        for (std::size_t r = 0; r < taken; ++r) {
            // The run may pass the end of the list, and v shrinks with each erase, so the position
            // is wrapped against the current size every time.
            at %= v.size();
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(at));
        }
        // The hit point takes the place of the erased run; when the run ended at the back, that is
        // the end of the list. The L is left as (0,0) (1,0) (1,2) (0,2).
        v.insert(v.begin() + static_cast<std::ptrdiff_t>(std::min(at, v.size())), hit->point);
        pieces.push_back(std::move(piece));
        return true;
    }
    return false;
}

// --- polygon helpers ---

engine::Vector2 BayazitDecomposer::At(int i, const Polygon2& vertices)
{
    if (vertices.empty()) {
        return {};
    }
    // Takes indices on either side of the valid range, so callers can write i - 1 and i + 1
    // without checking the ends.
    return vertices[static_cast<std::size_t>(wrapIndex(i, static_cast<int>(vertices.size())))];
}

BayazitDecomposer::Polygon2 BayazitDecomposer::Copy(int i, int j, const Polygon2& vertices)
{
    Polygon2 out;
    if (vertices.empty()) {
        return out;
    }
    const int n = static_cast<int>(vertices.size());
    // An end before the start means running through the wrap: i = 3, j = 0 with six corners makes
    // j 6 and copies 3, 4, 5, 0. Both ends are included, and i == j gives a single corner.
    while (j < i) {
        j += n;
    }
    for (; i <= j; ++i) {
        out.push_back(At(i, vertices));
    }
    return out;
}

float BayazitDecomposer::Area(const engine::Vector2& a, const engine::Vector2& b, const engine::Vector2& c)
{
    // Twice the signed area of the triangle, positive when a, b, c turn left: (0,0) (1,0) (0,1)
    // gives 1. The side tests below use its sign alone, so halving it would be wasted work.
    return a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y);
}

bool BayazitDecomposer::Left(const engine::Vector2& a, const engine::Vector2& b, const engine::Vector2& c)
{
    return Area(a, b, c) > 0.0f;
}
bool BayazitDecomposer::LeftOn(const engine::Vector2& a, const engine::Vector2& b, const engine::Vector2& c)
{
    return Area(a, b, c) >= 0.0f;
}
bool BayazitDecomposer::Right(const engine::Vector2& a, const engine::Vector2& b, const engine::Vector2& c)
{
    return Area(a, b, c) < 0.0f;
}
bool BayazitDecomposer::RightOn(const engine::Vector2& a, const engine::Vector2& b, const engine::Vector2& c)
{
    return Area(a, b, c) <= 0.0f;
}

bool BayazitDecomposer::Right(int i, const Polygon2& vertices)
{
    return Right(At(i - 1, vertices), At(i, vertices), At(i + 1, vertices));
}

bool BayazitDecomposer::Reflex(int i, const Polygon2& vertices)
{
    // A right turn means an inward corner only in a counter-clockwise polygon. A straight corner
    // has area 0 and does not count as reflex.
    return Right(i, vertices);
}

float BayazitDecomposer::SquareDist(const engine::Vector2& a, const engine::Vector2& b)
{
    return lenSq(sub(b, a));
}

float BayazitDecomposer::GetSignedArea(const Polygon2& vertices)
{
    const std::size_t n = vertices.size();
    float area = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const engine::Vector2& a = vertices[i];
        const engine::Vector2& b = vertices[(i + 1) % n];
        area += a.x * b.y - a.y * b.x;
    }
    return area / 2.0f;
}

bool BayazitDecomposer::IsCounterClockWise(const Polygon2& vertices)
{
    // Fewer than three corners have no winding and count as correct, so ForceCounterClockWise
    // leaves them as they are.
    return vertices.size() < 3 || GetSignedArea(vertices) > 0.0f;
}

void BayazitDecomposer::ForceCounterClockWise(Polygon2& vertices)
{
    if (!IsCounterClockWise(vertices)) {
        std::reverse(vertices.begin(), vertices.end());
    }
}

// Tests each corner together with its two successors and drops the middle one if an adjoining edge
// is very short or the path runs almost straight on. Three points in a row such as (0,0) (1,0)
// (2,0) give a dot product of 1, while a path that doubles back gives -1 and is kept. Coincident
// points disappear entirely, as a last lone point is compared with itself.
void BayazitDecomposer::ClearBadVertices(Polygon2& vertices)
{
    std::size_t i = 0;
    while (i < vertices.size()) {
        const std::size_t n = vertices.size();
        const engine::Vector2 a = vertices[i];
        const engine::Vector2 b = vertices[(i + 1) % n];
        const engine::Vector2 c = vertices[(i + 2) % n];
        const engine::Vector2 e1 = sub(a, b);
        const engine::Vector2 e2 = sub(b, c);
        const bool tiny = lenSq(e1) < CLEAR_MIN_EDGE_LEN_SQ || lenSq(e2) < CLEAR_MIN_EDGE_LEN_SQ;
        if (tiny || dot(normalized(e1), normalized(e2)) > CLEAR_STRAIGHT_DOT) {
            vertices.erase(vertices.begin() + static_cast<std::ptrdiff_t>((i + 1) % n));
            // A removal gives the neighbours new edges, so corners that already passed are tested
            // again. It still ends, because each restart follows the loss of a corner.
            i = 0;
        } else {
            ++i;
        }
    }
}

// Solves the two line equations a*x + b*y = c by determinants, treating both as endless lines. For
// (2,1)-(1,1) and (0,0)-(0,2) the determinant is -2 and the result (0,1). Near-parallel lines
// return a default vector that cannot be told from a real crossing, so callers should pass lines
// that do cross.
engine::Vector2 BayazitDecomposer::LineIntersect(const engine::Vector2& p1, const engine::Vector2& p2,
                                                 const engine::Vector2& q1, const engine::Vector2& q2)
{
    const float a1 = p2.y - p1.y;
    const float b1 = p1.x - p2.x;
    const float c1 = a1 * p1.x + b1 * p1.y;
    const float a2 = q2.y - q1.y;
    const float b2 = q1.x - q2.x;
    const float c2 = a2 * q1.x + b2 * q1.y;
    const float det = a1 * b2 - a2 * b1;
    if (FloatEquals(det, 0.0f)) {
        return {};
    }
    return {(b2 * c1 - b1 * c2) / det, (a1 * c2 - a2 * c1) / det};
}

std::optional<engine::Vector2> BayazitDecomposer::LineIntersect2(const engine::Vector2& a0, const engine::Vector2& a1,
                                                                 const engine::Vector2& b0, const engine::Vector2& b1)
{
    // Segments that share an end touch there by construction, and that does not count as crossing.
    if (a0 == b0 || a0 == b1 || a1 == b0 || a1 == b1) {
        return std::nullopt;
    }
    // If the bounding boxes are apart, the segments cannot meet, which settles many pairs without
    // a division.
    if (std::max(a0.x, a1.x) < std::min(b0.x, b1.x) || std::max(b0.x, b1.x) < std::min(a0.x, a1.x) ||
        std::max(a0.y, a1.y) < std::min(b0.y, b1.y) || std::max(b0.y, b1.y) < std::min(a0.y, a1.y)) {
        return std::nullopt;
    }
    const float den = (b1.y - b0.y) * (a1.x - a0.x) - (b1.x - b0.x) * (a1.y - a0.y);
    if (std::abs(den) < FLOAT_EPSILON) {
        return std::nullopt;
    }
    const float ua = ((b1.x - b0.x) * (a0.y - b0.y) - (b1.y - b0.y) * (a0.x - b0.x)) / den;
    const float ub = ((a1.x - a0.x) * (a0.y - b0.y) - (a1.y - a0.y) * (a0.x - b0.x)) / den;
    // Both fractions must lie strictly inside their segments, so touching at an end is no
    // crossing. For (0,0)-(2,2) and (0,2)-(2,0) both are 0.5 and the point is (1,1).
    if (ua > 0.0f && ua < 1.0f && ub > 0.0f && ub < 1.0f) {
        return add(a0, scale(sub(a1, a0), ua));
    }
    return std::nullopt;
}

bool BayazitDecomposer::CanSee(int i, int j, const Polygon2& vertices)
{
    // Tells whether the diagonal leaves corner `from` toward the outside. At a reflex corner the
    // outside is the narrow wedge, so both side tests must hold; at a convex corner being on or
    // beyond either edge is enough. A direct neighbour lies on an edge and is therefore blocked.
    const auto blockedAt = [&vertices](int from, int to) {
        const engine::Vector2 here = At(from, vertices);
        const engine::Vector2 there = At(to, vertices);
        if (Reflex(from, vertices)) {
            return LeftOn(here, At(from - 1, vertices), there) && RightOn(here, At(from + 1, vertices), there);
        }
        return RightOn(here, At(from + 1, vertices), there) || LeftOn(here, At(from - 1, vertices), there);
    };
    if (blockedAt(i, j) || blockedAt(j, i)) {
        return false;
    }
    const int n = static_cast<int>(vertices.size());
    const int wi = wrapIndex(i, n);
    const int wj = wrapIndex(j, n);
    for (int k = 0; k < n; ++k) {
        const int k1 = (k + 1) % n;
        // Edges that meet one of the diagonal's ends touch it there anyway, and the wedge tests
        // have already covered them.
        if (k == wi || k1 == wi || k == wj || k1 == wj) {
            continue;
        }
        if (LineIntersect2(At(i, vertices), At(j, vertices), At(k, vertices), At(k1, vertices))) {
            return false;
        }
    }
    return true;
}

std::optional<engine::Vector2> BayazitDecomposer::RayToLineSegment(float x, float y, float dx, float dy, float x1,
                                                                   float y1, float x2, float y2)
{
    // Parallel by the slopes as float quotients; vertical lines give infinite slopes of either sign.
    if (dy / dx == (y2 - y1) / (x2 - x1)) {
        return std::nullopt;
    }
    // Catches what the slope test lets through: two vertical lines whose slopes are infinite with
    // opposite signs, and a zero direction, whose slope is not a number and equals nothing.
    const float d = dx * (y2 - y1) - dy * (x2 - x1);
    if (d == 0.0f) {
        return std::nullopt;
    }
    const float r = ((y - y1) * (x2 - x1) - (x - x1) * (y2 - y1)) / d;
    const float s = ((y - y1) * dx - (x - x1) * dy) / d;
    // r counts in lengths of the direction, and a negative value lies behind the origin. s runs
    // from 0 to 1 along the segment with both ends included, so a ray through a corner can hit
    // both edges that meet there.
    if (r >= 0.0f && s >= 0.0f && s <= 1.0f) {
        return engine::Vector2(x + r * dx, y + r * dy);
    }
    return std::nullopt;
}

std::optional<engine::Vector2> BayazitDecomposer::RayToLineSegment(const engine::Vector2& origin,
                                                                   const engine::Vector2& direction,
                                                                   const engine::Vector2& a, const engine::Vector2& b)
{
    return RayToLineSegment(origin.x, origin.y, direction.x, direction.y, a.x, a.y, b.x, b.y);
}

bool BayazitDecomposer::IsOnLine(const engine::Vector2& a, const engine::Vector2& b, const engine::Vector2& p)
{
    // Compares the direction from a to p with that from p to b, which agree when p lies between
    // the two. At either end one direction is zero, and the product is 0 instead of 1.
    return dot(normalized(sub(p, a)), normalized(sub(b, p))) >= ON_LINE_DOT;
}

std::optional<BayazitDecomposer::RayHit> BayazitDecomposer::RayPolygon(const Polygon2& l, const engine::Vector2& o,
                                                                       const engine::Vector2& d, int skipVert,
                                                                       int skipVert2)
{
    const int n = static_cast<int>(l.size());
    std::optional<RayHit> best;
    float bestDist = std::numeric_limits<float>::max();
    for (int a = 0; a < n; ++a) {
        const int b = (a + 1) % n;
        // Edges at the skipped corners are left out because the ray starts on one of them and
        // would report a hit at distance 0.
        if (a == skipVert || a == skipVert2 || b == skipVert || b == skipVert2) {
            continue;
        }
        const engine::Vector2& ea = l[static_cast<std::size_t>(a)];
        const engine::Vector2& eb = l[static_cast<std::size_t>(b)];
        const std::optional<engine::Vector2> hit = RayToLineSegment(o, d, ea, eb);
        if (!hit) {
            continue;
        }
        if (!IsOnLine(ea, eb, *hit)) {
            // A diagnostic only: the hit is still used below.
            engine::Log::warning("BayazitDecomposer::RayPolygon: RayToLineSEgment bug?");
        }
        const float dist = std::sqrt(SquareDist(o, *hit));
        // Strictly nearer wins, so of two edges hit at equal distance the one with the lower index
        // is kept.
        if (dist < bestDist) {
            bestDist = dist;
            best = RayHit{*hit, a};
        }
    }
    return best;
}

bool BayazitDecomposer::FloatEquals(float value1, float value2)
{
    // The tolerance is absolute, so it does not grow with the size of the values compared.
    return std::abs(value1 - value2) <= FLOAT_EPSILON;
}

BayazitDecomposer::Polygon2 BayazitDecomposer::CollinearSimplify(const Polygon2& vertices, float collinearityTolerance)
{
    if (vertices.size() < 3) {
        return vertices;
    }
    Polygon2 out;
    const int n = static_cast<int>(vertices.size());
    for (int i = 0; i < n; ++i) {
        const engine::Vector2& prev = vertices[static_cast<std::size_t>(PreviousIndex(vertices, i))];
        const engine::Vector2& cur = vertices[static_cast<std::size_t>(i)];
        const engine::Vector2& next = vertices[static_cast<std::size_t>(NextIndex(vertices, i))];
        // Neighbours are taken from the input and not from the reduced outline, so two nearly
        // straight corners in a row can both be dropped on the strength of each other.
        if (!Collinear(prev, cur, next, collinearityTolerance)) {
            out.push_back(cur);
        }
    }
    return out;
}

bool BayazitDecomposer::Collinear(const engine::Vector2& a, const engine::Vector2& b, const engine::Vector2& c,
                                  float tolerance)
{
    // The tolerance applies to twice the triangle's area, so the same bend passes more easily
    // between short edges than between long ones. Both limits are inclusive, and a tolerance of 0
    // still catches exactly straight corners.
    return FloatInRange(Area(a, b, c), -tolerance, tolerance);
}

int BayazitDecomposer::PreviousIndex(const Polygon2& vertices, int index)
{
    // Unlike At, this and NextIndex step over just one end of the list, so index must already be
    // within 0 to size - 1.
    return index == 0 ? static_cast<int>(vertices.size()) - 1 : index - 1;
}

int BayazitDecomposer::NextIndex(const Polygon2& vertices, int index)
{
    return index == static_cast<int>(vertices.size()) - 1 ? 0 : index + 1;
}

bool BayazitDecomposer::FloatInRange(float value, float min, float max)
{
    return value >= min && value <= max;
}
