/*
 * Cuts convex polygons out of each other by splitting them along the cutter's side lines, and
 * drives a mouse scene on top of that. A frame reads the keys, then the mouse, then draws, so a
 * new side count or mode already counts for that frame's drag. The drag lives in the two drag
 * points and creatingBrush: holding rebuilds the brush, releasing applies it to brushes and clears
 * it. The cutting functions are static and build on each other, from one brush and one cutter up
 * to two lists.
 */
#include "geometry/scene/Test_2D_CSG.h"

#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "geometry/scene/DebugLines.h"
#include "geometry/scene/GeometryDebugDraw.h"
#include "geometry/scene/MouseRay.h"

#include <algorithm>
#include <string>

namespace {

// The name list follows the enum's values 0 to 3 in order, so a new mode has to be added at the
// same place in both, and in MODE_NAMES.
const auto test2DCSGType =
    engine::reflectComponent<Test_2D_CSG>("Test_2D_CSG")
        .usedBy(engine::TypeUse::KernelTest)
        .field("wantedSideCount", &Test_2D_CSG::wantedSideCount)
        .field("mouseDragStart", &Test_2D_CSG::mouseDragStart)
        .field("mouseDragCur", &Test_2D_CSG::mouseDragCur)
        .field("mode", &Test_2D_CSG::mode, {"AddBrush", "CutFromWorld", "CutAndAdd", "ModeTypes"});

} // namespace

Test_2D_CSG::~Test_2D_CSG() = default;

// Takes the cutter's sides one by one. What lies in front of a side is certainly outside and is
// set aside; what lies behind goes on to the next side. Whatever is behind every side is the
// overlap, and it is dropped. The cutter therefore needs its sides filled in.
std::vector<Brush2D> Test_2D_CSG::subtractBrush(const Brush2D& original, const Brush2D& cutter)
{
    std::vector<Brush2D> outside;
    std::vector<Brush2D> inside{original};
    for (const BrushSide2D& side : cutter.sides) {
        std::vector<Brush2D> nextInside;
        for (const Brush2D& piece : inside) {
            Brush2D::SplitResult split = piece.splitBrush(side.plane, SUBTRACT_EPSILON);
            if (split.front) {
                outside.push_back(std::move(*split.front));
            }
            if (split.back) {
                nextInside.push_back(std::move(*split.back));
            }
        }
        inside = std::move(nextInside);
    }
    // No overlap was left, so the cutter missed. The side lines reach beyond the cutter and may
    // still have split the brush on the way: for a wall (0,0)-(4,2) and a cutter (1,3)-(2,4), the
    // line x = 1 runs through the wall. Returning the original avoids such needless pieces.
    if (inside.empty()) {
        return {original};
    }
    return outside;
}

std::vector<Brush2D> Test_2D_CSG::cutBrushFromList(const std::vector<Brush2D>& brushes, const Brush2D& cutter)
{
    std::vector<Brush2D> out;
    for (const Brush2D& b : brushes) {
        std::vector<Brush2D> pieces = subtractBrush(b, cutter);
        out.insert(out.end(), std::make_move_iterator(pieces.begin()), std::make_move_iterator(pieces.end()));
    }
    return out;
}

std::vector<Brush2D> Test_2D_CSG::cutBrushListFromBrushList(const std::vector<Brush2D>& walls,
                                                            const std::vector<Brush2D>& cutters)
{
    // Each cutter works on the result of the one before, so pieces left by one cut can be divided
    // further by the next.
    std::vector<Brush2D> out = walls;
    for (const Brush2D& cutter : cutters) {
        out = cutBrushFromList(out, cutter);
    }
    return out;
}

void Test_2D_CSG::changeMode(int d)
{
    // A step past either end lands on the opposite end, whatever its size: 2 + 2 = 4 gives 0, not
    // 1 as a remainder would.
    int m = static_cast<int>(mode) + d;
    if (m < 0) {
        m = static_cast<int>(Test2DCSGMode::CutAndAdd);
    } else if (m >= static_cast<int>(Test2DCSGMode::ModeTypes)) {
        m = static_cast<int>(Test2DCSGMode::AddBrush);
    }
    mode = static_cast<Test2DCSGMode>(m);
}

