#include "geometry/kernel/dBSPSimple.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <bit>
#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

void dBSPSimpleNode::setGeometryMaterialIfOnPlane(const MaterialRef& material, const dPlane& pl)
{
    for (const BrushSidePtr& s : geometry) {
        if (s->winding && s->winding->onPlaneSide(pl, dBSPSimple::PAINT_ON_PLANE_EPSILON) == dWinding::SIDE_ON) {
            s->material = material;
        }
    }
}

void dBSPSimpleNode::setGeometryMaterial(const MaterialRef& material)
{
    for (const BrushSidePtr& s : geometry) {
        s->material = material;
    }
}

std::unique_ptr<dBSPSimple> dBSPSimple::buildBSP(const BrushList& brushes, bool alwaysSplit)
{
    BrushList present;
    for (const BrushPtr& b : brushes) {
        if (b) {
            present.push_back(b);
        } else {
            engine::Log::error("dBSPSimple::buildBSP: skipping a null brush");
        }
    }
    const BrushSideList sides = Brush::getAllSides(present);
    auto tree = std::make_unique<dBSPSimple>();
    tree->bAlwaysSplitWinding = alwaysSplit;
    tree->root = tree->buildBSP_r(sides);
    tree->markSolidLeaves(present);
    tree->addSurfaces(sides, AddSurfaceMode::AddToGeometry);
    if (static_cast<std::size_t>(tree->nodesCount) + static_cast<std::size_t>(tree->leafCount) != tree->nodes.size()) {
        engine::Log::error("buildBSP: somehow there is nodes/leafs/all count mismatch");
    }
    engine::Log::info("buildBSP: " + std::to_string(tree->nodesCount) + " nodes, " + std::to_string(tree->leafCount) +
                      " leafs");
    return tree;
}

namespace {

// The axis of an axis plane (normal exactly +-1 on it, zero on the others), else -1. Against such
// a plane a point's distance is +-its coordinate less dist, bit for bit, so a set of points
// reaches as far as its extents on that axis.
inline int axisPlaneAxis(const dPlane& pl)
{
    const dVec3& n = pl.normal;
    const auto unit = [](double v) { return v == 1.0 || v == -1.0; };
    if (n.y == 0.0 && n.z == 0.0) {
        return unit(n.x) ? 0 : -1;
    }
    if (n.x == 0.0 && n.z == 0.0) {
        return unit(n.y) ? 1 : -1;
    }
    return n.x == 0.0 && n.y == 0.0 && unit(n.z) ? 2 : -1;
}

void addExtents(dBSPSimple::PointExtents& e, const std::vector<dVec3>& points)
{
    for (const dVec3& q : points) {
        for (std::size_t k = 0; k < 3; ++k) {
            const double x = q[static_cast<int>(k)];
            e.lo[k] = std::min(e.lo[k], x);
            e.hi[k] = std::max(e.hi[k], x);
        }
    }
}

dBSPSimple::PointExtents noExtents()
{
    constexpr double big = std::numeric_limits<double>::max();
    constexpr double low = std::numeric_limits<double>::lowest();
    return {{big, big, big}, {low, low, low}};
}

dBSPSimple::PointExtents windingExtents(const dWinding& w)
{
    dBSPSimple::PointExtents e = noExtents();
    addExtents(e, w.p);
    return e;
}

dBSPSimple::PointExtents brushExtents(const Brush& b)
{
    dBSPSimple::PointExtents e = noExtents();
    for (const BrushSidePtr& s : b.sides) {
        if (s->winding) {
            addExtents(e, s->winding->p);
        }
    }
    return e;
}

// The distance range of points of these extents to an axis plane of that axis.
inline DistanceRange axisRange(const dBSPSimple::PointExtents& e, const dPlane& pl, int axis)
{
    const auto k = static_cast<std::size_t>(axis);
    if (pl.normal[axis] > 0.0) {
        return {e.lo[k] - pl.dist, e.hi[k] - pl.dist};
    }
    return {-e.hi[k] - pl.dist, -e.lo[k] - pl.dist};
}

// w.onPlaneSide(pl, eps), from w's extents when pl is an axis plane of that axis (else -1).
inline int windingSide(const dWinding& w, const dBSPSimple::PointExtents& e, const dPlane& pl, int axis, double eps)
{
    if (axis < 0 || w.p.empty()) {
        return w.onPlaneSide(pl, eps);
    }
    const auto [lo, hi] = axisRange(e, pl, axis);
    const bool front = hi > eps;
    const bool back = lo < -eps;
    if (front && back) {
        return dWinding::SIDE_CROSS;
    }
    if (back) {
        return dWinding::SIDE_BACK;
    }
    return front ? dWinding::SIDE_FRONT : dWinding::SIDE_ON;
}

int sideScore(int side)
{
    if (side == dWinding::SIDE_ON) {
        return dBSPSimple::SPLITTER_ON_SCORE;
    }
    return side == dWinding::SIDE_CROSS ? -dBSPSimple::SPLITTER_CROSS_PENALTY : 0;
}

// A face at most this thick along an axis may lie ON a plane of that axis; thicker ones cannot
// (they span more than twice the classifying tolerance). [Units: world units]
constexpr double FLAT_EXTENT = 1e-4;

// Splitter scores of every face plane against all faces with windings. Axis planes (normal exactly
// +-1 on one axis) are counted from the faces' sorted extents with the very same distance
// arithmetic as dWinding::onPlaneSide, so the scores are exactly the brute-force ones; other
// planes are classified face by face. Equal planes are scored once.
class SplitterScores {
public:
    explicit SplitterScores(const BrushSideList& sides) : sides(sides)
    {
        for (const BrushSidePtr& s : sides) {
            if (!s->winding) {
                continue;
            }
            if (s->winding->isEmpty()) {
                ++emptyCount; // ON any plane
                continue;
            }
            dVec3 lo = s->winding->p[0];
            dVec3 hi = lo;
            for (const dVec3& q : s->winding->p) {
                lo = dVec3(std::min(lo.x, q.x), std::min(lo.y, q.y), std::min(lo.z, q.z));
                hi = dVec3(std::max(hi.x, q.x), std::max(hi.y, q.y), std::max(hi.z, q.z));
            }
            for (int k = 0; k < 3; ++k) {
                const auto axis = static_cast<std::size_t>(k);
                los[axis].push_back(lo[k]);
                his[axis].push_back(hi[k]);
                if (hi[k] - lo[k] <= FLAT_EXTENT) {
                    flats[axis].push_back({lo[k], hi[k]});
                }
            }
        }
        for (std::size_t k = 0; k < 3; ++k) {
            std::sort(los[k].begin(), los[k].end());
            std::sort(his[k].begin(), his[k].end());
            std::sort(flats[k].begin(), flats[k].end());
        }
    }

    // Score of side c: every other face with a winding against c's plane.
    int scoreOf(std::size_t c)
    {
        const BrushSide& cand = *sides[c];
        const int self =
            cand.winding ? sideScore(cand.winding->onPlaneSide(cand.plane, dBSPSimple::SPLITTER_SIDE_EPSILON)) : 0;
        return planeScore(cand.plane) - self;
    }

private:
    struct Extent {
        double lo;
        double hi;
        bool operator<(const Extent& o) const { return lo < o.lo || (lo == o.lo && hi < o.hi); }
    };
    struct PlaneHash {
        std::size_t operator()(const dPlane& pl) const
        {
            std::size_t h = 0;
            for (const double v : {pl.normal.x, pl.normal.y, pl.normal.z, pl.dist}) {
                h = h * 1000003u ^ std::hash<double>()(v);
            }
            return h;
        }
    };

    int planeScore(const dPlane& pl)
    {
        const auto it = cache.find(pl);
        if (it != cache.end()) {
            return it->second;
        }
        const int score = axisOf(pl) >= 0 ? axisScore(pl) : bruteScore(pl);
        cache.emplace(pl, score);
        return score;
    }

