/*
 * Checks an outline's queries, sampling, editing and conversion to colliders and brushes, mostly
 * against values worked out by hand. Outlines are given as local nodes, and place() then moves,
 * turns and scales their object, so a query that forgets the transform gives a visibly wrong
 * answer. Where errors are expected, a LogCapture is opened just before the calls and its messages
 * are checked.
 */
#include "geometry/scene/Polyline.h"

#include "engine/io/ContentReader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "geometry/scene/BrushMaterials.h"
#include "geometry/scene/ConvertPolyLineToBrushOnStart.h"
#include "geometry/scene/SceneTesting.h"

#include <cmath>
#include <string>

namespace {

using engine::Vector3;
using Points = PolylineShape::Points;
using scene_testing::GeometrySceneTest;

const Points SQUARE{{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}};
// Concave: the notch where x and z both exceed 2 lies within the bounding box but outside the
// outline.
const Points L_SHAPE{{0, 0, 0}, {4, 0, 0}, {4, 0, 2}, {2, 0, 2}, {2, 0, 4}, {0, 0, 4}};

Polyline* makePolyline(Points nodes, const std::string& name = "Outline")
{
    auto* p = engine::GameObject::create(name)->addComponent<Polyline>();
    // Replaces the two default points that a new Polyline starts with.
    p->nodes = std::move(nodes);
    return p;
}

/// Placed at (10, 1, 0), turned 90 degrees about y, scaled 2: local (x, z) lands on world (10 + 2z, -2x).
void place(Polyline& p)
{
    p.transform().setPosition({10, 1, 0});
    p.transform().setEulerAngles({0, 90, 0});
    p.transform().setLocalScale({2, 2, 2});
}

void expectNear(const Vector3& a, const Vector3& b)
{
    // The tolerance absorbs the rounding of the rotation.
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

} // namespace

using PolylineTest = GeometrySceneTest;

TEST_F(PolylineTest, WorldQueriesGoThroughTheTransform)
{
    Polyline* p = makePolyline(L_SHAPE);
    place(*p);
    // Local (3, 1) in an arm -> world (12, -6); local (3, 3) in the notch -> world (16, -6).
    EXPECT_TRUE(p->isInsideXZ(12, -6));
    EXPECT_FALSE(p->isInsideXZ(16, -6));
    // The height of 50 is ignored; only x and z decide.
    EXPECT_TRUE(p->isInsideXZ(Vector3(12, 50, -6)));
    expectNear(p->getStartWorld(), {10, 1, 0});
    // The last node, local (0, 4), lands on x 10 + 8 and z 0.
    expectNear(p->getEndWorld(), {18, 1, 0});
    expectNear(p->getWorldPoint(1), {10, 1, -8});
    // The end is (18, 1, 0), so the offset is 3 up and 4 along z: unlike the XZ queries, this
    // distance includes height.
    EXPECT_NEAR(p->getDistanceToEndWorld({18, 4, 4}), 5.0f, 1e-4f);
    // The farthest nodes are (14, -8) and (18, -4) in x and z, both at 16 + 64 = 80 squared; the
    // height of 99 plays no part.
    EXPECT_NEAR(p->findMaxVertexDistXZTo({10, 99, 0}), std::sqrt(80.0f), 1e-3f);
    expectNear(p->getWorldCenter(), p->transform().transformPoint(p->getLocalCenter()));
    // A quarter turn keeps the box axis-aligned, so both world boxes agree.
    expectNear(p->getWorldBounds().min(), {10, 1, -8});
    expectNear(p->getWorldBounds().max(), {18, 1, 0});
    expectNear(p->calcWorldBounds().min(), {10, 1, -8});
    expectNear(p->calcWorldBounds().max(), {18, 1, 0});

    engine::LogCapture capture;
    // Index 6 is one past the last of six nodes: an error is logged and zero comes back.
    expectNear(p->getWorldPoint(6), Vector3::zero());
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "Polyline::getWorldPoint: no point 6 of 6"));
    EXPECT_EQ(makePolyline({})->findMaxVertexDistXZTo({1, 1, 1}), 0.0f);
}

