#include "geometry/kernel/dBSPSimple.h"

#include "engine/core/Log.h"
#include "geometry/kernel/BrushTesting.h"
#include "geometry/kernel/Test_CSGRoomSimple.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

using namespace brushtesting;

namespace {

MaterialRef fakeMaterial(int tag)
{
    // A tag, never dereferenced. NOLINTNEXTLINE(performance-no-int-to-ptr)
    return MaterialRef(reinterpret_cast<engine::Material*>(tag), [](engine::Material*) {});
}

BrushPtr box(const dVec3& a, const dVec3& b)
{
    return Brush::brushFromBounds(a, b);
}

// The plain build, kept as the reference of the tree builder: every node scores every candidate
// over its whole face list (by brute force, or by chooseSplitter for larger sets) and classifies
// every face against the chosen plane.
struct ReferenceNode {
    dPlane plane;
    int front = -1; ///< index into the reference's nodes; -1 for a leaf
    int back = -1;
};

int referenceBuild(const BrushSideList& sides, bool bBruteForce, std::vector<ReferenceNode>& out)
{
    const int index = static_cast<int>(out.size());
    out.emplace_back();
    if (sides.empty()) {
        return index;
    }
    const std::size_t chosen =
        bBruteForce ? dBSPSimple::chooseSplitterBruteForce(sides) : dBSPSimple::chooseSplitter(sides);
    const dPlane plane = sides[chosen]->plane;
    BrushSideList front;
    BrushSideList back;
    for (const BrushSidePtr& s : sides) {
        if (!s->winding) {
            continue;
        }
        switch (s->winding->onPlaneSide(plane, dBSPSimple::SPLITTER_SIDE_EPSILON)) {
        case dWinding::SIDE_FRONT:
            front.push_back(s);
            break;
        case dWinding::SIDE_BACK:
            back.push_back(s);
            break;
        case dWinding::SIDE_CROSS: {
            dWinding::SplitResult split = s->winding->splitWinding(plane, dBSPSimple::SPLIT_EPSILON);
            if (split.front) {
                front.push_back(std::make_shared<BrushSide>(std::move(*split.front)));
            }
            if (split.back) {
                back.push_back(std::make_shared<BrushSide>(std::move(*split.back)));
            }
            break;
        }
        default:
            break;
        }
    }
    const int f = referenceBuild(front, bBruteForce, out);
    const int b = referenceBuild(back, bBruteForce, out);
    out[static_cast<std::size_t>(index)].plane = plane;
    out[static_cast<std::size_t>(index)].front = f;
    out[static_cast<std::size_t>(index)].back = b;
    return index;
}

// The tree of buildBSP against the reference, node by node in creation order; an empty text when
// they are the same.
std::string compareWithReference(const BrushList& brushes, bool bBruteForce)
{
    engine::LogCapture quiet;
    std::vector<ReferenceNode> expected;
    referenceBuild(Brush::getAllSides(brushes), bBruteForce, expected);
    const auto tree = dBSPSimple::buildBSP(brushes, true);
    if (tree->nodes.size() != expected.size()) {
        return "node count " + std::to_string(tree->nodes.size()) + " instead of " + std::to_string(expected.size());
    }
    std::unordered_map<const dBSPSimpleNode*, int> indexOf;
    for (std::size_t i = 0; i < tree->nodes.size(); ++i) {
        indexOf[tree->nodes[i].get()] = static_cast<int>(i);
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const dBSPSimpleNode& got = *tree->nodes[i];
        const ReferenceNode& want = expected[i];
        const int front = got.front != nullptr ? indexOf.at(got.front) : -1;
        const int back = got.back != nullptr ? indexOf.at(got.back) : -1;
        if (front != want.front || back != want.back || (want.front >= 0 && !(got.plane == want.plane))) {
            return "node " + std::to_string(i) + " differs";
        }
    }
    return {};
}

// The plain solid marking and face filtering, kept as the reference of the tree's: every brush
// and face is classified point by point against every node plane on its way down, and every
// brush the plane reaches is split into both pieces.
struct ReferenceLeaves {
    std::unordered_map<const dBSPSimpleNode*, std::vector<std::vector<dVec3>>> solid;
    std::unordered_map<const dBSPSimpleNode*, std::vector<std::vector<dVec3>>> faces;
};

void referenceMark(const dBSPSimpleNode* n, const BrushPtr& b, bool bValid, ReferenceLeaves& out)
{
    if (n->isLeaf()) {
        for (const BrushSidePtr& s : b->sides) {
            out.solid[n].push_back(s->winding ? s->winding->p : std::vector<dVec3>{});
        }
        return;
    }
    const auto [lo, hi] = b->distanceRange(n->plane);
    if (bValid && (lo > dBSPSimple::CLIP_EPSILON || hi < -dBSPSimple::CLIP_EPSILON)) {
        referenceMark(lo > dBSPSimple::CLIP_EPSILON ? n->front : n->back, b, true, out);
        return;
    }
    const BrushSplit split = b->splitBrush(n->plane, nullptr);
    if (split.front) {
        referenceMark(n->front, split.front, true, out);
    }
    if (split.back) {
        referenceMark(n->back, split.back, true, out);
    }
}

void referenceFilter(const dBSPSimpleNode* n, const dWinding& w, bool bOwnPiece, bool bAlwaysSplit,
                     ReferenceLeaves& out)
{
    if (n->isLeaf()) {
        out.faces[n].push_back(w.p);
        return;
    }
    int side = w.onPlaneSide(n->plane, bAlwaysSplit ? dBSPSimple::SPLIT_EPSILON : dBSPSimple::FILTER_SIDE_EPSILON);
    if (!bAlwaysSplit && side == dWinding::SIDE_ON) {
        referenceFilter(n->front, w, bOwnPiece, bAlwaysSplit, out);
        referenceFilter(n->back, w, bOwnPiece, bAlwaysSplit, out);
        return;
    }
    if (bOwnPiece && side != dWinding::SIDE_CROSS) {
        referenceFilter(side == dWinding::SIDE_FRONT ? n->front : n->back, w, true, bAlwaysSplit, out);
        return;
    }
    if (!bAlwaysSplit && side != dWinding::SIDE_CROSS) {
        referenceFilter(side == dWinding::SIDE_FRONT ? n->front : n->back, w, false, bAlwaysSplit, out);
        return;
    }
    const dWinding::SplitResult split = w.splitWinding(n->plane, dBSPSimple::SPLIT_EPSILON);
    if (split.front) {
        referenceFilter(n->front, *split.front, true, bAlwaysSplit, out);
    }
    if (split.back) {
        referenceFilter(n->back, *split.back, true, bAlwaysSplit, out);
    }
}

// The solid pieces and faces of every leaf of buildBSP against the reference, point for point; an
// empty text when they are the same.
std::string compareLeavesWithReference(const BrushList& brushes, bool bAlwaysSplit)
{
    engine::LogCapture quiet;
    const auto tree = dBSPSimple::buildBSP(brushes, bAlwaysSplit);
    ReferenceLeaves want;
    for (const BrushPtr& b : brushes) {
        referenceMark(tree->root, b, b->isValidBrush(), want);
    }
    for (const BrushSidePtr& s : Brush::getAllSides(brushes)) {
        if (s->winding && s->winding->p.size() >= dBSPSimple::MIN_FACE_POINTS) {
            referenceFilter(tree->root, *s->winding, false, bAlwaysSplit, want);
        }
    }
    for (std::size_t i = 0; i < tree->nodes.size(); ++i) {
        const dBSPSimpleNode* n = tree->nodes[i].get();
        std::vector<std::vector<dVec3>> solid;
        for (const BrushPtr& b : n->solidBrushes) {
            for (const BrushSidePtr& s : b->sides) {
                solid.push_back(s->winding ? s->winding->p : std::vector<dVec3>{});
            }
        }
        std::vector<std::vector<dVec3>> faces;
        for (const BrushSidePtr& s : n->geometry) {
            faces.push_back(s->winding->p);
        }
        if (solid != want.solid[n] || faces != want.faces[n]) {
            return "leaf " + std::to_string(i) + " differs";
        }
    }
    return {};
}

// A row of touching wall slabs, each with a window box cut through its middle.
BrushList slabRow(int count)
{
    BrushList walls;
    BrushList windows;
    for (int i = 0; i < count; ++i) {
        walls.push_back(box({i * 1.0, 0, 0}, {i + 1.0, 3, 0.2}));
        windows.push_back(box({i + 0.25, 1, -0.1}, {i + 0.75, 2, 0.3}));
    }
    return Test_CSGRoomSimple::cutBrushListFromBrushList(walls, windows);
}

} // namespace

