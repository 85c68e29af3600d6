/*
 * Checks the debug drawing by reading back the objects it leaves in the scene: line end points,
 * line counts, lifetimes and face objects. Each group of lines has its own colour or name, so
 * lines still alive from an earlier step do not disturb later counts. Time moves only through
 * Engine::step, which makes the lifetimes exact to test.
 */
#include "geometry/scene/GeometryDebugDraw.h"

#include "engine/render/MeshFilter.h"
#include "geometry/scene/BrushObjects.h"
#include "geometry/scene/SceneTesting.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <utility>

namespace {

using scene_testing::GeometrySceneTest;
using Segment = std::pair<engine::Vector3, engine::Vector3>;

// Keeps both the order of the lines and their direction, so comparing whole lists also checks the
// way round the winding.
std::vector<Segment> segmentsOf(const std::vector<engine::LineRenderer*>& lines)
{
    std::vector<Segment> out;
    for (const engine::LineRenderer* l : lines) {
        EXPECT_EQ(l->positionCount(), 2);
        out.emplace_back(l->getPosition(0), l->getPosition(1));
    }
    return out;
}

dWinding unitSquare()
{
    return dWinding(dVec3(0, 0, 0), dVec3(0, 1, 0), dVec3(1, 1, 0), dVec3(1, 0, 0));
}

// Compares the text of the names and, unlike liveLines, does not leave out objects already marked
// as destroyed.
std::size_t objectsNamed(const char* name)
{
    const std::vector<engine::GameObject*> all = engine::GameObject::allGameObjects();
    return static_cast<std::size_t>(
        std::count_if(all.begin(), all.end(), [&](const engine::GameObject* g) { return g->name() == name; }));
}

} // namespace

using DebugDrawTest = GeometrySceneTest;