TEST_F(PolylineTest, RandomPointsLieInsideOrFallBackToTheMean)
{
    Polyline* l = makePolyline(L_SHAPE);
    place(*l);
    // The notch takes a quarter of the bounding box, so over 40 draws a point picked from the box
    // without an inside test would soon show up.
    for (int i = 0; i < 40; ++i) {
        const Vector3 w = l->getRandomWorldPointInsideXZ();
        EXPECT_TRUE(l->isInsideXZ(w.x, w.z)) << w.x << " " << w.z;
        EXPECT_NEAR(w.y, 1.0f, 1e-4f);
    }
    // Three collinear points enclose nothing: after every draw fails, the mean with its y.
    Polyline* line = makePolyline({{0, 1, 0}, {1, 2, 0}, {2, 6, 0}});
    // The mean is x (0 + 1 + 2) / 3 = 1 and y (1 + 2 + 6) / 3 = 3.
    EXPECT_EQ(line->getRandomLocalPointInsideXZ(), Vector3(1, 3, 0));

    engine::LogCapture capture;
    EXPECT_EQ(makePolyline({})->getRandomLocalPointInsideXZ(), Vector3::zero());
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 1);
}

TEST_F(PolylineTest, SampleLineCutsEachSegmentEvenly)
{
    Polyline* p = makePolyline({{0, 0, 0}, {2.5f, 0, 0}});
    const Points samples = p->sampleLine(1.0f);
    ASSERT_EQ(samples.size(), 4u);
    // The length of 2.5 at a spacing of 1 is rounded up to three steps of 0.8333, so the spacing
    // is an upper limit and both ends are kept.
    const float expected[] = {0.0f, 0.8333f, 1.6667f, 2.5f};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(samples[i].x, expected[i], 1e-3f);
    }
    p->nodes = {{0, 0, 0}, {0, 0, 0}, {0, 0, 1}}; // a zero-length segment adds nothing
    // Only the last segment counts: two steps of 0.5 give z 0, 0.5 and 1, and the doubled start
    // appears once.
    EXPECT_EQ(p->sampleLine(0.5f).size(), 3u);
    p->nodes = {{1, 2, 3}};
    EXPECT_EQ(p->sampleLine(1.0f), (Points{{1, 2, 3}}));
    p->nodes = {};
    EXPECT_TRUE(p->sampleLine(1.0f).empty());

    engine::LogCapture capture;
    p->nodes = {{0, 0, 0}, {1, 0, 0}};
    // A spacing of zero or less cannot cut a segment: each call logs one error and returns no
    // points.
    EXPECT_TRUE(p->sampleLine(0.0f).empty());
    EXPECT_TRUE(p->sampleLine(-1.0f).empty());
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 2);
}

TEST_F(PolylineTest, ApplyingTransformsKeepsTheOutlineInPlace)
{
    Polyline* p = makePolyline(SQUARE);
    place(*p);
    // Taken before the call, since afterwards the position and scale that produced these points
    // are gone.
    const Points world = p->getWorldNodes();
    p->OnApplyTransforms();
    EXPECT_EQ(p->transform().position(), Vector3::zero());
    EXPECT_EQ(p->transform().localScale(), Vector3::one());
    ASSERT_EQ(p->nodes.size(), world.size());
    for (std::size_t i = 0; i < world.size(); ++i) {
        expectNear(p->getWorldPoint(static_cast<int>(i)), world[i]);
    }
}