TEST(dBSPSimple, EmptyListIsOneLeaf)
{
    engine::LogCapture capture;
    const auto tree = dBSPSimple::buildBSP({}, false);
    ASSERT_NE(tree->root, nullptr);
    EXPECT_TRUE(tree->root->isLeaf());
    EXPECT_TRUE(tree->getAllGeometry().empty());
    EXPECT_TRUE(capture.contains(engine::LogLevel::Info, "buildBSP: 0 nodes, 1 leafs"));
    EXPECT_FALSE(tree->isInSolid(dVec3::zero));
}

TEST(dBSPSimple, VisibleHullOfBrushUnions)
{
    struct Case {
        const char* name;
        BrushList brushes;
        std::size_t minFaces;
        double area;
        double volume;
    };
    const std::vector<Case> cases = {
        {"one box", {box({0, 0, 0}, {1, 1, 1})}, 6, 6.0, 1.0},
        {"two boxes sharing a face", {box({0, 0, 0}, {1, 1, 1}), box({1, 0, 0}, {2, 1, 1})}, 10, 10.0, 2.0},
        {"box inside a box", {box({-5, -5, -5}, {5, 5, 5}), box({-1, -1, -1}, {1, 1, 1})}, 6, 600.0, 1000.0},
        {"overlapping boxes", {box({0, 0, 0}, {2, 2, 2}), box({1, 1, 1}, {3, 3, 3})}, 12, 6 * 4.0 * 2 - 6 * 1.0, 15.0},
        {"slab and post", {box({-5, -5, -5}, {5, -4, 5}), box({-1, -4.5, -1}, {1, 0, 1})}, 11, 240.0 + 32.0, 116.0},
    };
    for (const bool alwaysSplit : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (alwaysSplit ? ", always split" : ""));
            const auto tree = dBSPSimple::buildBSP(c.brushes, alwaysSplit);
            const BrushSideList faces = tree->getAllGeometry();
            EXPECT_GE(faces.size(), c.minFaces);
            EXPECT_NEAR(totalArea(faces), c.area, 1e-6);
            EXPECT_NEAR(enclosedVolume(faces), c.volume, 1e-6);
            EXPECT_TRUE(everyEdgeCovered(faces));
            for (const BrushSidePtr& f : faces) {
                ASSERT_NE(f->ownerNode, nullptr);
                EXPECT_TRUE(f->ownerNode->solidBrushes.empty());
            }
            EXPECT_EQ(static_cast<std::size_t>(tree->getNodesCount() + tree->getLeafCount()), tree->nodes.size());
        }
    }
}