    static int axisOf(const dPlane& pl)
    {
        const dVec3& n = pl.normal;
        for (int k = 0; k < 3; ++k) {
            const bool unit = n[k] == 1.0 || n[k] == -1.0;
            if (unit && n[(k + 1) % 3] == 0.0 && n[(k + 2) % 3] == 0.0) {
                return k;
            }
        }
        return -1;
    }

    int bruteScore(const dPlane& pl) const
    {
        int score = 0;
        for (const BrushSidePtr& s : sides) {
            if (s->winding) {
                score += sideScore(s->winding->onPlaneSide(pl, dBSPSimple::SPLITTER_SIDE_EPSILON));
            }
        }
        return score;
    }

    int axisScore(const dPlane& pl) const
    {
        const int k = axisOf(pl);
        const auto axis = static_cast<std::size_t>(k);
        const double sign = pl.normal[k];
        const double eps = dBSPSimple::SPLITTER_SIDE_EPSILON;
        // The distance of a coordinate as onPlaneSide computes it: +-x plus zero terms, minus dist.
        const auto dist = [&pl, sign](double x) { return sign * x - pl.dist; };
        const std::vector<double>& lo = los[axis];
        const std::vector<double>& hi = his[axis];
        const auto n = static_cast<std::ptrdiff_t>(lo.size());
        std::ptrdiff_t noFront = 0;
        std::ptrdiff_t noBack = 0;
        if (sign > 0.0) {
            noFront = std::partition_point(hi.begin(), hi.end(), [&](double x) { return dist(x) <= eps; }) - hi.begin();
            noBack =
                n - (std::partition_point(lo.begin(), lo.end(), [&](double x) { return dist(x) < -eps; }) - lo.begin());
        } else {
            noFront =
                n - (std::partition_point(lo.begin(), lo.end(), [&](double x) { return dist(x) > eps; }) - lo.begin());
            noBack = std::partition_point(hi.begin(), hi.end(), [&](double x) { return dist(x) >= -eps; }) - hi.begin();
        }
        const double at = sign * pl.dist;
        const std::vector<Extent>& flat = flats[axis];
        auto first = std::lower_bound(flat.begin(), flat.end(), Extent{at - 2.0 * FLAT_EXTENT, -1e300});
        std::ptrdiff_t on = 0;
        for (; first != flat.end() && first->lo <= at + 2.0 * FLAT_EXTENT; ++first) {
            const double dLo = dist(first->lo);
            const double dHi = dist(first->hi);
            const bool front = std::max(dLo, dHi) > eps;
            const bool back = std::min(dLo, dHi) < -eps;
            on += !front && !back ? 1 : 0;
        }
        const std::ptrdiff_t cross = n - noFront - noBack + on;
        return static_cast<int>((on + emptyCount) * dBSPSimple::SPLITTER_ON_SCORE -
                                cross * dBSPSimple::SPLITTER_CROSS_PENALTY);
    }

    const BrushSideList& sides;
    std::array<std::vector<double>, 3> los;
    std::array<std::vector<double>, 3> his;
    std::array<std::vector<Extent>, 3> flats;
    std::ptrdiff_t emptyCount = 0;
    std::unordered_map<dPlane, int, PlaneHash> cache;
};

} // namespace

std::size_t dBSPSimple::chooseSplitter(const BrushSideList& sides)
{
    // The plane with the most other faces on it and the fewest crossing it; the first on a tie.
    SplitterScores scores(sides);
    int best = START_BEST_SCORE;
    std::size_t chosen = 0;
    for (std::size_t c = 0; c < sides.size(); ++c) {
        const int score = scores.scoreOf(c);
        if (score > best) {
            best = score;
            chosen = c;
        }
    }
    return chosen;
}

std::size_t dBSPSimple::chooseSplitterBruteForce(const BrushSideList& sides)
{
    int best = START_BEST_SCORE;
    std::size_t chosen = 0;
    for (std::size_t c = 0; c < sides.size(); ++c) {
        int score = 0;
        for (std::size_t i = 0; i < sides.size(); ++i) {
            if (i != c && sides[i]->winding) {
                score += sideScore(sides[i]->winding->onPlaneSide(sides[c]->plane, SPLITTER_SIDE_EPSILON));
            }
        }
        if (score > best) {
            best = score;
            chosen = c;
        }
    }
    return chosen;
}

// The tree is built over a table of faces that knows each face's extents, whether its plane is an
// axis plane, and its score against its own plane, all found once per face instead of once per
// node; every node gets its faces in the order of its list and, per axis, sorted by their low and
// high extents, which its children take over instead of sorting again (the larger child cuts out
// what it lost; a much smaller one sorts its few faces itself). The splitter
// scores, the choice and the partition are those of the plain algorithm (chooseSplitter and the
// face-by-face classification), computed with the very same arithmetic.
class dBSPSimple::Builder {
public:
    explicit Builder(dBSPSimple& tree) : tree(tree) {}

    dBSPSimpleNode* build(const BrushSideList& sides)
    {
        NodeFaces all;
        for (const BrushSidePtr& s : sides) {
            all.order.push_back(addFace(s->plane, s->winding ? &*s->winding : nullptr));
            all.emptyCount += brief[all.order.back()].points == Points::Empty ? 1 : 0;
        }
        sortExtents(all);
        indexPlanes();
        return build_r(std::move(all));
    }

private:
    using Id = std::uint32_t;
    enum class Goes : std::uint8_t { Nowhere, Front, Back, Split };

    struct Face {
        dPlane plane;
        const dWinding* w = nullptr; ///< the face's winding, null when it has none
        std::array<double, 3> lo{};
        std::array<double, 3> hi{};
        int axis = -1;  ///< the axis of an axis plane (normal exactly +-1 on it), else -1
        int self = 0;   ///< sideScore of the winding against its own plane
        Id planeId = 0; ///< equal planes (operator==) share one id
        Id frontPiece = 0;
        Id backPiece = 0;
        bool bFrontPiece = false;
        bool bBackPiece = false;
    };

    /// A face in a sorted list: its sort key (and second key), kept beside it so that searches
    /// read one contiguous array. Lists are in (key, second key, id) order, so that a face's
    /// entry is found by a binary search.
    struct Entry {
        double a;
        double b;
        Id id;
        bool operator<(const Entry& o) const { return a < o.a || (a == o.a && (b < o.b || (b == o.b && id < o.id))); }
    };
    /// A node's faces: in list order, and per axis the faces with non-empty windings sorted by low
    /// extent, by high extent, and the flat ones by (low, high).
    /// Faces sorted by one key, the keys apart so that searches read dense memory.
    struct SortedFaces {
        std::vector<double> keys;
        std::vector<Id> ids;
    };
    struct NodeFaces {
        std::vector<Id> order;
        std::array<SortedFaces, 3> byLo;
        std::array<SortedFaces, 3> byHi;
        std::array<std::vector<Entry>, 3> flats;
        /// Plane scores already known from the parent's: (plane id, score).
        std::vector<std::pair<Id, int>> known;
        /// Faces with an empty winding among `order`.
        std::ptrdiff_t emptyCount = 0;
        /// Filled by the partition of the parent: the parent's faces with a winding that did not
        /// come here (in the parent's order), and the split pieces that did.
        std::vector<Id> lost;
        std::vector<Id> gained;
        /// The parent's partition stopped listing `lost` at half the parent's faces: too many to
        /// carry scores or cut out entries for.
        bool bLostTooMany = false;
        /// Nonzero when the planeScores of this stamp hold this node's scores: taken over from the
        /// parent and brought up to date in place.
        std::uint64_t stamp = 0;
    };
    enum class Key : std::uint8_t { Lo, Hi, Flat };

    Entry entryOf(Id id, std::size_t k, Key key) const
    {
        const Face& f = faces[id];
        switch (key) {
        case Key::Lo:
            return {f.lo[k], 0.0, id};
        case Key::Hi:
            return {f.hi[k], 0.0, id};
        default:
            return {f.lo[k], f.hi[k], id};
        }
    }

    static int axisOf(const dPlane& pl) { return axisPlaneAxis(pl); }