TEST_F(DebugDrawTest, WindingEdgesAreClosedLoopsOfLinesThatLastTheirTime)
{
    GeometryDebugDraw::debugDrawEdges(unitSquare(), engine::Color::red(), 0.5f);
    // The last segment runs from the fourth corner back to the first, which closes the loop.
    const std::vector<Segment> expected = {
        {{0, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {1, 1, 0}}, {{1, 1, 0}, {1, 0, 0}}, {{1, 0, 0}, {0, 0, 0}}};
    EXPECT_EQ(segmentsOf(DebugLines::liveLines(engine::Color::red())), expected);

    // The lines last 0.5 s: after 0.3 s they are still there, after 0.6 s they are gone.
    engine::Engine::step(0.3f);
    EXPECT_EQ(DebugLines::liveLines().size(), 4u) << "still within its time";
    engine::Engine::step(0.3f);
    EXPECT_TRUE(DebugLines::liveLines().empty());

    GeometryDebugDraw::drawGizmoLines(unitSquare());
    EXPECT_EQ(DebugLines::liveLines(DebugLines::GIZMO_NAME).size(), 4u);
    engine::Engine::step(0.01f);
    EXPECT_TRUE(DebugLines::liveLines(DebugLines::GIZMO_NAME).empty()) << "overlay lines last one frame";
}

TEST_F(DebugDrawTest, BrushesDrawOnlySidesWithWindings)
{
    const BrushPtr box = Brush::brushFromBounds(dVec3(0, 0, 0), dVec3(1, 2, 3));
    // Five of the box's six sides keep a winding, with four edges each, so both kinds of drawing
    // give 20 lines.
    box->sides[2]->winding.reset();
    GeometryDebugDraw::debugDrawEdges(*box, engine::Color::blue(), 1.0f);
    EXPECT_EQ(DebugLines::liveLines(engine::Color::blue()).size(), 5u * 4u);

    GeometryDebugDraw::drawWindingsGizmos(*box);
    EXPECT_EQ(DebugLines::liveLines(DebugLines::GIZMO_NAME).size(), 5u * 4u);

    // Every ordered pair of a triangle's corners, carried to world space.
    BrushSide triangle(dWinding(std::vector<dVec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
    GeometryDebugDraw::debugDrawEdges(triangle, engine::Matrix4x4::translate({10, 0, 0}), engine::Color::green(), 1.0f);
    const std::vector<Segment> filled = segmentsOf(DebugLines::liveLines(engine::Color::green()));
    // Three corners, each joined to the two others, give 3 * 2 = 6 lines.
    ASSERT_EQ(filled.size(), 6u);
    // The corner (1,0,0) moves to (11,0,0) and (0,1,0) to (10,1,0). The pair is looked for in both
    // directions because each ordered pair is drawn.
    EXPECT_THAT(filled, ::testing::Contains(Segment{{11, 0, 0}, {10, 1, 0}}));
    EXPECT_THAT(filled, ::testing::Contains(Segment{{10, 1, 0}, {11, 0, 0}}));

    // A side made from a plane alone has no winding, so neither overload may draw anything.
    BrushSide bare(dPlane::up);
    GeometryDebugDraw::debugDrawEdges(bare, engine::Matrix4x4::identity(), engine::Color::cyan(), 1.0f);
    GeometryDebugDraw::debugDrawEdges(bare, engine::Color::cyan(), 1.0f);
    EXPECT_TRUE(DebugLines::liveLines(engine::Color::cyan()).empty());
}

TEST_F(DebugDrawTest, TwoDimensionalBrushesAreDrawnInTheXYPlane)
{
    const Brush2D square = Brush2D::createPolygon(4, 1.0);
    GeometryDebugDraw::debugDrawVertsLineXZ(square, engine::Color::yellow(), 0.1f);
    const std::vector<Segment> lines = segmentsOf(DebugLines::liveLines(engine::Color::yellow()));
    ASSERT_EQ(lines.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const dVec2& a = square.points[i];
        const dVec2& b = square.points[(i + 1) % 4];
        // The points are stored in double precision; narrowing them the same way as the drawn line
        // allows an exact comparison.
        EXPECT_EQ(lines[i].first, engine::Vector3(static_cast<float>(a.x), static_cast<float>(a.y), 0.0f));
        EXPECT_EQ(lines[i].second, engine::Vector3(static_cast<float>(b.x), static_cast<float>(b.y), 0.0f));
    }
}

TEST_F(DebugDrawTest, ShowGeometryMakesARedObjectPerVisibleFaceAndFlagsCollinearCorners)
{
    const std::unique_ptr<dBSPSimple> bsp = dBSPSimple::buildBSP({Brush::brushFromSizes(1, 1, 1)}, true);
    engine::LogCapture capture;
    GeometryDebugDraw::showGeometry(*bsp);
    // A single box shows its six faces, and none of these squares has a corner on a straight edge,
    // so nothing is logged.
    EXPECT_EQ(objectsNamed(BrushObjects::DEBUG_WINDING_NAME), 6u);
    EXPECT_FALSE(capture.contains(GeometryDebugDraw::COLINEAR_VERTEX_LINE));

    // A hand-made tree: one empty leaf with a face that has a corner on a straight edge, and one
    // solid leaf whose face is hidden.
    dBSPSimple tree;
    auto open = std::make_unique<dBSPSimpleNode>();
    // The corner (0,1,0) lies on the straight line from (0,0,0) to (0,2,0), which is what triggers
    // the message.
    open->geometry.push_back(std::make_shared<BrushSide>(
        dWinding(std::vector<dVec3>{{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}})));
    auto solid = std::make_unique<dBSPSimpleNode>();
    solid->geometry.push_back(std::make_shared<BrushSide>(unitSquare()));
    // This one entry makes the node solid; the contents of the brush do not matter.
    solid->solidBrushes.push_back(Brush::brushFromSizes(1, 1, 1));
    tree.nodes.push_back(std::move(open));
    tree.nodes.push_back(std::move(solid));
    GeometryDebugDraw::showGeometry(tree);
    // The six objects of the first call are still in the scene, so one more makes 7. This count
    // shows that the solid leaf was skipped, since its square has no collinear corner to log.
    EXPECT_EQ(objectsNamed(BrushObjects::DEBUG_WINDING_NAME), 7u);
    const auto& lines = capture.lines();
    // The capture has run since before the first call, which logged no such line, so the single
    // match belongs to the open leaf.
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const engine::LogCapture::Line& l) { return l.text == GeometryDebugDraw::COLINEAR_VERTEX_LINE; }),
              1)
        << "only the open leaf's face is looked at";
}
