/*
 * Drives the developer scenes the way a user would: each test puts scene components on new
 * objects, advances frames with step(), taps keys, clicks or calls the scene directly, and then
 * compares the scene's own fields with what is shown. The shown side is found by object name
 * through objectsNamed, so a rebuild that leaves its old objects behind fails a count. Inputs such
 * as materials or a start index are set between addScene and the first step(). Where a tap changes
 * a label, the text is read after one further step().
 */
#include "geometry/scene/Test_BrushFromBounds.h"
#include "geometry/scene/Test_BrushPyramid.h"
#include "geometry/scene/Test_BrushSphere.h"
#include "geometry/scene/Test_CSGRoomSimpleScene.h"
#include "geometry/scene/Test_SimpleBSP.h"
#include "geometry/scene/Test_SimpleCSGScene.h"
#include "geometry/scene/Test_TexturedBrush.h"
#include "geometry/scene/Test_TexturedCSG.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "geometry/scene/BrushObjects.h"
#include "geometry/scene/DebugBrushInfo.h"
#include "geometry/scene/SceneTesting.h"
#include "geometry/scene/TestSceneObjects.h"

#include <algorithm>
#include <cmath>

namespace {

using scene_testing::GeometrySceneTest;

// Returns non-owning pointers that go stale once a later frame destroys the objects, so the tests
// call it again after each change instead of keeping a result.
std::vector<engine::GameObject*> objectsNamed(const char* name)
{
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* g : engine::GameObject::allGameObjects()) {
        // An object marked for destruction can still be listed; counting it would show both the
        // old and the new objects after a rebuild.
        if (g->name() == name && !g->isDestroyPending()) {
            out.push_back(g);
        }
    }
    return out;
}

// Every call allocates a new material, so two calls give two distinct objects even for equal
// names.
MaterialRef namedMaterial(const std::string& name)
{
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    return m;
}

// The component belongs to the object created here, so the returned pointer must not be deleted.
// Each call makes its own object, which lets two scenes run side by side in one test.
template <class T>
T* addScene()
{
    return engine::GameObject::create("Scene")->addComponent<T>();
}

} // namespace

using KernelScenes = GeometrySceneTest;

TEST_F(KernelScenes, BoundsSceneShowsABoxAndAPlaneAndSplitsByKey)
{
    auto* scene = addScene<Test_BrushFromBounds>();
    scene->mat = namedMaterial("mat");
    step();
    EXPECT_EQ(objectsNamed(TestSceneObjects::DEBUG_BRUSH_NAME).size(), 1u);
    EXPECT_EQ(objectsNamed(BrushObjects::DEBUG_PLANE_NAME).size(), 1u);
    // A box has 12 edges, but each of its 6 faces draws its own 4, so every edge counts twice and
    // 24 lines are expected.
    EXPECT_EQ(lineCount(engine::Color::red()), 6u * 4u) << "the box edges stay drawn";

    tapKey(engine::KeyCode::Y);
    ASSERT_EQ(scene->brushes.size(), 2u);
    EXPECT_EQ(objectsNamed(TestSceneObjects::DEBUG_BRUSH_NAME).size(), 2u);
    // Both halves of the split must still carry the material given to the whole box.
    for (const engine::GameObject* g : objectsNamed(TestSceneObjects::DEBUG_BRUSH_NAME)) {
        EXPECT_EQ(g->getComponent<engine::MeshRenderer>()->sharedMaterials().front(), scene->mat);
    }

    // Kept by value, because T replaces the plane in the scene, while R must bring back exactly
    // this one.
    const dPlane first = scene->randomPlane;
    tapKey(engine::KeyCode::T);
    EXPECT_NE(scene->randomPlane, first);
    EXPECT_EQ(objectsNamed(BrushObjects::DEBUG_PLANE_NAME).size(), 1u);

    tapKey(engine::KeyCode::R);
    EXPECT_EQ(scene->brushes.size(), 1u);
    EXPECT_EQ(objectsNamed(TestSceneObjects::DEBUG_BRUSH_NAME).size(), 1u);
    EXPECT_EQ(scene->randomPlane, first);
}