    Id addFace(const dPlane& plane, const dWinding* w)
    {
        Face& f = faces.emplace_back();
        goes.push_back(Goes::Nowhere);
        f.plane = plane;
        f.w = w;
        f.axis = axisOf(plane);
        f.planeId = planeIds.emplace(plane, static_cast<Id>(planeIds.size())).first->second;
        if (f.planeId == planeScores.size()) {
            planeScores.push_back({});
            axisPlanes.push_back({f.axis >= 0 ? plane.normal[f.axis] : 0.0, plane.dist, f.axis});
            planeFace.push_back(static_cast<Id>(faces.size() - 1));
            if (bIndexed)
                otherPlanes.push_back(f.planeId);
        }
        if (f.w != nullptr && !f.w->isEmpty()) {
            dVec3 lo = f.w->p[0];
            dVec3 hi = lo;
            for (const dVec3& q : f.w->p) {
                lo = dVec3(std::min(lo.x, q.x), std::min(lo.y, q.y), std::min(lo.z, q.z));
                hi = dVec3(std::max(hi.x, q.x), std::max(hi.y, q.y), std::max(hi.z, q.z));
            }
            for (int k = 0; k < 3; ++k) {
                f.lo[static_cast<std::size_t>(k)] = lo[k];
                f.hi[static_cast<std::size_t>(k)] = hi[k];
            }
        }
        for (std::size_t k = 0; k < 3; ++k)
            spans[k].push_back({f.lo[k], f.hi[k]});
        f.self = f.w != nullptr ? sideScore(f.w->onPlaneSide(plane, SPLITTER_SIDE_EPSILON)) : 0;
        brief.push_back({f.planeId, f.self,
                         f.w == nullptr   ? Points::NoWinding
                         : f.w->isEmpty() ? Points::Empty
                                          : Points::Some});
        return static_cast<Id>(faces.size() - 1);
    }

    bool isFlat(const Face& f, std::size_t k) const { return f.hi[k] - f.lo[k] <= FLAT_EXTENT; }
    bool hasPoints(Id id) const { return brief[id].points == Points::Some; }

    void sortExtents(NodeFaces& n) const
    {
        for (std::size_t k = 0; k < 3; ++k) {
            std::vector<Entry> lo;
            std::vector<Entry> hi;
            for (const Id id : n.order) {
                if (!hasPoints(id))
                    continue;
                lo.push_back(entryOf(id, k, Key::Lo));
                hi.push_back(entryOf(id, k, Key::Hi));
                if (isFlat(faces[id], k))
                    n.flats[k].push_back(entryOf(id, k, Key::Flat));
            }
            std::sort(lo.begin(), lo.end());
            std::sort(hi.begin(), hi.end());
            std::sort(n.flats[k].begin(), n.flats[k].end());
            n.byLo[k] = unzip(lo);
            n.byHi[k] = unzip(hi);
        }
    }

    static SortedFaces unzip(const std::vector<Entry>& entries)
    {
        SortedFaces out;
        out.keys.reserve(entries.size());
        out.ids.reserve(entries.size());
        for (const Entry& e : entries) {
            out.keys.push_back(e.a);
            out.ids.push_back(e.id);
        }
        return out;
    }

    // The score of plane pl against every face of the node with a winding (chooseSplitter's
    // planeScore): from the sorted extents for an axis plane, face by face otherwise.
    int planeScore(const NodeFaces& n, const dPlane& pl, int axis, std::ptrdiff_t emptyCount) const
    {
        if (axis < 0) {
            int score = 0;
            for (const Id id : n.order) {
                if (faces[id].w != nullptr)
                    score += sideScore(faces[id].w->onPlaneSide(pl, SPLITTER_SIDE_EPSILON));
            }
            return score;
        }
        const auto k = static_cast<std::size_t>(axis);
        const double sign = pl.normal[axis];
        const double eps = SPLITTER_SIDE_EPSILON;
        const auto dist = [&pl, sign](double x) { return sign * x - pl.dist; };
        const std::vector<double>& lo = n.byLo[k].keys;
        const std::vector<double>& hi = n.byHi[k].keys;
        const auto count = static_cast<std::ptrdiff_t>(lo.size());
        std::ptrdiff_t noFront = 0;
        std::ptrdiff_t noBack = 0;
        if (sign > 0.0) {
            noFront = std::partition_point(hi.begin(), hi.end(), [&](double x) { return dist(x) <= eps; }) - hi.begin();
            noBack = count - (std::partition_point(lo.begin(), lo.end(), [&](double x) { return dist(x) < -eps; }) -
                              lo.begin());
        } else {
            noFront = count - (std::partition_point(lo.begin(), lo.end(), [&](double x) { return dist(x) > eps; }) -
                               lo.begin());
            noBack = std::partition_point(hi.begin(), hi.end(), [&](double x) { return dist(x) >= -eps; }) - hi.begin();
        }
        const double at = sign * pl.dist;
        const std::vector<Entry>& flat = n.flats[k];
        auto first = std::lower_bound(flat.begin(), flat.end(), Entry{at - 2.0 * FLAT_EXTENT, -1e300, 0});
        std::ptrdiff_t on = 0;
        for (; first != flat.end() && first->a <= at + 2.0 * FLAT_EXTENT; ++first) {
            const double dLo = dist(first->a);
            const double dHi = dist(first->b);
            const bool front = std::max(dLo, dHi) > eps;
            const bool back = std::min(dLo, dHi) < -eps;
            on += !front && !back ? 1 : 0;
        }
        const std::ptrdiff_t cross = count - noFront - noBack + on;
        return static_cast<int>((on + emptyCount) * SPLITTER_ON_SCORE - cross * SPLITTER_CROSS_PENALTY);
    }

    // chooseSplitter over the node's faces: the first best score, equal planes scored once.
    Id chooseSplitter(const NodeFaces& n)
    {
        const std::ptrdiff_t emptyCount = n.emptyCount;
        const std::uint64_t stamp = n.stamp != 0 ? n.stamp : ++nodeStamp;
        currentStamp = stamp;
        for (const auto& [planeId, score] : n.known)
            planeScores[planeId] = {stamp, score};
        int best = START_BEST_SCORE;
        Id chosen = n.order.front();
        for (const Id id : n.order) {
            const Brief& c = brief[id];
            if (planeScores[c.planeId].stamp != stamp)
                planeScores[c.planeId] = {stamp, planeScore(n, faces[id].plane, faces[id].axis, emptyCount)};
            const int score = planeScores[c.planeId].score - c.self;
            if (score > best) {
                best = score;
                chosen = id;
            }
        }
        return chosen;
    }

    // onPlaneSide of a face against the splitter, from its extents when the splitter is an axis
    // plane (the distance is monotone in the one coordinate, so its extremes are the extents').
    int sideOf(Id id, const dPlane& pl, int axis) const
    {
        const Face& f = faces[id];
        if (axis < 0 || brief[id].points == Points::Empty)
            return f.w->onPlaneSide(pl, SPLITTER_SIDE_EPSILON);
        const auto [lo, hi] = spans[static_cast<std::size_t>(axis)][id];
        const double sign = pl.normal[axis];
        const double dLo = sign * lo - pl.dist;
        const double dHi = sign * hi - pl.dist;
        const bool front = std::max(dLo, dHi) > SPLITTER_SIDE_EPSILON;
        const bool back = std::min(dLo, dHi) < -SPLITTER_SIDE_EPSILON;
        if (front && back)
            return dWinding::SIDE_CROSS;
        if (back)
            return dWinding::SIDE_BACK;
        return front ? dWinding::SIDE_FRONT : dWinding::SIDE_ON;
    }