TEST_F(PolylineTest, SnapMovesThePositionAndEveryPoint)
{
    Polyline* p = makePolyline({{0.4f, 0, 1.6f}, {2.5f, 0, 0}});
    p->transform().setPosition({1.2f, 0, 3.5f});
    p->snapToGrid(1.0f);
    // Halves go to the even neighbour: 3.5 becomes 4 here, while 2.5 becomes 2 in the nodes below.
    EXPECT_EQ(p->transform().position(), Vector3(1, 0, 4));
    // Nodes are rounded in local space, independent of the object's own move.
    EXPECT_EQ(p->nodes, (Points{{0, 0, 2}, {2, 0, 0}}));
}

TEST_F(PolylineTest, InnerLineObjectCopiesPlacementAndLoopFlag)
{
    engine::GameObject* parent = engine::GameObject::create("House");
    parent->transform().setPosition({0, 5, 0});
    Polyline* p = makePolyline(SQUARE);
    p->bCloseLoop = true;
    p->transform().setParent(&parent->transform(), false);
    place(*p);
    Polyline* inner = p->generateInnerLineGameObject(0.5f, "Inner");
    EXPECT_EQ(inner->gameObject().name(), "Inner");
    EXPECT_EQ(inner->transform().parent(), &parent->transform());
    // Under a parent at y 5, world y 1 is local y -4, so mixing up the two spaces would fail here.
    expectNear(inner->transform().position(), p->transform().position());
    EXPECT_EQ(inner->transform().localScale(), p->transform().localScale());
    EXPECT_TRUE(inner->bCloseLoop);
    EXPECT_EQ(inner->nodes, p->generateInnerLine(0.5f));
}

TEST_F(PolylineTest, BoxCollidersStandAlongTheOpenPath)
{
    Polyline* p = makePolyline({{0, 0, 0}, {4, 0, 0}, {4, 0, 3}});
    engine::GameObject::create("Old", &p->transform());
    p->SetupBoxColliders();
    // Three nodes make two edges with no closing one, and the "Old" child has been cleared.
    ASSERT_EQ(p->transform().childCount(), 2);
    engine::GameObject& second = p->transform().getChild(1)->gameObject();
    EXPECT_EQ(p->transform().getChild(0)->gameObject().name(), "Edge1");
    EXPECT_EQ(second.name(), "Edge2");
    // The second edge runs from (4, 0, 0) to (4, 0, 3): the box sits at its middle and faces along
    // it.
    expectNear(second.transform().position(), {4, 0, 1.5f});
    expectNear(second.transform().forward(), {0, 0, 1});
    ASSERT_NE(second.getComponent<engine::BoxCollider>(), nullptr);
    // The edge's length of 3 goes into z, the forward axis; width and height are fixed.
    EXPECT_EQ(second.getComponent<engine::BoxCollider>()->size(), Vector3(1, 1000, 3));

    engine::LogCapture capture;
    Polyline* single = makePolyline({{0, 0, 0}});
    engine::GameObject::create("Kept", &single->transform());
    single->SetupBoxColliders();
    // With a single node the call gives up before clearing, so the existing child stays.
    EXPECT_EQ(single->transform().childCount(), 1);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "Can't SetupBoxColliders, must have at least 2 nodes!"));
}