void Test_2D_CSG::updateCreatingBrush()
{
    const dVec2 start(mouseDragStart);
    const dVec2 end(mouseDragCur);
    // A drag from (-1, 0) to (1, 0) gives radius 1 around (0, 0); with four sides that is a square
    // of area 2.
    creatingBrush = Brush2D::createPolygon(wantedSideCount, start.distance(end) * 0.5);
    creatingBrush->translate((start + end) * 0.5);
}

void Test_2D_CSG::onCreatingBrushFinished()
{
    if (!creatingBrush) {
        return;
    }
    // The cut has to come before the add: in CutAndAdd the new brush would otherwise be in the
    // list and be cut away by itself.
    if (mode == Test2DCSGMode::CutFromWorld || mode == Test2DCSGMode::CutAndAdd) {
        brushes = cutBrushFromList(brushes, *creatingBrush);
    }
    if (mode == Test2DCSGMode::AddBrush || mode == Test2DCSGMode::CutAndAdd) {
        brushes.push_back(*creatingBrush);
    }
    creatingBrush.reset();
}

const char* Test_2D_CSG::modeName(Test2DCSGMode mode)
{
    const int m = static_cast<int>(mode);
    // The range test guards the array index, since MODE_NAMES has no entry for ModeTypes.
    return m >= 0 && m < static_cast<int>(Test2DCSGMode::ModeTypes) ? MODE_NAMES[m] : "ModeTypes";
}

void Test_2D_CSG::Update()
{
    readKeys();
    readMouse();
    draw();
}

void Test_2D_CSG::readKeys()
{
    if (engine::Input::getKeyDown(engine::KeyCode::Q)) {
        ++wantedSideCount;
    }
    if (engine::Input::getKeyDown(engine::KeyCode::W)) {
        wantedSideCount = std::max(MIN_SIDE_COUNT, wantedSideCount - 1);
    }
    if (engine::Input::getKeyDown(engine::KeyCode::A)) {
        changeMode(1);
    }
    if (engine::Input::getKeyDown(engine::KeyCode::S)) {
        changeMode(-1);
    }
}

void Test_2D_CSG::readMouse()
{
    const bool bDown = engine::Input::getMouseButtonDown(0);
    const bool bHeld = engine::Input::getMouseButton(0);
    const bool bUp = engine::Input::getMouseButtonUp(0);
    // The ray is asked for only while the button is in use; without a main camera that call logs a
    // warning, which would otherwise come while idle too.
    if (!bDown && !bHeld && !bUp) {
        return;
    }
    const std::optional<engine::Vector3> point = MouseRay::origin("Test_2D_CSG::Update");
    if (!point) {
        return;
    }
    // The start is stored before the held branch uses it, so a new drag never builds a brush from
    // the previous drag's start.
    if (bDown) {
        mouseDragStart = *point;
    }
    if (bHeld) {
        mouseDragCur = *point;
        updateCreatingBrush();
        DebugLines::drawLine(mouseDragStart, mouseDragCur, engine::Color::red(), DRAW_TIME);
    }
    if (bUp) {
        onCreatingBrushFinished();
    }
}

void Test_2D_CSG::draw()
{
    if (creatingBrush) {
        GeometryDebugDraw::debugDrawVertsLineXZ(*creatingBrush, engine::Color::red(), DRAW_TIME);
    }
    for (const Brush2D& b : brushes) {
        GeometryDebugDraw::debugDrawVertsLineXZ(b, engine::Color::green(), DRAW_TIME);
    }
    labels.show(*this, 0, ScreenLabels::rowRect(0), "Sides: " + std::to_string(wantedSideCount) + " (change Q/W)");
    labels.show(*this, 1, ScreenLabels::rowRect(1), std::string("Mode: ") + modeName(mode) + " (change A/S)");
}