    // Where every face of the node goes; crossing faces are split into new faces.
    void partition(const NodeFaces& n, const dPlane& pl, NodeFaces& front, NodeFaces& back)
    {
        const int axis = axisOf(pl);
        // Each side gets at most one face or piece per face of the node, and lists at most lostCap
        // lost faces: the lists are sized so, filled in place and cut to length at the end.
        const std::size_t lostCap = n.order.size() / 2 + 1;
        struct Side {
            NodeFaces& child;
            std::size_t count = 0;
            std::size_t lostCount = 0;
            void take(Id id) { child.order[count++] = id; }
            void lose(Id id)
            {
                if (lostCount < child.lost.size())
                    child.lost[lostCount++] = id;
                else
                    child.bLostTooMany = true;
            }
        };
        Side f{front};
        Side b{back};
        for (Side* side : {&f, &b}) {
            side->child.order.resize(n.order.size());
            side->child.lost.resize(lostCap);
        }
        // When few faces can leave one side, the others go there unclassified.
        const Goes stay = axis >= 0 && n.emptyCount == 0 ? markLeaving(n, pl, axis) : Goes::Nowhere;
        Side* const staySide = stay == Goes::Front ? &f : &b;
        if (stay != Goes::Nowhere) {
            // The other side lost nearly all: it carries nothing (as when it lists too many).
            NodeFaces& other = stay == Goes::Front ? back : front;
            other.lost.clear();
            other.bLostTooMany = true;
        }
        const std::size_t count = n.order.size();
        for (std::size_t i = 0; i < count; ++i) {
            Id id = n.order[i];
            if (stay != Goes::Nowhere) {
                // The run of faces that stay, in a loop of its own.
                Id* const out = staySide->child.order.data();
                std::size_t taken = staySide->count;
                for (; i < count; ++i) {
                    id = n.order[i];
                    if (leaving[id] == leavingStamp || brief[id].points == Points::NoWinding)
                        break;
                    goes[id] = stay;
                    out[taken++] = id;
                }
                staySide->count = taken;
                if (i == count)
                    break;
            }
            goes[id] = Goes::Nowhere;
            if (brief[id].points == Points::NoWinding)
                continue;
            const std::ptrdiff_t empty = brief[id].points == Points::Empty ? 1 : 0;
            switch (sideOf(id, pl, axis)) {
            case dWinding::SIDE_FRONT:
                goes[id] = Goes::Front;
                f.take(id);
                front.emptyCount += empty;
                b.lose(id);
                break;
            case dWinding::SIDE_BACK:
                goes[id] = Goes::Back;
                b.take(id);
                back.emptyCount += empty;
                f.lose(id);
                break;
            case dWinding::SIDE_CROSS: {
                dWinding::SplitResult split = faces[id].w->splitWinding(pl, SPLIT_EPSILON);
                goes[id] = Goes::Split;
                faces[id].bFrontPiece = split.front.has_value();
                faces[id].bBackPiece = split.back.has_value();
                f.lose(id);
                b.lose(id);
                if (split.front) {
                    const dWinding& w = pieces.emplace_back(std::move(*split.front));
                    const Id piece = addFace(w.getPlane(), &w);
                    faces[id].frontPiece = piece;
                    f.take(piece);
                    front.gained.push_back(piece);
                    front.emptyCount += brief[piece].points == Points::Empty ? 1 : 0;
                }
                if (split.back) {
                    const dWinding& w = pieces.emplace_back(std::move(*split.back));
                    const Id piece = addFace(w.getPlane(), &w);
                    faces[id].backPiece = piece;
                    b.take(piece);
                    back.gained.push_back(piece);
                    back.emptyCount += brief[piece].points == Points::Empty ? 1 : 0;
                }
                break;
            }
            default:
                f.lose(id);
                b.lose(id);
                break;
            }
        }
        for (Side* side : {&f, &b}) {
            side->child.order.resize(side->count);
            side->child.lost.resize(side->lostCount);
        }
    }

    // The faces of the node that may not go to one side of the axis plane pl, read from the
    // sorted extents: those reaching within the tolerance of the plane or beyond it. When they
    // are few, they are marked (leaving[id] == leavingStamp) and that side is returned; else
    // Nowhere. Every face with points is in the node's sorted lists.
    Goes markLeaving(const NodeFaces& n, const dPlane& pl, int axis)
    {
        const auto k = static_cast<std::size_t>(axis);
        const std::vector<double>& lo = n.byLo[k].keys;
        const std::vector<double>& hi = n.byHi[k].keys;
        const double sign = pl.normal[axis];
        const double eps = SPLITTER_SIDE_EPSILON;
        const auto dist = [&pl, sign](double x) { return sign * x - pl.dist; };
        // The keys where test holds, test being monotone: true on a prefix of the ascending keys
        // when bPrefix, on a suffix otherwise.
        using Range = std::pair<std::size_t, std::size_t>;
        const auto where = [](const std::vector<double>& keys, bool bPrefix, auto test) -> Range {
            if (bPrefix)
                return {0,
                        static_cast<std::size_t>(std::partition_point(keys.begin(), keys.end(), test) - keys.begin())};
            return {
                static_cast<std::size_t>(
                    std::partition_point(keys.begin(), keys.end(), [&](double x) { return !test(x); }) - keys.begin()),
                keys.size()};
        };
        const bool up = sign > 0.0; // the distance grows with the coordinate
        // Not back: the least distance within the tolerance, or the greatest beyond it in front.
        const Range notBackLeast = up ? where(lo, false, [&](double x) { return dist(x) >= -eps; })
                                      : where(hi, true, [&](double x) { return dist(x) >= -eps; });
        const Range notBackMost = up ? where(hi, false, [&](double x) { return dist(x) > eps; })
                                     : where(lo, true, [&](double x) { return dist(x) > eps; });
        // Not front: the greatest distance within the tolerance, or the least beyond it behind.
        const Range notFrontMost = up ? where(hi, true, [&](double x) { return dist(x) <= eps; })
                                      : where(lo, false, [&](double x) { return dist(x) <= eps; });
        const Range notFrontLeast = up ? where(lo, true, [&](double x) { return dist(x) < -eps; })
                                       : where(hi, false, [&](double x) { return dist(x) < -eps; });
        const auto size = [](const Range& r) { return r.second - r.first; };
        const std::size_t leavingBack = size(notBackLeast) + size(notBackMost);
        const std::size_t leavingFront = size(notFrontMost) + size(notFrontLeast);
        const bool bStayBack = leavingBack <= leavingFront;
        if (std::min(leavingBack, leavingFront) * FEW_LEAVING_RATIO >= n.order.size())
            return Goes::Nowhere;
        if (leaving.size() < faces.size())
            leaving.resize(faces.size(), 0);
        ++leavingStamp;
        const bool bLeastOnLo = up; // the least distance is the low extent's
        const auto mark = [this](const SortedFaces& list, const Range& r) {
            for (std::size_t i = r.first; i < r.second; ++i)
                leaving[list.ids[i]] = leavingStamp;
        };
        if (bStayBack) {
            mark(bLeastOnLo ? n.byLo[k] : n.byHi[k], notBackLeast);
            mark(bLeastOnLo ? n.byHi[k] : n.byLo[k], notBackMost);
        } else {
            mark(bLeastOnLo ? n.byLo[k] : n.byHi[k], notFrontLeast);
            mark(bLeastOnLo ? n.byHi[k] : n.byLo[k], notFrontMost);
        }
        return bStayBack ? Goes::Back : Goes::Front;
    }

    // A child's sorted list: the parent's, kept in order, with the pieces merged in by key. The
    // child of most faces takes the parent's list over and drops the rest in place; the other
    // one copies what it keeps.
    template <class List>
    void inherit(const List& parent, Goes side, List& out, std::size_t k, Key key, std::size_t expected) const
    {
        reserve(out, expected);
        std::vector<Entry> added;
        for (std::size_t i = 0; i < sizeOf(parent); ++i) {
            const Id id = idAt(parent, i);
            if (goes[id] == side)
                append(out, parent, i);
            else
                addPiece(id, side, k, key, added);
        }
        merge(out, added);
    }