TEST(dBSPSimple, UnsplitFacesAreTheBrushesOwnObjects)
{
    const BrushPtr b = box({0, 0, 0}, {1, 1, 1});
    const auto tree = dBSPSimple::buildBSP({b}, false);
    const BrushSideList faces = tree->getAllGeometry();
    ASSERT_EQ(faces.size(), 6u);
    for (const BrushSidePtr& s : b->sides) {
        EXPECT_NE(std::find(faces.begin(), faces.end(), s), faces.end());
    }
}

TEST(dBSPSimple, PointQueries)
{
    const auto tree = dBSPSimple::buildBSP({box({0, 0, 0}, {1, 1, 1}), box({3, 0, 0}, {4, 1, 1})}, false);
    EXPECT_TRUE(tree->isInSolid(dVec3(0.5, 0.5, 0.5)));
    EXPECT_TRUE(tree->isInSolid(dVec3(3.5, 0.5, 0.5)));
    EXPECT_FALSE(tree->isInSolid(dVec3(2, 0.5, 0.5)));
    EXPECT_FALSE(tree->isInSolid(dVec3(-1, 0.5, 0.5)));
    // A point exactly on the root plane goes to the front child.
    const dPlane& rootPlane = tree->root->plane;
    const dVec3 inside(0.5, 0.5, 0.5);
    const dVec3 onPlane = inside - rootPlane.normal * rootPlane.distanceTo(inside);
    ASSERT_EQ(rootPlane.distanceTo(onPlane), 0.0);
    dBSPSimpleNode* n = tree->root->front;
    while (!n->isLeaf()) {
        n = n->plane.distanceTo(onPlane) >= 0 ? n->front : n->back;
    }
    EXPECT_EQ(tree->pointInLeaf(onPlane), n);
}