TEST_F(PolylineTest, ConvexOutlinesGiveOneBrushAndConcaveOnesOnePerPiece)
{
    auto mat = std::make_shared<engine::Material>();
    Polyline* square = makePolyline(SQUARE);
    place(*square);
    square->gameObject().addComponent<BrushMaterials>()->defaultMaterial = mat;
    const BrushList one = square->convertToBrushes(3, 0);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_TRUE(one[0]->isValidBrush());
    EXPECT_TRUE(one[0]->isInside(dVec3(12, 2, -2), 0.0));    // local (1, 1), 1 above
    EXPECT_FALSE(one[0]->isInside(dVec3(12, 0.5, -2), 0.0)); // below negHeight 0
    EXPECT_EQ(one[0]->sides.front()->material, mat);
    const BrushPtr direct = Brush::fromPathConvex(*square, 3, 0);
    // The convex case must match a brush built straight from the path.
    EXPECT_EQ(direct->getBounds().mins, one[0]->getBounds().mins);

    Polyline* l = makePolyline(L_SHAPE);
    place(*l);
    l->gameObject().addComponent<BrushMaterials>()->defaultMaterial = mat;
    const BrushList pieces = l->convertToBrushes(1, -1);
    EXPECT_EQ(pieces.size(), l->toConvexPolysLocalSpace().size());
    ASSERT_GE(pieces.size(), 2u);
    for (const BrushPtr& b : pieces) {
        EXPECT_TRUE(b->isValidBrush());
        EXPECT_EQ(b->sides.front()->material, mat);
    }
    // The pieces cover the outline and nothing else: a grid of world points, off every edge.
    for (float x = 10.25f; x < 18.0f; x += 0.5f) {
        // Steps of 0.5 starting at a quarter give 16 by 16 points that miss the world edges at x
        // 10, 14 and 18 and at z 0, -4 and -8.
        for (float z = -7.75f; z < 0.0f; z += 0.5f) {
            EXPECT_EQ(Brush::isInsideAnyOf(pieces, dVec3(x, 1, z), 0.0), l->isInsideXZ(x, z)) << x << " " << z;
        }
    }
}

TEST_F(PolylineTest, ConverterShowsTheBrushesOnStart)
{
    Polyline* l = makePolyline(L_SHAPE);
    l->gameObject().addComponent<ConvertPolyLineToBrushOnStart>();
    // A converter without a Polyline must get through the start and add nothing to the count
    // below.
    engine::GameObject::create("Bare")->addComponent<ConvertPolyLineToBrushOnStart>();
    // The converters do their work in this first frame.
    step();
    int shown = 0;
    for (engine::GameObject* g : engine::GameObject::allGameObjects()) {
        shown += g->name() == ConvertPolyLineToBrushOnStart::BRUSH_OBJECT_NAME ? 1 : 0;
    }
    EXPECT_EQ(shown, static_cast<int>(l->toConvexPolysLocalSpace().size()));
}

TEST_F(PolylineTest, PointsAndFlagsLoadFromASceneFile)
{
    const char* scene = R"({"kind": "scene", "objects": [{"name": "Zone", "components": [
        {"type": "Polyline", "fields": {"bCloseLoop": true, "nodes": [[0, 0, 0], [4, 0, 0], [4, 0, 4]]}},
        {"type": "ConvertPolyLineToBrushOnStart", "fields": {"posHeight": 2, "negHeight": -1}}]}]})";
    ASSERT_TRUE(engine::ContentReader::buildScene(scene, "scenes/Zone.json"));
    const Polyline* p = engine::GameObject::find("Zone")->getComponent<Polyline>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->bCloseLoop);
    EXPECT_EQ(p->nodes, (Points{{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}));
    EXPECT_EQ(engine::GameObject::find("Zone")->getComponent<ConvertPolyLineToBrushOnStart>()->negHeight, -1.0f);
    // A new component starts with two points, so the three loaded above replaced the defaults
    // instead of being added to them.
    EXPECT_EQ(engine::GameObject::create("New")->addComponent<Polyline>()->nodes, (Points{{-3, 0, 0}, {3, 0, 0}}));
}

TEST_F(PolylineTest, OverlayLinesFollowThePathAndCloseTheLoopOnlyWhenAsked)
{
    Polyline* p = makePolyline({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}});
    p->transform().setPosition({0, 2, 0});
    p->drawGizmos();
    const auto open = DebugLines::liveLines(Polyline::GIZMO_COLOR, DebugLines::GIZMO_NAME);
    ASSERT_EQ(open.size(), 2u);
    // The frame outlasts the two lines drawn above; without it they would still be alive and the
    // last count would be 5.
    step();
    p->bCloseLoop = true;
    p->drawGizmos();
    EXPECT_EQ(DebugLines::liveLines(Polyline::GIZMO_COLOR, DebugLines::GIZMO_NAME).size(), 3u);
}