    template <class List>
    void keep(List& list, Goes side, std::size_t k, Key key) const
    {
        std::vector<Entry> added;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < sizeOf(list); ++i) {
            const Id id = idAt(list, i);
            if (goes[id] == side)
                moveWithin(list, i, kept++);
            else
                addPiece(id, side, k, key, added);
        }
        truncate(list, kept);
        merge(list, added);
    }

    // A face that left the child's side: its piece on that side, if it was split, goes to `added`.
    void addPiece(Id id, Goes side, std::size_t k, Key key, std::vector<Entry>& added) const
    {
        if (goes[id] != Goes::Split)
            return;
        const Face& f = faces[id];
        const bool bHas = side == Goes::Front ? f.bFrontPiece : f.bBackPiece;
        const Id piece = side == Goes::Front ? f.frontPiece : f.backPiece;
        if (bHas && hasPoints(piece) && (key != Key::Flat || isFlat(faces[piece], k)))
            added.push_back(entryOf(piece, k, key));
    }

    static std::size_t sizeOf(const std::vector<Entry>& l) { return l.size(); }
    static std::size_t sizeOf(const SortedFaces& l) { return l.ids.size(); }
    static Id idAt(const std::vector<Entry>& l, std::size_t i) { return l[i].id; }
    static Id idAt(const SortedFaces& l, std::size_t i) { return l.ids[i]; }
    static void reserve(std::vector<Entry>& l, std::size_t n) { l.reserve(n); }
    static void reserve(SortedFaces& l, std::size_t n)
    {
        l.keys.reserve(n);
        l.ids.reserve(n);
    }
    static void append(std::vector<Entry>& out, const std::vector<Entry>& from, std::size_t i)
    {
        out.push_back(from[i]);
    }
    static void append(SortedFaces& out, const SortedFaces& from, std::size_t i)
    {
        out.keys.push_back(from.keys[i]);
        out.ids.push_back(from.ids[i]);
    }
    static void moveWithin(std::vector<Entry>& l, std::size_t from, std::size_t to) { l[to] = l[from]; }
    static void moveWithin(SortedFaces& l, std::size_t from, std::size_t to)
    {
        l.keys[to] = l.keys[from];
        l.ids[to] = l.ids[from];
    }
    static void truncate(std::vector<Entry>& l, std::size_t n) { l.resize(n); }
    static void truncate(SortedFaces& l, std::size_t n)
    {
        l.keys.resize(n);
        l.ids.resize(n);
    }

    static void merge(std::vector<Entry>& out, std::vector<Entry>& added)
    {
        if (added.empty())
            return;
        std::sort(added.begin(), added.end());
        const auto middle = static_cast<std::ptrdiff_t>(out.size());
        out.insert(out.end(), added.begin(), added.end());
        std::inplace_merge(out.begin(), out.begin() + middle, out.end());
    }

    static void merge(SortedFaces& out, std::vector<Entry>& added)
    {
        if (added.empty())
            return;
        std::sort(added.begin(), added.end());
        std::vector<double> keys;
        std::vector<Id> ids;
        keys.reserve(out.keys.size() + added.size());
        ids.reserve(out.keys.size() + added.size());
        std::size_t i = 0;
        for (const Entry& e : added) {
            for (; i < out.keys.size() && !(e.a < out.keys[i]); ++i) {
                keys.push_back(out.keys[i]);
                ids.push_back(out.ids[i]);
            }
            keys.push_back(e.a);
            ids.push_back(e.id);
        }
        keys.insert(keys.end(), out.keys.begin() + static_cast<std::ptrdiff_t>(i), out.keys.end());
        ids.insert(ids.end(), out.ids.begin() + static_cast<std::ptrdiff_t>(i), out.ids.end());
        out.keys = std::move(keys);
        out.ids = std::move(ids);
    }

    /// The children's lists; the parent's are taken over (left empty) by the larger child.
    void inheritExtents(NodeFaces& parent, NodeFaces& front, NodeFaces& back)
    {
        const bool bFrontLarger = front.order.size() >= back.order.size();
        NodeFaces& small = bFrontLarger ? back : front;
        NodeFaces& large = bFrontLarger ? front : back;
        const Goes smallSide = bFrontLarger ? Goes::Back : Goes::Front;
        const Goes largeSide = bFrontLarger ? Goes::Front : Goes::Back;
        const std::size_t expected = small.order.size();
        const bool bSortSmall = expected * SORT_RATIO < parent.order.size();
        if (bSortSmall)
            sortExtents(small);
        for (std::size_t k = 0; k < 3; ++k) {
            if (!bSortSmall) {
                inherit(parent.byLo[k], smallSide, small.byLo[k], k, Key::Lo, expected);
                inherit(parent.byHi[k], smallSide, small.byHi[k], k, Key::Hi, expected);
                inherit(parent.flats[k], smallSide, small.flats[k], k, Key::Flat, expected);
            }
            large.byLo[k] = std::move(parent.byLo[k]);
            large.byHi[k] = std::move(parent.byHi[k]);
            large.flats[k] = std::move(parent.flats[k]);
            keepLarge(large.byLo[k], large, largeSide, k, Key::Lo);
            keepLarge(large.byHi[k], large, largeSide, k, Key::Hi);
            keepLarge(large.flats[k], large, largeSide, k, Key::Flat);
        }
    }

    // keep() for the child that took the parent's list over: when it lost few faces, their
    // entries are found by binary search and cut out, and its pieces merged in.
    template <class List>
    void keepLarge(List& list, const NodeFaces& child, Goes side, std::size_t k, Key key)
    {
        if (child.bLostTooMany || child.lost.size() * DROP_RATIO >= sizeOf(list) ||
            !dropLost(list, child.lost, k, key)) {
            keep(list, side, k, key);
            return;
        }
        std::vector<Entry> added;
        for (const Id piece : child.gained) {
            if (hasPoints(piece) && (key != Key::Flat || isFlat(faces[piece], k)))
                added.push_back(entryOf(piece, k, key));
        }
        merge(list, added);
    }

    // Cuts the entries of the lost faces out of the list; false, leaving it as it was, when one
    // is not found where the list's order puts it.
    template <class List>
    bool dropLost(List& list, const std::vector<Id>& lost, std::size_t k, Key key)
    {
        dropAt.clear();
        for (const Id id : lost) {
            if (!hasPoints(id) || (key == Key::Flat && !isFlat(faces[id], k)))
                continue;
            const Entry e = entryOf(id, k, key);
            const std::size_t at = findEntry(list, e);
            if (at == sizeOf(list) || idAt(list, at) != id)
                return false;
            dropAt.push_back(at);
        }
        if (dropAt.empty())
            return true;
        std::sort(dropAt.begin(), dropAt.end());
        std::size_t out = dropAt.front();
        for (std::size_t j = 0; j < dropAt.size(); ++j) {
            const std::size_t next = j + 1 < dropAt.size() ? dropAt[j + 1] : sizeOf(list);
            moveRange(list, dropAt[j] + 1, next, out);
            out += next - dropAt[j] - 1;
        }
        truncate(list, out);
        return true;
    }

    static std::size_t findEntry(const std::vector<Entry>& l, const Entry& e)
    {
        return static_cast<std::size_t>(std::lower_bound(l.begin(), l.end(), e) - l.begin());
    }
    static std::size_t findEntry(const SortedFaces& l, const Entry& e)
    {
        std::size_t lo = 0;
        std::size_t hi = l.keys.size();
        while (lo < hi) {
            const std::size_t mid = lo + (hi - lo) / 2;
            if (l.keys[mid] < e.a || (l.keys[mid] == e.a && l.ids[mid] < e.id))
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    }
    static void moveRange(std::vector<Entry>& l, std::size_t from, std::size_t to, std::size_t out)
    {
        std::copy(l.begin() + static_cast<std::ptrdiff_t>(from), l.begin() + static_cast<std::ptrdiff_t>(to),
                  l.begin() + static_cast<std::ptrdiff_t>(out));
    }
    static void moveRange(SortedFaces& l, std::size_t from, std::size_t to, std::size_t out)
    {
        const auto f = static_cast<std::ptrdiff_t>(from);
        const auto t = static_cast<std::ptrdiff_t>(to);
        const auto o = static_cast<std::ptrdiff_t>(out);
        std::copy(l.keys.begin() + f, l.keys.begin() + t, l.keys.begin() + o);
        std::copy(l.ids.begin() + f, l.ids.begin() + t, l.ids.begin() + o);
    }

    dBSPSimpleNode* build_r(NodeFaces in)
    {
        if (tree.nodes.size() % PROGRESS_INTERVAL == PROGRESS_INTERVAL - 1)
            engine::Log::info("Node " + std::to_string(tree.nodes.size()));
        dBSPSimpleNode* node = tree.nodes.emplace_back(std::make_unique<dBSPSimpleNode>()).get();
        if (in.order.empty()) {
            ++tree.leafCount;
            return node;
        }
        ++tree.nodesCount;
        node->plane = faces[chooseSplitter(in)].plane;
        node->planeAxis = static_cast<std::int8_t>(axisOf(node->plane));
        NodeFaces front;
        NodeFaces back;
        partition(in, node->plane, front, back);
        // The partition sized both sides for all faces; the smaller side, held while the other
        // one is built, gives the room back.
        for (NodeFaces* child : {&front, &back}) {
            if (child->order.capacity() > 2 * child->order.size())
                child->order.shrink_to_fit();
        }
        inheritExtents(in, front, back);
        // The larger child may take the scores over in place once the other one has carried its
        // own. When that is the back child, the scores the front subtree writes over take other
        // stamps and are scored again.
        const bool bFrontLarger = front.order.size() >= back.order.size();
        NodeFaces& small = bFrontLarger ? back : front;
        NodeFaces& large = bFrontLarger ? front : back;
        carryScores(in, small);
        const bool bInPlace = carryInPlace(in, large);
        if (!bInPlace)
            carryScores(in, large);
        for (NodeFaces* child : {&front, &back}) {
            child->lost = {};
            child->gained = {};
        }
        in = NodeFaces(); // the children hold all that is still needed
        node->front = build_r(std::move(front));
        node->back = build_r(std::move(back));
        return node;
    }

    // A score is a sum over the node's faces, so a child's score of a plane is its parent's less
    // the faces the child lost and plus the pieces it gained. Where those are few against the
    // child's faces, the child's scores of its parent's planes come that way; the rest it scores
    // itself. Runs right after the parent's choice, while planeScores hold the parent's scores.
    void carryScores(const NodeFaces& parent, NodeFaces& child)
    {
        // A child of less than half its parent's faces lost too many to carry (faces without a
        // winding aside, which are rare); it scores itself without counting them.
        if (child.order.empty() || parent.order.size() >= 2 * child.order.size())
            return;
        if (child.bLostTooMany || (child.lost.size() + child.gained.size()) * CARRY_RATIO >= child.order.size())
            return;
        // Few faces are scored one by one; more, from their own sorted extents.
        const bool bDirect = child.lost.size() + child.gained.size() <= DIRECT_CARRY_FACES;
        NodeFaces lost;
        NodeFaces gained;
        FewFaces fewLost;
        FewFaces fewGained;
        if (bDirect) {
            fewLost = fewFaces(child.lost);
            fewGained = fewFaces(child.gained);
        } else {
            lost.order = child.lost;
            gained.order = child.gained;
            sortExtents(lost);
            sortExtents(gained);
            const auto emptyIn = [this](NodeFaces& n) {
                n.emptyCount = std::count_if(n.order.begin(), n.order.end(),
                                             [this](Id id) { return brief[id].points == Points::Empty; });
            };
            emptyIn(lost);
            emptyIn(gained);
        }
        const auto scoreOf = [&](const NodeFaces& n, const FewFaces& few, const std::vector<Id>& ids, Id id) {
            const AxisPlane& axisPlane = axisPlanes[brief[id].planeId];
            if (bDirect && axisPlane.axis >= 0)
                return fewAxisScore(few, axisPlane);
            const Face& f = faces[id];
            return bDirect ? fewScore(ids, f) : planeScore(n, f.plane, f.axis, n.emptyCount);
        };
        ++carryStamp;
        if (carried.size() < planeScores.size())
            carried.resize(planeScores.size(), 0);
        for (const Id id : child.order) {
            const Id planeId = brief[id].planeId;
            if (planeScores[planeId].stamp != currentStamp || carried[planeId] == carryStamp)
                continue;
            carried[planeId] = carryStamp;
            child.known.emplace_back(planeId, planeScores[planeId].score - scoreOf(lost, fewLost, child.lost, id) +
                                                  scoreOf(gained, fewGained, child.gained, id));
        }
    }

    /// What the score of an axis plane against extents reads, packed.
    struct AxisPlane {
        double sign; ///< the normal's +-1 on its axis
        double dist;
        int axis; ///< -1 for a plane that is not an axis plane
    };

    /// A few faces to score planes against one by one: per axis the extents of those with points
    /// and the box around them, and how many have an empty winding (ON every plane).
    struct FewFaces {
        std::array<std::vector<std::array<double, 2>>, 3> spans;
        std::array<double, 3> lo{};
        std::array<double, 3> hi{};
        std::ptrdiff_t emptyCount = 0;
    };

    FewFaces fewFaces(const std::vector<Id>& ids) const
    {
        FewFaces few;
        few.lo.fill(std::numeric_limits<double>::max());
        few.hi.fill(std::numeric_limits<double>::lowest());
        for (const Id id : ids) {
            if (brief[id].points == Points::Empty) {
                ++few.emptyCount;
                continue;
            }
            const Face& f = faces[id];
            for (std::size_t k = 0; k < 3; ++k) {
                few.spans[k].push_back({f.lo[k], f.hi[k]});
                few.lo[k] = std::min(few.lo[k], f.lo[k]);
                few.hi[k] = std::max(few.hi[k], f.hi[k]);
            }
        }
        return few;
    }

    // The score of f's plane against the faces (planeScore's), face by face.
    int fewScore(const std::vector<Id>& ids, const Face& f) const
    {
        int score = 0;
        for (const Id id : ids)
            score += sideScore(sideOf(id, f.plane, f.axis));
        return score;
    }

    // fewScore of an axis plane from the few faces' extents. Faces whose box lies wholly on one
    // side score nothing: the distance is monotone in the coordinate.
    int fewAxisScore(const FewFaces& few, const AxisPlane& pl) const
    {
        int score = static_cast<int>(few.emptyCount) * SPLITTER_ON_SCORE;
        const auto k = static_cast<std::size_t>(pl.axis);
        const double sign = pl.sign;
        const double dist = pl.dist;
        const auto crossing = [&](double lo, double hi, bool& front, bool& back) {
            const double dLo = sign * lo - dist;
            const double dHi = sign * hi - dist;
            front = std::max(dLo, dHi) > SPLITTER_SIDE_EPSILON;
            back = std::min(dLo, dHi) < -SPLITTER_SIDE_EPSILON;
        };
        if (few.spans[k].empty())
            return score;
        const double boxLo = sign * few.lo[k] - dist;
        const double boxHi = sign * few.hi[k] - dist;
        if (std::min(boxLo, boxHi) > SPLITTER_SIDE_EPSILON || std::max(boxLo, boxHi) < -SPLITTER_SIDE_EPSILON)
            return score;
        bool front = false;
        bool back = false;
        for (const auto& [lo, hi] : few.spans[k]) {
            crossing(lo, hi, front, back);
            score += front && back ? -SPLITTER_CROSS_PENALTY : !front && !back ? SPLITTER_ON_SCORE : 0;
        }
        return score;
    }

    // carryScores for a child that takes the parent's planeScores over: only the planes the few
    // faces it lost or gained reach change. Axis planes are found by coordinate in the plane
    // index; the others are gone through one by one. False, changing nothing, where it cannot.
    bool carryInPlace(const NodeFaces& parent, NodeFaces& child)
    {
        if (child.order.empty() || parent.order.size() >= 2 * child.order.size())
            return false;
        if (child.bLostTooMany || (child.lost.size() + child.gained.size()) * CARRY_RATIO >= child.order.size())
            return false;
        if (child.lost.size() + child.gained.size() > DIRECT_CARRY_FACES ||
            otherPlanes.size() * CARRY_RATIO >= child.order.size())
            return false;
        const FewFaces fewLost = fewFaces(child.lost);
        const FewFaces fewGained = fewFaces(child.gained);
        if (fewLost.emptyCount != 0 || fewGained.emptyCount != 0)
            return false; // ON every plane: every score changes
        const auto update = [&](Id planeId) {
            const PlaneScore entry = planeScores[planeId];
            if (entry.stamp != currentStamp)
                return;
            const AxisPlane& axisPlane = axisPlanes[planeId];
            int delta = 0;
            if (axisPlane.axis >= 0) {
                delta = fewAxisScore(fewGained, axisPlane) - fewAxisScore(fewLost, axisPlane);
            } else {
                const Face& f = faces[planeFace[planeId]];
                delta = fewScore(child.gained, f) - fewScore(child.lost, f);
            }
            if (delta != 0)
                planeScores[planeId].score = entry.score + delta;
        };
        for (std::size_t k = 0; k < 3; ++k) {
            const double lo = std::min(fewLost.lo[k], fewGained.lo[k]);
            const double hi = std::max(fewLost.hi[k], fewGained.hi[k]);
            if (lo > hi)
                continue; // no faces with points
            // Planes further than this from every face's extent score nothing against them.
            const double margin = INDEX_MARGIN * (1.0 + std::abs(lo) + std::abs(hi));
            const std::vector<std::pair<double, Id>>& index = planeIndex[k];
            auto it = std::lower_bound(index.begin(), index.end(), std::pair(lo - margin, Id{0}));
            for (; it != index.end() && it->first <= hi + margin; ++it)
                update(it->second);
        }
        for (const Id planeId : otherPlanes)
            update(planeId);
        child.stamp = currentStamp;
        return true;
    }

    // The plane index: per axis, the axis planes of the faces the build starts with by coordinate
    // (sign * dist: where the plane cuts the axis). Planes met later and the others are listed
    // apart.
    void indexPlanes()
    {
        for (Id planeId = 0; planeId < axisPlanes.size(); ++planeId) {
            const AxisPlane& pl = axisPlanes[planeId];
            if (pl.axis >= 0)
                planeIndex[static_cast<std::size_t>(pl.axis)].emplace_back(pl.sign * pl.dist, planeId);
            else
                otherPlanes.push_back(planeId);
        }
        for (auto& index : planeIndex)
            std::sort(index.begin(), index.end());
        bIndexed = true;
    }

    /// The partition classifies only the faces that may leave a side when they are this many
    /// times fewer than the node's.
    static constexpr std::size_t FEW_LEAVING_RATIO = 16;
    /// carryInPlace looks for planes this far (relative) beyond the faces' extents.
    static constexpr double INDEX_MARGIN = 1e-3;

    /// A child carries its parent's scores when it lost and gained fewer faces than this many
    /// times less than it has.
    static constexpr std::size_t CARRY_RATIO = 4;
    /// Up to this many lost and gained faces are scored one by one when carrying.
    static constexpr std::size_t DIRECT_CARRY_FACES = 16;
    /// The smaller child sorts its own lists when it has this many times fewer faces than its
    /// parent; else it filters the parent's.
    static constexpr std::size_t SORT_RATIO = 8;
    /// The larger child finds the faces it lost by binary search when they are this many times
    /// fewer than a list's entries; else it filters the whole list.
    static constexpr std::size_t DROP_RATIO = 16;

    // Equal planes (operator==, so +0 and -0 alike) hash alike.
    struct PlaneHash {
        std::size_t operator()(const dPlane& pl) const
        {
            std::uint64_t h = 0;
            for (const double v : {pl.normal.x, pl.normal.y, pl.normal.z, pl.dist}) {
                const std::uint64_t bits = v == 0.0 ? 0 : std::bit_cast<std::uint64_t>(v);
                h = (h ^ bits) * 0x9E3779B97F4A7C15ull;
                h ^= h >> 29;
            }
            return static_cast<std::size_t>(h);
        }
    };

    dBSPSimple& tree;
    /// A plane's score at the node of `stamp`.
    struct PlaneScore {
        std::uint64_t stamp = 0;
        int score = 0;
    };

    std::vector<Face> faces;
    // What the per-node passes read of each face, packed apart from the rest so that they read
    // dense memory: the choice reads `brief` of every face of a node, the children's lists `goes`.
    enum class Points : std::uint8_t { NoWinding, Empty, Some };
    struct Brief {
        Id planeId = 0;
        int self = 0;
        Points points = Points::NoWinding;
    };
    std::vector<Brief> brief;                                ///< by face id
    std::vector<Goes> goes;                                  ///< by face id: where the last partition sent it
    std::array<std::vector<std::array<double, 2>>, 3> spans; ///< by axis and face id: (lo, hi)
    std::deque<dWinding> pieces; ///< the windings of split pieces; a deque keeps their addresses
    std::unordered_map<dPlane, Id, PlaneHash> planeIds;
    std::vector<PlaneScore> planeScores;                          ///< by plane id
    std::vector<AxisPlane> axisPlanes;                            ///< by plane id
    std::vector<Id> planeFace;                                    ///< by plane id: the first face of that plane
    std::array<std::vector<std::pair<double, Id>>, 3> planeIndex; ///< see indexPlanes
    std::vector<Id> otherPlanes;                                  ///< planes not in planeIndex
    bool bIndexed = false;
    std::vector<std::uint32_t> leaving; ///< by face id: markLeaving's stamp
    std::uint32_t leavingStamp = 0;
    std::uint64_t currentStamp = 0; ///< the stamp of the scores of the node being split
    std::uint64_t nodeStamp = 0;
    std::vector<std::uint64_t> carried; ///< by plane id: the carry that last gave its score
    std::uint64_t carryStamp = 0;
    std::vector<std::size_t> dropAt; ///< dropLost's positions, kept to spare allocations
};