TEST(dBSPSimple, ZeroPlaneFacesAreSkipped)
{
    const auto tree = dBSPSimple::buildBSP({box({0, 0, 0}, {1, 1, 1})}, false);
    auto face = std::make_shared<BrushSide>(dWinding(dVec3(0, 0, 0), dVec3(1, 0, 0), dVec3(1, 0, 1), dVec3(0, 0, 1)));
    face->plane = dPlane::zero;
    engine::LogCapture capture;
    EXPECT_EQ(tree->addSurface(face, AddSurfaceMode::AddToGeometry), 0);
    EXPECT_TRUE(capture.contains("dBSPSimple::addSurface: skipping surface with zero plane"));
    EXPECT_EQ(face->ownerNode, nullptr);

    auto doubled = std::make_shared<BrushSide>(dWinding(std::vector<dVec3>{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}));
    doubled->plane = dPlane({0, 1, 0}, 0);
    EXPECT_EQ(tree->addSurface(doubled, AddSurfaceMode::AddToGeometry), 0);
    EXPECT_TRUE(capture.contains("removed 1 doubles points in winding, 2 points left."));
}

TEST(dBSPSimple, PaintingGivesVisibleFacesOnAPlaneTheSideMaterial)
{
    const MaterialRef paint = fakeMaterial(7);
    const BrushPtr b = box({0, 0, 0}, {2, 1, 1});
    const auto tree = dBSPSimple::buildBSP({b}, true);
    const BrushPtr painter = box({-1, -1, -1}, {0, 2, 2}); // its -X inward side lies on x = 0
    painter->setAllSidesMaterial(paint);
    tree->paintMaterialsFrom({painter});
    for (const BrushSidePtr& f : tree->getAllGeometry()) {
        const bool onX0 = f->winding->onPlaneSide(dPlane({1, 0, 0}, 0), 1e-5) == dWinding::SIDE_ON;
        EXPECT_EQ(f->material, onX0 ? paint : nullptr);
    }
}

TEST(dBSPSimple, RoomsGetTheFacesTheirBoundaryReaches)
{
    // A room volume inside a hollow shell: its faces reach the leaves whose faces bound the room.
    const BrushList shell = {box({-2, -2, -2}, {2, -1, 2}), box({-2, 1, -2}, {2, 2, 2}),
                             box({-2, -1, -2}, {-1, 1, 2}), box({1, -1, -2}, {2, 1, 2}),
                             box({-1, -1, -2}, {1, 1, -1}), box({-1, -1, 1}, {1, 1, 2})};
    const auto tree = dBSPSimple::buildBSP(shell, true);
    BspRoom room;
    room.brushes = {box({-1, -1, -1}, {1, 1, 1})};
    tree->filterRooms({&room});
    EXPECT_FALSE(room.geometry.empty());
    EXPECT_EQ(room.brushes[0]->sides[0]->roomRef, &room);
    const std::size_t once = room.geometry.size();
    tree->filterRooms({&room});
    EXPECT_EQ(room.geometry.size(), 2 * once) << "no duplicate check";
}

TEST(dBSPSimple, FastSplitterChoiceMatchesClassifyingEveryFace)
{
    // Axis planes (counted from sorted extents) and turned ones (classified), with coplanar faces
    // and faces within the tolerance of a plane.
    engine::LogCapture quiet;
    BrushList brushes = {box({0, 0, 0}, {1, 1, 1}), box({1, 0, 0}, {2, 1, 1}), box({0.5, 0.5, -1}, {3, 0.500001, 2}),
                         box({-1, -1, -1}, {4, 0, 4}), box({0.2, 0.2, 0.2}, {0.8, 3, 0.8})};
    BrushPtr turned = box({-1, -1, -1}, {1, 1, 1});
    turned->rotateAround(dVec3(30, 45, 10), dVec3(1, 1, 1));
    brushes.push_back(turned);
    const BrushSideList all = Brush::getAllSides(brushes);
    for (std::size_t start = 0; start < all.size(); start += 5) {
        for (const std::size_t count : {std::size_t{3}, std::size_t{12}, all.size()}) {
            const BrushSideList subset(all.begin() + static_cast<std::ptrdiff_t>(start),
                                       all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), start + count)));
            EXPECT_EQ(dBSPSimple::chooseSplitter(subset), dBSPSimple::chooseSplitterBruteForce(subset))
                << start << " + " << count;
        }
    }
}

