/*
 * Lets the user turn a cutter and subtract it from a list of brushes step by step. brushes holds
 * the pieces left so far and cutter the current tool; each cut replaces the list with its result,
 * so cuts add up until resetScene starts again with one box. Whatever changes either of them must
 * refresh the shown objects, which rebuildDebugMeshes does from scratch.
 */
#include "geometry/scene/Test_SimpleCSGScene.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "geometry/scene/BrushObjects.h"
#include "geometry/scene/TestSceneObjects.h"

namespace {

const auto testSimpleCSGType = engine::reflectComponent<Test_SimpleCSGScene>(Test_SimpleCSGScene::TYPE_NAME)
                                   .usedBy(engine::TypeUse::KernelTest)
                                   .field("matRedTrans", &Test_SimpleCSGScene::matRedTrans)
                                   .field("matBlue", &Test_SimpleCSGScene::matBlue);

void removeShown()
{
    TestSceneObjects::removeAllByName(TestSceneObjects::DEBUG_BRUSH_NAME);
    TestSceneObjects::removeAllByName(BrushObjects::DEBUG_PLANE_NAME);
}

} // namespace

Test_SimpleCSGScene::~Test_SimpleCSGScene() = default;

void Test_SimpleCSGScene::Start()
{
    resetScene();
}

void Test_SimpleCSGScene::Update()
{
    using engine::Input;
    using engine::KeyCode;
    // R is handled first, so R and Y in one frame cut the fresh box.
    if (Input::getKeyDown(KeyCode::R)) {
        engine::Log::info("Reset command!");
        resetScene();
    }
    if (Input::getKeyDown(KeyCode::A)) {
        rotateCutter(dVec3(ROTATE_STEP, 0, 0));
    }
    if (Input::getKeyDown(KeyCode::S)) {
        rotateCutter(dVec3(0, ROTATE_STEP, 0));
    }
    if (Input::getKeyDown(KeyCode::D)) {
        rotateCutter(dVec3(0, 0, ROTATE_STEP));
    }
    if (Input::getKeyDown(KeyCode::Y)) {
        engine::Log::info("Cutbrush command!");
        cutBrush();
    }
}

void Test_SimpleCSGScene::resetScene()
{
    removeShown();
    brushes.clear();
    const BrushPtr box = Brush::brushFromBounds(dVec3(-5, -5, -5), dVec3(5, 5, 5));
    TestSceneObjects::showBrush(box, matBlue);
    brushes.push_back(box);
    // Ends inside the box at x = -2 and sticks out 3 units beyond x = 5, so without a turn the cut
    // is a 4 by 4 hole, 7 deep and open on one side.
    cutter = Brush::brushFromBounds(dVec3(-2, -2, -2), dVec3(8, 2, 2));
    TestSceneObjects::showBrush(cutter, matRedTrans);
}

void Test_SimpleCSGScene::rebuildDebugMeshes()
{
    removeShown();
    TestSceneObjects::showBrush(cutter, matRedTrans);
    for (const BrushPtr& b : brushes) {
        TestSceneObjects::showBrush(b, matBlue);
    }
}

void Test_SimpleCSGScene::cutBrush()
{
    brushes = cutBrushFromList(brushes, cutter);
    rebuildDebugMeshes();
}

void Test_SimpleCSGScene::rotateCutter(const dVec3& angles)
{
    engine::Log::info("Rotate command!");
    // Changes the cutter itself, so turns add up: eight presses of A make 8 * 45 = 360 degrees.
    // Pieces already cut stay as they are.
    cutter->rotateAround(angles, dVec3::zero);
    rebuildDebugMeshes();
}