dBSPSimpleNode* dBSPSimple::buildBSP_r(const BrushSideList& sides)
{
    return Builder(*this).build(sides);
}

BrushSideList dBSPSimple::getAllGeometry() const
{
    BrushSideList all;
    for (const std::unique_ptr<dBSPSimpleNode>& n : nodes) {
        if (n->solidBrushes.empty()) {
            all.insert(all.end(), n->geometry.begin(), n->geometry.end());
        }
    }
    return all;
}

void dBSPSimple::filterRooms(const std::vector<BspRoom*>& hRooms)
{
    for (BspRoom* room : hRooms) {
        if (room == nullptr) {
            continue;
        }
        for (const BrushPtr& b : room->brushes) {
            for (const BrushSidePtr& s : b->sides) {
                s->roomRef = room;
                addSurface(s, AddSurfaceMode::FilterRoom);
            }
        }
    }
}

void dBSPSimple::paintMaterialsFrom(const BrushList& list)
{
    for (const BrushPtr& b : list) {
        for (const BrushSidePtr& s : b->sides) {
            addSurface(s, AddSurfaceMode::OnlyCopyMaterial);
        }
    }
}

dBSPSimpleNode* dBSPSimple::pointInLeaf(const dVec3& p) const
{
    dBSPSimpleNode* n = nodes.empty() ? nullptr : nodes.front().get();
    while (n != nullptr && n->front != nullptr) {
        n = n->plane.distanceTo(p) >= 0.0 ? n->front : n->back;
    }
    return n;
}

