/*
 * Runs the 2-D scenes frame by frame with injected mouse and key input and checks their brushes,
 * drawn lines and labels. Input takes effect when a frame is stepped, so the tests set the pointer
 * or a button, step, and then look at the result. What was drawn is checked by counting lines of
 * one colour, which tells outlines, drag lines and stars apart.
 */
#include "geometry/scene/Test_2D_BSP.h"
#include "geometry/scene/Test_2D_Brush.h"
#include "geometry/scene/Test_2D_CSG.h"
#include "geometry/scene/Test_2D_Plane.h"

#include "engine/render/TextMesh.h"
#include "geometry/scene/SceneTesting.h"

#include <cmath>

namespace {

using scene_testing::GeometrySceneTest;

// Sums the cross products of neighbouring points and halves the result; the modulo closes the
// outline from the last point to the first. The absolute value is taken for each brush, so brushes
// of opposite winding don't cancel out. For (1,0), (0,1), (-1,0), (0,-1) each term is 1, giving 4
// / 2 = 2. Overlapping brushes count twice.
double areaOf(const std::vector<Brush2D>& brushes)
{
    double total = 0.0;
    for (const Brush2D& b : brushes) {
        double a = 0.0;
        for (std::size_t i = 0; i < b.points.size(); ++i) {
            const dVec2& u = b.points[i];
            const dVec2& v = b.points[(i + 1) % b.points.size()];
            a += u.x * v.y - u.y * v.x;
        }
        total += std::abs(a) * 0.5;
    }
    return total;
}

constexpr double AREA_NEAR = 1e-4; // drag ends pass through float screen coordinates

template <class T>
T* addScene()
{
    return engine::GameObject::create("Scene")->addComponent<T>();
}

} // namespace

using Test2DScenes = GeometrySceneTest;

TEST_F(Test2DScenes, BrushSceneSplitsEveryBrushAlongTheDragAndResetsByKey)
{
    makeCamera();
    auto* scene = addScene<Test_2D_Brush>();
    step();
    EXPECT_GE(scene->sides, Test_2D_Brush::MIN_START_SIDES);
    EXPECT_LE(scene->sides, Test_2D_Brush::MAX_START_SIDES);
    // Start picked a random side count, so the scene is rebuilt as a square to give the later
    // counts and areas fixed values.
    scene->sides = 4;
    scene->resetScene();
    step();
    ASSERT_EQ(scene->brushes.size(), 1u);
    EXPECT_EQ(lineCount(engine::Color::yellow()), 4u);

    // The line y = 0.25 runs through the square of radius 1 and off its corners, so the split
    // gives two pieces, whose areas still add up to 2.
    pointAt(-2, 0.25f);
    engine::InputInjector::pressMouseButton(0);
    step();
    pointAt(2, 0.25f);
    step();
    EXPECT_EQ(lineCount(engine::Color::red()), 1u) << "the drag line while held";
    engine::InputInjector::releaseMouseButton(0);
    step();
    ASSERT_EQ(scene->brushes.size(), 2u);
    EXPECT_NEAR(areaOf(scene->brushes), 2.0, AREA_NEAR);
    EXPECT_NEAR(scene->mouseDragStart.x, -2.0f, 1e-3f);
    EXPECT_NEAR(scene->mouseDragCur.x, 2.0f, 1e-3f);

    // A drag that misses leaves every brush whole.
    drag({-2, 3}, {2, 3});
    // The drag at y = 3 passes above the square, whose highest point is at 1, so no brush gains a
    // second piece.
    EXPECT_EQ(scene->brushes.size(), 2u);
    EXPECT_NEAR(areaOf(scene->brushes), 2.0, AREA_NEAR);

    tapKey(engine::KeyCode::C);
    EXPECT_EQ(scene->sides, 5);
    // Changing the side count resets the scene, so a single pentagon replaces the two pieces.
    ASSERT_EQ(scene->brushes.size(), 1u);
    EXPECT_EQ(scene->brushes[0].points.size(), 5u);
    tapKey(engine::KeyCode::B);
    EXPECT_DOUBLE_EQ(scene->radius, 1.5);
    // The polygon's first point lies straight above the centre, so its y equals the radius, 1 +
    // 0.5.
    EXPECT_NEAR(scene->brushes[0].points[0].y, 1.5, 1e-12);
}

