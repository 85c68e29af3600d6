#include "geometry/kernel/dBSPSimple.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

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
    if (static_cast<std::size_t>(tree->nodesCount + tree->leafCount) != tree->nodes.size()) {
        engine::Log::error("buildBSP: somehow there is nodes/leafs/all count mismatch");
    }
    engine::Log::info("buildBSP: " + std::to_string(tree->nodesCount) + " nodes, " + std::to_string(tree->leafCount) +
                      " leafs");
    return tree;
}

namespace {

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

dBSPSimpleNode* dBSPSimple::buildBSP_r(const BrushSideList& sides)
{
    if (nodes.size() % PROGRESS_INTERVAL == PROGRESS_INTERVAL - 1) {
        engine::Log::info("Node " + std::to_string(nodes.size()));
    }
    dBSPSimpleNode* node = nodes.emplace_back(std::make_unique<dBSPSimpleNode>()).get();
    if (sides.empty()) {
        ++leafCount;
        return node;
    }
    ++nodesCount;
    node->plane = sides[chooseSplitter(sides)]->plane;
    BrushSideList frontList;
    BrushSideList backList;
    for (const BrushSidePtr& s : sides) {
        if (!s->winding) {
            continue;
        }
        // Faces on the chosen plane leave both subtrees, so every level removes a plane.
        switch (s->winding->onPlaneSide(node->plane, SPLITTER_SIDE_EPSILON)) {
        case dWinding::SIDE_FRONT:
            frontList.push_back(s);
            break;
        case dWinding::SIDE_BACK:
            backList.push_back(s);
            break;
        case dWinding::SIDE_CROSS: {
            dWinding::SplitResult split = s->winding->splitWinding(node->plane, SPLIT_EPSILON);
            if (split.front) {
                frontList.push_back(std::make_shared<BrushSide>(std::move(*split.front)));
            }
            if (split.back) {
                backList.push_back(std::make_shared<BrushSide>(std::move(*split.back)));
            }
            break;
        }
        default:
            break;
        }
    }
    node->front = buildBSP_r(frontList);
    node->back = buildBSP_r(backList);
    return node;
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
    return addFragment_r(n, s, mode, false);
}

std::int32_t dBSPSimple::addFragment_r(dBSPSimpleNode* n, const BrushSidePtr& s, AddSurfaceMode mode, bool bOwnPiece)
{
    if (n == nullptr || !s->winding) {
        return 0;
    }
    if (s->plane.normal.lenSq() < ZERO_PLANE_NORMAL_LEN_SQ) {
        engine::Log::warning("dBSPSimple::addSurface: skipping surface with zero plane");
        return 0;
    }
    if (n->isLeaf()) {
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
    if (mode == AddSurfaceMode::FilterRoom || bAlwaysSplitWinding) {
        return splitIntoChildren(n, s, mode, bOwnPiece);
    }
    switch (s->winding->onPlaneSide(n->plane, FILTER_SIDE_EPSILON)) {
    case dWinding::SIDE_FRONT:
        return addFragment_r(n->front, s, mode, bOwnPiece);
    case dWinding::SIDE_BACK:
        return addFragment_r(n->back, s, mode, bOwnPiece);
    case dWinding::SIDE_ON:
        // A face on a node plane goes down both sides; these fragments are not counted.
        addFragment_r(n->front, s, mode, bOwnPiece);
        addFragment_r(n->back, s, mode, bOwnPiece);
        return 0;
    default:
        return splitIntoChildren(n, s, mode, bOwnPiece);
    }
}

std::int32_t dBSPSimple::splitIntoChildren(dBSPSimpleNode* n, const BrushSidePtr& s, AddSurfaceMode mode,
                                           bool bOwnPiece)
{
    if (bOwnPiece) {
        // A piece made here that the plane leaves whole would only be copied into an equal new
        // face (same winding, plane from it, same material, room and window flag): pass it on.
        const int side = s->winding->onPlaneSide(n->plane, SPLIT_EPSILON);
        if (side != dWinding::SIDE_CROSS) {
            return addFragment_r(side == dWinding::SIDE_FRONT ? n->front : n->back, s, mode, true);
        }
    }
    dWinding::SplitResult split = s->winding->splitWinding(n->plane, SPLIT_EPSILON);
    std::int32_t fragments = 0;
    if (split.front) {
        auto piece = std::make_shared<BrushSide>(std::move(*split.front), s->material, s->roomRef, s->bWindowPart);
        fragments += addFragment_r(n->front, piece, mode, true);
    }
    if (split.back) {
        auto piece = std::make_shared<BrushSide>(std::move(*split.back), s->material, s->roomRef, s->bWindowPart);
        fragments += addFragment_r(n->back, piece, mode, true);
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
PlaneReach reachOf(const Brush& b, const dPlane& pl)
{
    const auto [lo, hi] = b.distanceRange(pl);
    if (lo > dBSPSimple::CLIP_EPSILON) {
        return PlaneReach::Front;
    }
    return hi < -dBSPSimple::CLIP_EPSILON ? PlaneReach::Back : PlaneReach::Both;
}

} // namespace

void dBSPSimple::markSolidLeaves_r(dBSPSimpleNode* n, const BrushPtr& b)
{
    markSolidPiece_r(n, b, b->isValidBrush());
}

void dBSPSimple::markSolidPiece_r(dBSPSimpleNode* n, const BrushPtr& b, bool bValid)
{
    if (n == nullptr) {
        return;
    }
    if (n->isLeaf()) {
        n->solidBrushes.push_back(b);
        return;
    }
    // A valid brush the plane does not reach goes down whole: its split would rebuild the same
    // shape on that side and leave nothing valid on the other.
    const PlaneReach reach = bValid ? reachOf(*b, n->plane) : PlaneReach::Both;
    if (reach != PlaneReach::Both) {
        markSolidPiece_r(reach == PlaneReach::Front ? n->front : n->back, b, true);
        return;
    }
    // Split pieces are valid brushes (splitBrush drops the others).
    BrushSplit split = b->splitBrush(n->plane, nullptr);
    if (split.front) {
        markSolidPiece_r(n->front, split.front, true);
    }
    if (split.back) {
        markSolidPiece_r(n->back, split.back, true);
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
