/*
 * Drives the kernel's room from the keyboard and shows it either as separate wall brushes or as
 * one compiled object. The sizes, the window flag, the materials and the walls are inherited from
 * Test_CSGRoomSimple, so the key handling writes them directly and showRoom then has resetScene
 * build the walls from them. buildSidesObject compiles whatever walls the last showRoom left and
 * does not rebuild them.
 */
#include "geometry/scene/Test_CSGRoomSimpleScene.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "geometry/kernel/NumberText.h"
#include "geometry/scene/BrushObjects.h"
#include "geometry/scene/TestSceneObjects.h"

#include <string>

namespace {

// Scene-file names of the room's own members.
template <class M>
M Test_CSGRoomSimpleScene::*asScene(M Test_CSGRoomSimple::*member)
{
    // The address of an inherited member has the base class's pointer type, even when it is
    // written with the derived class's name. The cast turns it into a pointer to a member of the
    // scene class, which is the type being registered.
    return static_cast<M Test_CSGRoomSimpleScene::*>(member);
}

const auto testCSGRoomSimpleType = engine::reflectComponent<Test_CSGRoomSimpleScene>(Test_CSGRoomSimpleScene::TYPE_NAME)
                                       .usedBy(engine::TypeUse::KernelTest)
                                       .field("bAddWindows", asScene(&Test_CSGRoomSimple::bAddWindows))
                                       .field("sizeX", asScene(&Test_CSGRoomSimple::sizeX))
                                       .field("sizeZ", asScene(&Test_CSGRoomSimple::sizeZ))
                                       .field("testMat", asScene(&Test_CSGRoomSimple::testMat))
                                       .field("testMat2", asScene(&Test_CSGRoomSimple::testMat2))
                                       .field("matWood", asScene(&Test_CSGRoomSimple::matWood))
                                       .field("matPlaster", asScene(&Test_CSGRoomSimple::matPlaster))
                                       .field("matConcrete", asScene(&Test_CSGRoomSimple::matConcrete));

const char* boolText(bool b)
{
    return b ? "True" : "False";
}

void removeShown()
{
    TestSceneObjects::removeAllByName(TestSceneObjects::DEBUG_BRUSH_NAME);
    TestSceneObjects::removeAllByName(BrushObjects::DEBUG_PLANE_NAME);
}

} // namespace

Test_CSGRoomSimpleScene::~Test_CSGRoomSimpleScene() = default;

void Test_CSGRoomSimpleScene::Start()
{
    showRoom();
}

void Test_CSGRoomSimpleScene::Update()
{
    // Sizes come before Y, so when both are pressed in one frame the BSP is built from the walls
    // just rebuilt.
    if (readSizeKeys()) {
        showRoom();
    }
    if (engine::Input::getKeyDown(engine::KeyCode::Y)) {
        buildSidesObject();
    }
    drawLabels();
}

bool Test_CSGRoomSimpleScene::readSizeKeys()
{
    using engine::Input;
    using engine::KeyCode;
    // Each row points at the member it changes. The loop does not stop at the first hit: Q and R
    // in the same frame give sizeX - 1 and sizeZ + 1 with a single rebuild.
    const struct {
        KeyCode key;
        float* size;
        float delta;
    } steps[] = {{KeyCode::Q, &sizeX, -SIZE_STEP},
                 {KeyCode::W, &sizeX, SIZE_STEP},
                 {KeyCode::E, &sizeZ, -SIZE_STEP},
                 {KeyCode::R, &sizeZ, SIZE_STEP}};
    bool bChanged = false;
    for (const auto& s : steps) {
        if (Input::getKeyDown(s.key)) {
            *s.size += s.delta;
            bChanged = true;
        }
    }
    if (Input::getKeyDown(KeyCode::T)) {
        bAddWindows = !bAddWindows;
        bChanged = true;
    }
    return bChanged;
}

void Test_CSGRoomSimpleScene::showRoom()
{
    // Removal goes by object name, so it has to come before the new pieces are shown; afterwards
    // it would take them away too.
    removeShown();
    resetScene();
    for (const BrushPtr& b : walls) {
        TestSceneObjects::showBrush(b, nullptr);
    }
}

void Test_CSGRoomSimpleScene::buildSidesObject()
{
    removeShown();
    sidesObj = TestSceneObjects::showBSP(walls);
}

void Test_CSGRoomSimpleScene::drawLabels()
{
    labels.show(*this, 0, ScreenLabels::rowRect(0), "sizeX: " + numberText(sizeX) + " (change Q/W)");
    labels.show(*this, 1, ScreenLabels::rowRect(1), "sizeZ: " + numberText(sizeZ) + " (change E/R)");
    labels.show(*this, 2, ScreenLabels::rowRect(2),
                std::string("bAddWindows: ") + boolText(bAddWindows) + " (change T)");
    labels.show(*this, 3, ScreenLabels::rowRect(3), sidesObj ? "Fix tjunctions:  (use U)" : "BuildBSP:  (use Y)");
}