bool dBSPSimple::isInSolid(const dVec3& p) const
{
    const dBSPSimpleNode* leaf = pointInLeaf(p);
    return leaf != nullptr && !leaf->solidBrushes.empty();
}

void dBSPSimple::addSurfaces(const BrushSideList& sides, AddSurfaceMode mode)
{
    std::int32_t fragments = 0;
    for (const BrushSidePtr& s : sides) {
        fragments += addSurface(s, mode);
    }
    engine::Log::info(std::to_string(sides.size()) + " added as " + std::to_string(fragments) + " fragments!");
}

std::int32_t dBSPSimple::addSurface(const BrushSidePtr& s, AddSurfaceMode mode)
{
    if (!s->winding) {
        return 0;
    }
    const int removed = s->winding->removeDoubles(DOUBLE_POINT_DIST_SQ);
    if (removed > 0) {
        engine::Log::info("dBSPSimple::addSurface: removed " + std::to_string(removed) +
                          " doubles points in winding, " + std::to_string(s->winding->p.size()) + " points left.");
    }
    if (s->winding->p.size() < MIN_FACE_POINTS) {
        return 0;
    }
    return addSurface_r(root, s, mode);
}

std::int32_t dBSPSimple::addSurface_r(dBSPSimpleNode* n, const BrushSidePtr& s, AddSurfaceMode mode)
{
    if (!s->winding) {
        return 0;
    }
    return addFragment_r(n, s, mode, false, windingExtents(*s->winding));
}

