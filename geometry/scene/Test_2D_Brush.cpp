/*
 * Shows a polygon that mouse drags cut into pieces. Each update draws the current brushes, then
 * reads the keys, then the mouse, so a change is first drawn in the next frame. A polygon key
 * replaces all pieces with one new polygon; releasing the button splits each piece along the
 * dragged line.
 */
#include "geometry/scene/Test_2D_Brush.h"

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "geometry/scene/DebugLines.h"
#include "geometry/scene/GeometryDebugDraw.h"
#include "geometry/scene/MouseRay.h"
#include "geometry/scene/TestSceneObjects.h"

namespace {

const auto test2DBrushType = engine::reflectComponent<Test_2D_Brush>("Test_2D_Brush")
                                 .usedBy(engine::TypeUse::KernelTest)
                                 .field("sides", &Test_2D_Brush::sides)
                                 .field("radius", &Test_2D_Brush::radius)
                                 .field("mouseDragStart", &Test_2D_Brush::mouseDragStart)
                                 .field("mouseDragCur", &Test_2D_Brush::mouseDragCur);

} // namespace

Test_2D_Brush::~Test_2D_Brush() = default;

void Test_2D_Brush::Start()
{
    dVec2::testPerpendiculars();
    // The + 1 lets MAX_START_SIDES itself be drawn, as the range leaves out its upper end.
    sides = engine::Random::range(MIN_START_SIDES, MAX_START_SIDES + 1);
    resetScene();
}

void Test_2D_Brush::Update()
{
    for (const Brush2D& b : brushes) {
        GeometryDebugDraw::debugDrawVertsLineXZ(b, engine::Color::yellow(), DRAW_TIME);
    }
    readKeys();
    readMouse();
}

void Test_2D_Brush::resetScene()
{
    brushes = {Brush2D::createPolygon(sides, radius)};
}

void Test_2D_Brush::splitByDrag()
{
    // The line is endless, so it also cuts pieces that the drag itself did not reach.
    const dPlane2D line = dPlane2D::fromTwoPoints(dVec2(mouseDragStart), dVec2(mouseDragCur));
    std::vector<Brush2D> pieces;
    for (const Brush2D& b : brushes) {
        Brush2D::SplitResult split = b.splitBrush(line, SPLIT_EPSILON);
        // Either half may be absent, so only those present are kept.
        if (split.front) {
            pieces.push_back(std::move(*split.front));
        }
        if (split.back) {
            pieces.push_back(std::move(*split.back));
        }
    }
    // Swapped in after the loop, which still reads the old list.
    brushes = std::move(pieces);
}

void Test_2D_Brush::readKeys()
{
    if (TestSceneObjects::readPolygonKeys(sides, radius, RADIUS_STEP)) {
        resetScene();
    }
}

void Test_2D_Brush::readMouse()
{
    const bool bDown = engine::Input::getMouseButtonDown(0);
    const bool bHeld = engine::Input::getMouseButton(0);
    const bool bUp = engine::Input::getMouseButtonUp(0);
    if (!bDown && !bHeld && !bUp) {
        return;
    }
    const std::optional<engine::Vector3> point = MouseRay::origin("Test_2D_Brush::Update");
    if (!point) {
        return;
    }
    if (bDown) {
        // Set before the held case, so a line drawn in the same frame starts at the new point and
        // not at the last drag's.
        mouseDragStart = *point;
    }
    if (bHeld) {
        mouseDragCur = *point;
        DebugLines::drawLine(mouseDragStart, mouseDragCur, engine::Color::red(), DRAW_TIME);
    }
    if (bUp) {
        // The end is taken again here, so the cut uses the release point even if the button no
        // longer counts as held.
        mouseDragCur = *point;
        splitByDrag();
    }
}
