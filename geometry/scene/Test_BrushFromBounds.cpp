/*
 * Shows a box brush and a cutting plane, which keys reset, replace and apply. The state is in
 * brushes and randomPlane; the shown objects only picture it, so a change removes the old ones by
 * name and shows new ones. The keys are tested one after another, so R, T and Y pressed in the
 * same frame reset, pick a plane and cut by it, in that order.
 */
#include "geometry/scene/Test_BrushFromBounds.h"

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "geometry/scene/BrushObjects.h"
#include "geometry/scene/GeometryDebugDraw.h"
#include "geometry/scene/TestSceneObjects.h"

namespace {

const auto testBrushFromBoundsType = engine::reflectComponent<Test_BrushFromBounds>("Test_BrushFromBounds")
                                         .usedBy(engine::TypeUse::KernelTest)
                                         .field("mat", &Test_BrushFromBounds::mat)
                                         .field("redMatTrans", &Test_BrushFromBounds::redMatTrans);

const dVec3 PLANE_TOP(0.0, 10.0, 0.0);

} // namespace

Test_BrushFromBounds::~Test_BrushFromBounds() = default;

void Test_BrushFromBounds::Start()
{
    resetScene();
}

void Test_BrushFromBounds::Update()
{
    if (engine::Input::getKeyDown(engine::KeyCode::R)) {
        resetScene();
    }
    if (engine::Input::getKeyDown(engine::KeyCode::T)) {
        randomizePlane();
    }
    if (engine::Input::getKeyDown(engine::KeyCode::Y)) {
        cutBrush();
    }
}

void Test_BrushFromBounds::resetScene()
{
    TestSceneObjects::removeAllByName(TestSceneObjects::DEBUG_BRUSH_NAME);
    TestSceneObjects::removeAllByName(BrushObjects::DEBUG_PLANE_NAME);
    brushes.clear();
    const BrushPtr box = Brush::brushFromBounds(dVec3(-1, -1, -5), dVec3(1, 1, 1));
    GeometryDebugDraw::debugDrawEdges(*box, engine::Color::red(), EDGE_DRAW_TIME);
    TestSceneObjects::showBrush(box, mat);
    brushes.push_back(box);
    // This plane is 10x + y - 11z = 10. The box corner (1, 1, 1) gives 0 and (-1, -1, -5) gives
    // 44, so they lie on different sides and the first cut divides the box.
    randomPlane = dPlane(PLANE_TOP, dVec3(1, 0, 0), dVec3(0, -1, -1));
    TestSceneObjects::showPlane(randomPlane, redMatTrans);
}

// Only the plane changes; the brushes stay as the earlier cuts left them.
void Test_BrushFromBounds::randomizePlane()
{
    TestSceneObjects::removeAllByName(BrushObjects::DEBUG_PLANE_NAME);
    const double r1 = engine::Random::range(0.0f, PLANE_X_MAX);
    const double r2 = engine::Random::range(PLANE_YZ_MIN, 0.0f);
    const double r3 = engine::Random::range(PLANE_YZ_MIN, 0.0f);
    randomPlane = dPlane(PLANE_TOP, dVec3(r1, 0, 0), dVec3(0, r2, r3));
    TestSceneObjects::showPlane(randomPlane, redMatTrans);
}

void Test_BrushFromBounds::cutBrush()
{
    TestSceneObjects::removeAllByName(TestSceneObjects::DEBUG_BRUSH_NAME);
    BrushList pieces;
    // The pieces go into a new list because the loop is still reading brushes. A plane that misses
    // a brush leaves one side null, and the other is kept, so n brushes become at most 2n.
    for (const BrushPtr& b : brushes) {
        const BrushSplit split = b->splitBrush(randomPlane, nullptr);
        for (const BrushPtr& piece : {split.front, split.back}) {
            if (piece) {
                pieces.push_back(piece);
            }
        }
    }
    brushes = std::move(pieces);
    for (const BrushPtr& b : brushes) {
        TestSceneObjects::showBrush(b, mat);
    }
}