TEST_F(KernelScenes, SphereSceneRebuildsOnSideKeysWithAtLeastOneSide)
{
    // The pyramid adds one debug brush of its own, so the expected count stays at 2 through all
    // sphere rebuilds; a sphere left behind would make it 3.
    addScene<Test_BrushPyramid>();
    auto* scene = addScene<Test_BrushSphere>();
    step();
    ASSERT_EQ(objectsNamed(TestSceneObjects::DEBUG_BRUSH_NAME).size(), 2u) << "the pyramid and the sphere";
    EXPECT_EQ(scene->labels.texts(), (std::vector<std::string>{"Sides: 4 (change Q/W)", "Radius: 1 (change E/R)"}));
    // The brush has the square of curSides as its side count: 4 gives 16 here, and further down 1
    // gives 1 and 2 gives 4.
    EXPECT_EQ(scene->go->getComponent<DebugBrushInfo>()->brush->sides.size(), 16u);

    // Three taps go from 4 down to 1; the fourth checks that the count stops at the minimum.
    for (int i = 0; i < 4; ++i) {
        tapKey(engine::KeyCode::Q);
    }
    EXPECT_EQ(scene->curSides, Test_BrushSphere::MIN_SIDES);
    tapKey(engine::KeyCode::R);
    step();
    EXPECT_EQ(scene->labels.texts()[1], "Radius: 1.5 (change E/R)");
    EXPECT_EQ(scene->go->getComponent<DebugBrushInfo>()->brush->sides.size(), 1u) << "radius waits for a rebuild";
    // W raises the count from 1 to 2 and rebuilds the sphere, hence 2 * 2 = 4 brush sides below.
    tapKey(engine::KeyCode::W);
    step();
    EXPECT_EQ(objectsNamed(TestSceneObjects::DEBUG_BRUSH_NAME).size(), 2u) << "the old sphere is gone";
    EXPECT_EQ(scene->go->getComponent<DebugBrushInfo>()->brush->sides.size(), 4u);
}

TEST_F(KernelScenes, BspSceneBuildsEachExampleAndIgnoresOthers)
{
    auto* scene = addScene<Test_SimpleBSP>();
    step();
    EXPECT_EQ(scene->brushes.size(), 2u);
    EXPECT_EQ(objectsNamed(TestSceneObjects::DEBUG_BRUSH_NAME).size(), 2u);
    ASSERT_EQ(objectsNamed(TestSceneObjects::SIDES_OBJECT_NAME).size(), 1u);

    // Pairs each example key with the number of brushes it must produce. The same number is
    // checked against the scene's list and against the shown objects.
    const struct {
        engine::KeyCode key;
        std::size_t brushes;
    } cases[] = {{engine::KeyCode::Alpha1, 3},
                 {engine::KeyCode::Alpha5, 2},
                 {engine::KeyCode::Alpha6, 3},
                 {engine::KeyCode::Alpha7, 4},
                 {engine::KeyCode::Alpha8, 5}};
    for (const auto& c : cases) {
        // Adds the key code to failure messages, since all cases share the same assertions.
        SCOPED_TRACE(static_cast<int>(c.key));
        tapKey(c.key);
        EXPECT_EQ(scene->brushes.size(), c.brushes);
        EXPECT_EQ(objectsNamed(TestSceneObjects::DEBUG_BRUSH_NAME).size(), c.brushes);
        const std::vector<engine::GameObject*> sides = objectsNamed(TestSceneObjects::SIDES_OBJECT_NAME);
        // Must be an ASSERT: the next line indexes sides[0], which would be invalid on an empty
        // list.
        ASSERT_EQ(sides.size(), 1u);
        EXPECT_GT(sides[0]->getComponent<engine::MeshFilter>()->sharedMesh()->triangleCount(), 0);
    }

    // These numbers have no example: the brush list is emptied, yet the sides object from the last
    // valid example remains.
    for (int i : {0, 9}) {
        scene->setupExample(i);
        EXPECT_TRUE(scene->brushes.empty());
        EXPECT_EQ(objectsNamed(TestSceneObjects::SIDES_OBJECT_NAME).size(), 1u) << "shown objects stay";
    }
}

TEST_F(KernelScenes, TexturedBrushPaintsWallsApart)
{
    auto* scene = addScene<Test_TexturedBrush>();
    scene->testMat = namedMaterial("wall");
    scene->testMat2 = namedMaterial("other");
    step();
    ASSERT_TRUE(scene->display);
    // The order matters as well as the set: testMat2 is expected in the first slot and testMat in
    // the second.
    EXPECT_EQ(scene->display->getComponent<engine::MeshRenderer>()->sharedMaterials(),
              (std::vector<MaterialRef>{scene->testMat2, scene->testMat}));
    scene->resetScene();
    step();
    // One brush, not two, shows that the reset removed the earlier display before the scene was
    // shown again.
    EXPECT_EQ(objectsNamed(TestSceneObjects::DEBUG_BRUSH_NAME).size(), 1u);
}