TEST(dBSPSimple, TreesMatchThePlainBuildNodeByNode)
{
    // Random boxes on a coarse grid (so that faces touch and share planes), some off it, and a
    // turned box now and then for planes that are not axis planes.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> grid(0, 16);
    std::uniform_int_distribution<int> sizes(1, 12);
    for (int set = 0; set < 40; ++set) {
        BrushList brushes;
        const int count = sizes(random);
        for (int i = 0; i < count; ++i) {
            dVec3 a(grid(random) * 0.25, grid(random) * 0.25, grid(random) * 0.25);
            dVec3 b = a + dVec3(1 + grid(random) * 0.25, 1 + grid(random) * 0.25, 1 + grid(random) * 0.25);
            if (set % 5 == 4 && i == 0) {
                a.x += 0.0037;
                b.y -= 0.00001; // within the tolerance of the grid planes
            }
            brushes.push_back(box(a, b));
        }
        if (set % 3 == 2) {
            BrushPtr turned = box({0, 0, 0}, {1, 2, 1});
            turned->rotateAround(dVec3(10.0 * set, 25, 5), dVec3(1, 1, 1));
            brushes.push_back(turned);
        }
        EXPECT_EQ(compareWithReference(brushes, true), "") << "set " << set;
    }

    // The room scenes: with and without windows.
    for (const bool bWindows : {true, false}) {
        Test_CSGRoomSimple room;
        room.bAddWindows = bWindows;
        room.resetScene();
        EXPECT_EQ(compareWithReference(room.walls, true), "") << "room, windows " << bWindows;
    }

    // Larger piles, whose deep chains of nodes lose few faces per node: their scores carry over
    // from parent to child.
    for (int pile = 0; pile < 4; ++pile) {
        BrushList brushes;
        for (int i = 0; i < 40 + 20 * pile; ++i) {
            const dVec3 a(grid(random) * 0.5, grid(random) * 0.25, grid(random) * 0.5);
            brushes.push_back(box(a, a + dVec3(1 + grid(random) * 0.25, 1, 1 + grid(random) * 0.25)));
        }
        EXPECT_EQ(compareWithReference(brushes, false), "") << "pile " << pile;
    }

    // Rows of touching slabs, whose trees are about twice as deep as the row is long.
    for (const int count : {1, 2, 3, 7, 16, 40}) {
        EXPECT_EQ(compareWithReference(slabRow(count), count <= 7), "") << count << " slabs";
    }
    // A dense pile of boxes of all sizes, some turned: deep nodes whose plane crosses a few of
    // their many faces.
    BrushList dense;
    for (int i = 0; i < 80; ++i) {
        const dVec3 a(grid(random) * 0.25, grid(random) * 0.25, grid(random) * 0.25);
        dense.push_back(box(a, a + dVec3(1 + grid(random) * 0.25, 1 + grid(random) * 0.25, 1 + grid(random) * 0.25)));
        if (i % 7 == 3) {
            dense.back()->rotateAround(dVec3(10.0 * i, 25, 5), dVec3(1, 1, 1));
        }
    }
    EXPECT_EQ(compareWithReference(dense, false), "") << "dense pile";
}

TEST(dBSPSimple, SolidPiecesAndLeafFacesMatchThePlainFilter)
{
    // Axis boxes that touch and overlap, turned ones, and slab rows whose brushes lie on many node
    // planes (their pieces beyond those planes are slivers).
    std::mt19937 random(3);
    std::uniform_int_distribution<int> grid(0, 12);
    std::vector<BrushList> scenes = {slabRow(1), slabRow(7), slabRow(24)};
    for (int set = 0; set < 6; ++set) {
        BrushList brushes;
        for (int i = 0; i < 6 + 4 * set; ++i) {
            const dVec3 a(grid(random) * 0.25, grid(random) * 0.25, grid(random) * 0.25);
            brushes.push_back(box(a, a + dVec3(1 + grid(random) * 0.25, 1 + grid(random) * 0.25, 0.5)));
            if (i % 5 == 4) {
                brushes.back()->rotateAround(dVec3(15.0 * i, 30, 5), dVec3(1, 1, 1));
            }
        }
        scenes.push_back(brushes);
    }
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        for (const bool bAlwaysSplit : {true, false}) {
            EXPECT_EQ(compareLeavesWithReference(scenes[i], bAlwaysSplit), "")
                << "scene " << i << (bAlwaysSplit ? ", always split" : "");
        }
    }
}