std::int32_t dBSPSimple::addFragment_r(dBSPSimpleNode* n, const BrushSidePtr& s, AddSurfaceMode mode, bool bOwnPiece,
                                       const PointExtents& extents)
{
    if (n == nullptr || !s->winding) {
        return 0;
    }
    if (s->plane.normal.lenSq() < ZERO_PLANE_NORMAL_LEN_SQ) {
        engine::Log::warning("dBSPSimple::addSurface: skipping surface with zero plane");
        return 0;
    }
    const bool bSplitAll = mode == AddSurfaceMode::FilterRoom || bAlwaysSplitWinding;
    const dWinding& w = *s->winding;
    // A piece made here that the plane leaves whole would only be copied into an equal new face
    // (same winding, plane from it, same material, room and window flag): it is passed on.
    const auto passOn = [&]() {
        const int side = windingSide(w, extents, n->plane, n->planeAxis, SPLIT_EPSILON);
        if (side == dWinding::SIDE_CROSS) {
            return false;
        }
        n = side == dWinding::SIDE_FRONT ? n->front : n->back;
        return true;
    };
    // Down the nodes that leave the face whole, it stays as it is.
    while (!n->isLeaf()) {
        if (bSplitAll) {
            if (!bOwnPiece || !passOn()) {
                return splitIntoChildren(n, s, mode);
            }
            continue;
        }
        switch (windingSide(w, extents, n->plane, n->planeAxis, FILTER_SIDE_EPSILON)) {
        case dWinding::SIDE_FRONT:
            n = n->front;
            break;
        case dWinding::SIDE_BACK:
            n = n->back;
            break;
        case dWinding::SIDE_ON:
            // A face on a node plane goes down both sides; these fragments are not counted.
            addFragment_r(n->front, s, mode, bOwnPiece, extents);
            addFragment_r(n->back, s, mode, bOwnPiece, extents);
            return 0;
        default:
            if (!bOwnPiece || !passOn()) {
                return splitIntoChildren(n, s, mode);
            }
            break;
        }
    }
    switch (mode) {
    case AddSurfaceMode::AddToGeometry:
        s->ownerNode = n;
        n->geometry.push_back(s);
        break;
    case AddSurfaceMode::OnlyCopyMaterial:
        n->setGeometryMaterialIfOnPlane(s->material, s->plane);
        break;
    case AddSurfaceMode::FilterRoom:
        if (s->roomRef != nullptr) {
            addNodeGeometryToRoom(*n, *s->roomRef);
        }
        break;
    }
    return 1;
}

std::int32_t dBSPSimple::splitIntoChildren(dBSPSimpleNode* n, const BrushSidePtr& s, AddSurfaceMode mode)
{
    dWinding::SplitResult split = s->winding->splitWinding(n->plane, SPLIT_EPSILON);
    std::int32_t fragments = 0;
    if (split.front) {
        auto piece = std::make_shared<BrushSide>(std::move(*split.front), s->material, s->roomRef, s->bWindowPart);
        fragments += addFragment_r(n->front, piece, mode, true, windingExtents(*piece->winding));
    }
    if (split.back) {
        auto piece = std::make_shared<BrushSide>(std::move(*split.back), s->material, s->roomRef, s->bWindowPart);
        fragments += addFragment_r(n->back, piece, mode, true, windingExtents(*piece->winding));
    }
    return fragments;
}

void dBSPSimple::markSolidLeaves(const BrushList& brushes)
{
    for (const BrushPtr& b : brushes) {
        markSolidLeaves_r(root, b);
    }
}

namespace {

enum class PlaneReach { Front, Back, Both };

// Where the brush's winding points lie: wholly further than the clipping tolerance in front of or
// behind pl, or neither.
PlaneReach reachOf(const Brush& b, const dBSPSimple::PointExtents& extents, const dPlane& pl, int axis)
{
    const auto [lo, hi] = axis >= 0 ? axisRange(extents, pl, axis) : b.distanceRange(pl);
    if (lo > dBSPSimple::CLIP_EPSILON) {
        return PlaneReach::Front;
    }
    return hi < -dBSPSimple::CLIP_EPSILON ? PlaneReach::Back : PlaneReach::Both;
}

// Which pieces of a valid brush split by pl may be valid. Across an axis plane a piece is no
// thicker on that axis than its side's part of the brush's distance range (all of it when the cut
// side matches one the brush has); one thinner than the clipping tolerance is never a valid brush.
// Half the tolerance leaves room for the rounding of the piece's rebuilt windings.
std::pair<bool, bool> piecesWorthBuilding(const Brush& b, const dBSPSimple::PointExtents& extents, const dPlane& pl,
                                          int axis)
{
    if (axis < 0) {
        return {true, true};
    }
    constexpr double thin = dBSPSimple::CLIP_EPSILON / 2;
    const auto [lo, hi] = axisRange(extents, pl, axis);
    const double front = b.hasSideMatching(pl) ? hi - lo : hi - std::max(lo, 0.0);
    const double back = b.hasSideMatching(pl.getInversed()) ? hi - lo : std::min(hi, 0.0) - lo;
    return {front >= thin, back >= thin};
}

} // namespace

void dBSPSimple::markSolidLeaves_r(dBSPSimpleNode* n, const BrushPtr& b)
{
    markSolidPiece_r(n, b, b->isValidBrush(), brushExtents(*b), false);
}

void dBSPSimple::markSolidPiece_r(dBSPSimpleNode* n, const BrushPtr& b, bool bValid, const PointExtents& extents,
                                  bool bRebuildsSame)
{
    if (n == nullptr) {
        return;
    }
    while (!n->isLeaf()) {
        // A valid brush the plane does not reach goes down whole: its split would rebuild the same
        // shape on that side and leave nothing valid on the other.
        const PlaneReach reach = bValid ? reachOf(*b, extents, n->plane, n->planeAxis) : PlaneReach::Both;
        if (reach == PlaneReach::Both) {
            break;
        }
        n = reach == PlaneReach::Front ? n->front : n->back;
        bValid = true;
    }
    if (n->isLeaf()) {
        n->solidBrushes.push_back(b);
        return;
    }
    // Split pieces are valid brushes (splitBrush drops the others).
    const auto [bFront, bBack] =
        bValid ? piecesWorthBuilding(*b, extents, n->plane, n->planeAxis) : std::pair(true, true);
    const dPlane frontCut = n->plane;
    const dPlane backCut = n->plane.getInversed();
    if (bRebuildsSame && bFront != bBack && b->hasSideMatching(bFront ? frontCut : backCut)) {
        // The one piece would be this brush rebuilt from the very same planes: it goes on as it is.
        markSolidPiece_r(bFront ? n->front : n->back, b, true, extents, true);
        return;
    }
    BrushSplit split = b->splitBrush(n->plane, nullptr, bFront, bBack);
    // A piece that kept every side it was built with (the cut side added unless it matched one)
    // has the windings its planes give.
    const auto rebuildsSame = [&b](const Brush& piece, const dPlane& cut) {
        return piece.sides.size() == b->sides.size() + (b->hasSideMatching(cut) ? 0 : 1);
    };
    if (split.front) {
        markSolidPiece_r(n->front, split.front, true, brushExtents(*split.front), rebuildsSame(*split.front, frontCut));
    }
    if (split.back) {
        markSolidPiece_r(n->back, split.back, true, brushExtents(*split.back), rebuildsSame(*split.back, backCut));
    }
}

void dBSPSimple::addNodeGeometryToRoom(const dBSPSimpleNode& n, BspRoom& roomRef)
{
    for (const BrushSidePtr& s : n.geometry) {
        if (!s->bWindowPart) {
            roomRef.geometry.push_back(s);
        }
    }
}