TEST_F(KernelScenes, TexturedCsgCutsWhereTheMouseClicksUntilTheBspIsBuilt)
{
    // A ray through the mouse needs a main camera; MouseRay::origin, for one, returns nothing
    // without it.
    makeCamera();
    auto* scene = addScene<Test_TexturedCSG>();
    scene->startBrushTypeIndex = 1; // the 5 by 5 by 5 box, its front face at z = -2.5
    step();
    EXPECT_EQ(scene->labels.texts().size(), 8u);
    EXPECT_EQ(scene->labels.texts().front(), "RotX: 45 (change F/G)");
    EXPECT_EQ(scene->labels.texts().back(), "Build BSP:  B");
    const std::size_t before = scene->brushes.size();

    // The box reaches from -2.5 to 2.5 on each axis, so a pointer at (1.5, 1.5) lands on its front
    // face, away from the edges.
    pointAt(1.5f, 1.5f);
    step();
    EXPECT_NEAR(scene->dbgSphere->transform().position().z, -2.5f, 1e-3f) << "the marker sits on the hit";
    EXPECT_FALSE(DebugLines::liveLines(engine::Color::red()).empty()) << "the cutter preview";
    // The button has to be down while a frame runs, so the step sits between press and release.
    engine::InputInjector::pressMouseButton(0);
    step();
    engine::InputInjector::releaseMouseButton(0);
    EXPECT_GT(scene->brushes.size(), before);

    tapKey(engine::KeyCode::B);
    step();
    ASSERT_TRUE(scene->bsp);
    EXPECT_EQ(scene->labels.texts().back(), "BSP ready: " + std::to_string(scene->bsp->getNodesCount()) + " nodes");
    // Building swaps the display: the separate brush objects go away and a single sides object
    // takes their place.
    EXPECT_TRUE(objectsNamed(TestSceneObjects::DEBUG_BRUSH_NAME).empty());
    EXPECT_EQ(objectsNamed(TestSceneObjects::SIDES_OBJECT_NAME).size(), 1u);
    const std::size_t built = scene->brushes.size();
    engine::InputInjector::pressMouseButton(0);
    step();
    EXPECT_EQ(scene->brushes.size(), built) << "no mouse cuts once the BSP is built";

    // One tap adds 15 degrees to the starting 45, and changing the cutter discards the built BSP.
    tapKey(engine::KeyCode::G);
    EXPECT_EQ(scene->rotX, 60.0f);
    EXPECT_FALSE(scene->bsp) << "a change starts over";
}

TEST_F(KernelScenes, SubtractionSceneCutsTheTurnedCutterOutOfTheBox)
{
    auto* scene = addScene<Test_SimpleCSGScene>();
    step();
    EXPECT_EQ(objectsNamed(TestSceneObjects::DEBUG_BRUSH_NAME).size(), 2u) << "the box and the cutter";

    // Created after the first step, so the messages it sees come from the key commands below.
    engine::LogCapture capture;
    tapKey(engine::KeyCode::Y);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Info, "Cutbrush command!"));
    EXPECT_EQ(scene->brushes.size(), 5u) << "one piece per cutter side inside the box";
    // The 5 pieces of the box plus the cutter, which stays on show, make 6.
    EXPECT_EQ(objectsNamed(TestSceneObjects::DEBUG_BRUSH_NAME).size(), 6u);

    tapKey(engine::KeyCode::S);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Info, "Rotate command!"));
    const dBounds turned = scene->cutter->getBounds();
    // The turn gives z' = z * cos 45 - x * sin 45, so x = 8 and z = -2 yield -10 * 0.7071.
    EXPECT_NEAR(turned.mins.z, -10 * std::sqrt(0.5), 1e-4)
        << "45 degrees about Y takes the far end (8, y, -2) to z = -7.07";

    tapKey(engine::KeyCode::R);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Info, "Reset command!"));
    EXPECT_EQ(scene->brushes.size(), 1u);
    EXPECT_EQ(objectsNamed(TestSceneObjects::DEBUG_BRUSH_NAME).size(), 2u);
}

TEST_F(KernelScenes, RoomSceneRebuildsOnKeysAndCompilesTheWalls)
{
    auto* scene = addScene<Test_CSGRoomSimpleScene>();
    step();
    ASSERT_FALSE(scene->walls.empty());
    // Each wall is shown by one object; the check above keeps this from passing as 0 == 0.
    EXPECT_EQ(objectsNamed(TestSceneObjects::DEBUG_BRUSH_NAME).size(), scene->walls.size());
    EXPECT_EQ(scene->labels.texts(), (std::vector<std::string>{"sizeX: 5 (change Q/W)", "sizeZ: 10 (change E/R)",
                                                               "bAddWindows: True (change T)", "BuildBSP:  (use Y)"}));

    const std::size_t withWindows = scene->walls.size();
    tapKey(engine::KeyCode::T);
    step();
    // Windows cost extra wall brushes, so switching them off must leave fewer than the saved
    // count.
    EXPECT_LT(scene->walls.size(), withWindows);
    EXPECT_EQ(scene->labels.texts()[2], "bAddWindows: False (change T)");
    tapKey(engine::KeyCode::W);
    step();
    EXPECT_EQ(scene->labels.texts()[0], "sizeX: 6 (change Q/W)");
    // The room is centred on x = 0, so a width of 6 ends at 3.
    EXPECT_DOUBLE_EQ(scene->brush->getBounds().maxs.x, 3.0);

    tapKey(engine::KeyCode::Y);
    step();
    EXPECT_TRUE(objectsNamed(TestSceneObjects::DEBUG_BRUSH_NAME).empty());
    ASSERT_TRUE(scene->sidesObj);
    EXPECT_GT(scene->sidesObj->getComponent<engine::MeshFilter>()->sharedMesh()->triangleCount(), 0);
    // Once the BSP exists, the fourth label changes from offering the build on Y to offering the
    // next action on U.
    EXPECT_EQ(scene->labels.texts()[3], "Fix tjunctions:  (use U)");
}