TEST_F(Test2DScenes, CsgSceneAddsCutsAndLabelsByMode)
{
    makeCamera();
    auto* scene = addScene<Test_2D_CSG>();
    step();
    EXPECT_EQ(scene->labels.texts(),
              (std::vector<std::string>{"Sides: 4 (change Q/W)", "Mode: AddBrush (change A/S)"}));

    // Add a square of radius 2 centred on the origin.
    pointAt(-2, 0);
    engine::InputInjector::pressMouseButton(0);
    step();
    pointAt(2, 0);
    step();
    ASSERT_TRUE(scene->creatingBrush);
    EXPECT_EQ(lineCount(engine::Color::red()), 4u + 1u) << "the creating brush and the drag line";
    engine::InputInjector::releaseMouseButton(0);
    step();
    EXPECT_FALSE(scene->creatingBrush);
    ASSERT_EQ(scene->brushes.size(), 1u);
    // The drag is 4 long, so the radius is 2 and the square's area is 2 * 2 * 2 = 8.
    EXPECT_NEAR(areaOf(scene->brushes), 8.0, AREA_NEAR);
    step();
    EXPECT_EQ(lineCount(engine::Color::green()), 4u);

    // Cut a square of radius 1 out of it.
    tapKey(engine::KeyCode::A);
    EXPECT_EQ(scene->mode, Test2DCSGMode::CutFromWorld);
    EXPECT_EQ(scene->labels.texts()[1], "Mode: CutFromWorld (change A/S)");
    drag({-1, 0}, {1, 0});
    EXPECT_GT(scene->brushes.size(), 1u);
    // The cutter has radius 1 and area 2 and lies wholly inside the first square, so 8 - 2 = 6
    // remains, in several pieces around the hole.
    EXPECT_NEAR(areaOf(scene->brushes), 6.0, AREA_NEAR);

    // The side count stops at three: an empty cutter would cut every brush away.
    tapKey(engine::KeyCode::W);
    // The first press goes from 4 to 3 and the second has to stay there; Q then gives 4 again.
    tapKey(engine::KeyCode::W);
    EXPECT_EQ(scene->wantedSideCount, Test_2D_CSG::MIN_SIDE_COUNT);
    tapKey(engine::KeyCode::Q);
    step();
    EXPECT_EQ(scene->labels.texts()[0], "Sides: 4 (change Q/W)");
}

TEST_F(Test2DScenes, PlaneSceneDrawsItsLineAndAStarWhereTheDragCrossesIt)
{
    makeCamera();
    auto* scene = addScene<Test_2D_Plane>();
    step();
    // The random line is replaced by the x axis, so that the crossing point is known.
    scene->plane = dPlane2D::fromTwoPoints(dVec2(-10, 0), dVec2(10, 0));
    step();
    const std::vector<engine::LineRenderer*> shown = DebugLines::liveLines(engine::Color::green());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NEAR(engine::Vector3::distance(shown[0]->getPosition(0), shown[0]->getPosition(1)), Test_2D_Plane::LINE_SPAN,
                1e-3);

    // The drag starts below the line, and in the frame of the press both of its ends are here.
    pointAt(1, -1);
    engine::InputInjector::pressMouseButton(0);
    step();
    EXPECT_EQ(lineCount(engine::Color::yellow()), 0u) << "a zero-length drag crosses nothing";
    pointAt(1, 2);
    step();
    const std::vector<engine::LineRenderer*> star = DebugLines::liveLines(engine::Color::yellow());
    EXPECT_EQ(star.size(), 32u) << "spokes every 0.1 rad over a half turn";
    for (const engine::LineRenderer* spoke : star) {
        // A spoke's ends lie opposite each other around the star's centre, so its midpoint is the
        // crossing, here (1, 0).
        const engine::Vector3 mid = (spoke->getPosition(0) + spoke->getPosition(1)) * 0.5f;
        EXPECT_NEAR(mid.x, 1.0f, 1e-3f);
        EXPECT_NEAR(mid.y, 0.0f, 1e-3f);
    }
    // Both ends are now below the line, at y = -1 and y = -0.5. The star has to vanish although
    // the button is still held.
    pointAt(1, -0.5f);
    step();
    EXPECT_EQ(lineCount(engine::Color::yellow()), 0u);
    engine::InputInjector::releaseMouseButton(0);
    step();

    tapKey(engine::KeyCode::R);
    EXPECT_NE(scene->plane, dPlane2D::fromTwoPoints(dVec2(-10, 0), dVec2(10, 0)));
}

// No camera is made here, so the mouse gives no point and the scenes return before touching their
// brushes. The first step comes before the snapshot and the log capture, so that Start has already
// built the polygon and only the drag's messages are caught.
TEST_F(Test2DScenes, ScenesWithoutACameraIgnoreTheMouseWithAWarning)
{
    auto* csg = addScene<Test_2D_CSG>();
    auto* brush = addScene<Test_2D_Brush>();
    addScene<Test_2D_BSP>();
    step();
    const std::vector<Brush2D> before = brush->brushes;
    engine::LogCapture capture;
    drag({-2, 0}, {2, 0});
    EXPECT_TRUE(csg->brushes.empty());
    EXPECT_EQ(brush->brushes.size(), before.size());
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "Test_2D_CSG::Update: no main camera"));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "Test_2D_Brush::Update: no main camera"));
}

// The step before the copy creates the original's labels, so the copy gets label objects of its
// own and must be pointed at them. Otherwise both scenes would write to the same texts, which the
// different side counts would reveal.
TEST_F(Test2DScenes, ACopiedSceneWritesItsOwnLabels)
{
    auto* original = addScene<Test_2D_CSG>();
    step();
    engine::GameObject* copyObject = engine::Object::instantiate(&original->gameObject());
    auto* copy = copyObject->getComponent<Test_2D_CSG>();
    ASSERT_NE(copy, nullptr);
    copy->wantedSideCount = 7;
    step();
    EXPECT_EQ(original->labels.texts()[0], "Sides: 4 (change Q/W)");
    EXPECT_EQ(copy->labels.texts()[0], "Sides: 7 (change Q/W)");
    ASSERT_NE(copy->labels.label(0), nullptr);
    // The label has to hang under the copied object, not under the original.
    EXPECT_EQ(&copy->labels.label(0)->gameObject().transform().parent()->gameObject(), copyObject);
}
