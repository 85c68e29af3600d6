/*
 * Shows a random line and marks where the mouse drag crosses it. Start and the polygon keys get a
 * new line through resetScene, and Update draws the line after reading the input, so a key press
 * shows its new line in the same frame. The crossing is worked out again from the two drag points
 * in each frame of the drag and is not stored.
 */
#include "geometry/scene/Test_2D_Plane.h"

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "geometry/kernel/dVec3.h"
#include "geometry/scene/DebugLines.h"
#include "geometry/scene/MouseRay.h"
#include "geometry/scene/TestSceneObjects.h"

#include <numbers>

namespace {

const auto test2DPlaneType = engine::reflectComponent<Test_2D_Plane>("Test_2D_Plane")
                                 .usedBy(engine::TypeUse::KernelTest)
                                 .field("sides", &Test_2D_Plane::sides)
                                 .field("radius", &Test_2D_Plane::radius)
                                 .field("mouseDragStart", &Test_2D_Plane::mouseDragStart)
                                 .field("mouseDragCur", &Test_2D_Plane::mouseDragCur);

dVec3 onScreenPlane(const dVec2& p)
{
    return {p.x, p.y, 0.0};
}

} // namespace

Test_2D_Plane::~Test_2D_Plane() = default;

void Test_2D_Plane::Start()
{
    dVec2::testPerpendiculars();
    // The upper bound of the integer range is exclusive, so the + 1 lets MAX_START_SIDES itself
    // come up.
    sides = engine::Random::range(MIN_START_SIDES, MAX_START_SIDES + 1);
    resetScene();
}

void Test_2D_Plane::Update()
{
    readKeys();
    readMouse();
    const dPlane2D::LineSegment shown = plane.getLineOnPlane(LINE_SPAN);
    DebugLines::drawLine(onScreenPlane(shown.a), onScreenPlane(shown.b), engine::Color::green(), DRAW_TIME);
}

void Test_2D_Plane::resetScene()
{
    const int k = engine::Random::range(MIN_LINE_K, MAX_LINE_K + 1);
    // The two points are always 20 apart in x, so they never coincide and the line is defined for
    // every k.
    plane = dPlane2D::fromTwoPoints(dVec2(-LINE_END_X, k), dVec2(LINE_END_X, 0.0));
}

void Test_2D_Plane::drawStar(const dVec2& p, const engine::Color& c, float time)
{
    // Each spoke runs through p to the opposite side, so a half turn fills the whole star. The
    // angles 0, 0.1, ... 3.1 give 32 spokes.
    for (double a = 0.0; a < std::numbers::pi; a += STAR_ANGLE_STEP) {
        DebugLines::drawLine(onScreenPlane(p + dVec2::polar(a, STAR_RADIUS)),
                             onScreenPlane(p + dVec2::polar(a + std::numbers::pi, STAR_RADIUS)), c, time);
    }
}

void Test_2D_Plane::readKeys()
{
    if (TestSceneObjects::readPolygonKeys(sides, radius, RADIUS_STEP)) {
        resetScene();
    }
}

void Test_2D_Plane::readMouse()
{
    const bool bDown = engine::Input::getMouseButtonDown(0);
    if (!bDown && !engine::Input::getMouseButton(0)) {
        return;
    }
    const std::optional<engine::Vector3> point = MouseRay::origin("Test_2D_Plane::Update");
    if (!point) {
        return;
    }
    // In the frame of the press both ends become the same point, so the segment has no length and
    // no star appears until the mouse moves.
    if (bDown) {
        mouseDragStart = *point;
    }
    mouseDragCur = *point;
    DebugLines::drawLine(mouseDragStart, mouseDragCur, engine::Color::red(), DRAW_TIME);
    if (const std::optional<dVec2> hit = plane.intersectLineSegment(dVec2(mouseDragStart), dVec2(mouseDragCur))) {
        drawStar(*hit, engine::Color::yellow(), DRAW_TIME);
    }
}
