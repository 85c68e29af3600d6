/*
 * Cuts a start brush with a first cutter set by keys and then with small spheres placed by the
 * mouse, and can compile the outcome into a BSP. brushes carries the pieces from one cut to the
 * next through doCSG. bsp doubles as the mode switch: while it is empty the mouse cuts, once
 * buildBSP has filled it the mouse is ignored, and resetScene empties it again. A key that changes
 * the first cutter or the start shape goes through resetScene and so discards the mouse cuts made
 * so far.
 */
#include "geometry/scene/Test_TexturedCSG.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Primitive.h"
#include "engine/render/PrimitiveMesh.h"
#include "geometry/kernel/NumberText.h"
#include "geometry/kernel/Test_SimpleCSG.h"
#include "geometry/scene/BrushObjects.h"
#include "geometry/scene/GeometryDebugDraw.h"
#include "geometry/scene/TestSceneObjects.h"

namespace {

const auto testTexturedCSGType = engine::reflectComponent<Test_TexturedCSG>("Test_TexturedCSG")
                                     .usedBy(engine::TypeUse::KernelTest)
                                     .field("rotX", &Test_TexturedCSG::rotX)
                                     .field("rotY", &Test_TexturedCSG::rotY)
                                     .field("rotZ", &Test_TexturedCSG::rotZ)
                                     .field("cutterSides", &Test_TexturedCSG::cutterSides)
                                     .field("startBrushTypeIndex", &Test_TexturedCSG::startBrushTypeIndex)
                                     .field("typeIndex", &Test_TexturedCSG::typeIndex)
                                     .field("testMat", &Test_TexturedCSG::testMat)
                                     .field("testMat2", &Test_TexturedCSG::testMat2);

void removeShownBrushes()
{
    TestSceneObjects::removeAllByName(TestSceneObjects::DEBUG_BRUSH_NAME);
    TestSceneObjects::removeAllByName(BrushObjects::DEBUG_PLANE_NAME);
}

float randomAngle()
{
    return static_cast<float>(engine::Random::range(0, Test_TexturedCSG::RANDOM_ANGLE_COUNT));
}

} // namespace

Test_TexturedCSG::~Test_TexturedCSG() = default;

void Test_TexturedCSG::Start()
{
    engine::GameObject* sphere = engine::Primitive::create(engine::PrimitiveType::Sphere);
    sphere->transform().setLocalScale(engine::Vector3(DEBUG_SPHERE_SCALE, DEBUG_SPHERE_SCALE, DEBUG_SPHERE_SCALE));
    // The marker is moved to the point the mouse ray hits; with its colliders on, the ray could
    // hit the marker instead of the brushes.
    for (engine::Collider* c : sphere->getComponents<engine::Collider>()) {
        c->setEnabled(false);
    }
    dbgSphere = sphere;
    resetScene();
}

void Test_TexturedCSG::Update()
{
    if (readKeys()) {
        resetScene();
    }
    if (engine::Input::getKeyDown(engine::KeyCode::B)) {
        buildBSP();
    }
    if (engine::Input::getKeyDown(engine::KeyCode::H)) {
        // Affects only the mouse cutter, from the next readMouse on; the first cutter has the
        // fixed SPHERE_CUTTER_SIDES, so no reset is needed.
        ++cutterSides;
    }
    if (engine::Input::getKeyDown(engine::KeyCode::J)) {
        --cutterSides;
    }
    // Comes after the reset and B keys: a reset in this frame lets the mouse cut again at once,
    // and a BSP built in this frame already stops it.
    if (!bsp) {
        readMouse();
    }
    drawLabels();
}

bool Test_TexturedCSG::readKeys()
{
    using engine::Input;
    using engine::KeyCode;
    // Each row points at the angle it turns. Several keys in one frame all count, with one reset
    // for all of them.
    const struct {
        KeyCode key;
        float* angle;
        float delta;
    } turns[] = {{KeyCode::F, &rotX, -ROTATION_STEP}, {KeyCode::G, &rotX, ROTATION_STEP},
                 {KeyCode::E, &rotY, -ROTATION_STEP}, {KeyCode::R, &rotY, ROTATION_STEP},
                 {KeyCode::T, &rotZ, -ROTATION_STEP}, {KeyCode::Y, &rotZ, ROTATION_STEP}};
    bool bChanged = false;
    for (const auto& t : turns) {
        if (Input::getKeyDown(t.key)) {
            *t.angle += t.delta;
            bChanged = true;
        }
    }
    if (Input::getKeyDown(KeyCode::U)) {
        rotX = randomAngle();
        rotY = randomAngle();
        rotZ = randomAngle();
        bChanged = true;
    }
    if (Input::getKeyDown(KeyCode::I)) {
        // Wraps around the two names: 0 becomes 1, and 1 becomes (1 + 1) % 2 = 0.
        typeIndex = (typeIndex + 1) % static_cast<int>(typeNames.size());
        bChanged = true;
    }
    if (Input::getKeyDown(KeyCode::O)) {
        startBrushTypeIndex = (startBrushTypeIndex + 1) % static_cast<int>(startBrushType.size());
        bChanged = true;
    }
    return bChanged;
}

void Test_TexturedCSG::readMouse()
{
    // Without a main camera there is no pointer ray, so this frame has neither preview nor cut.
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return;
    }
    engine::RaycastHit hit;
    const engine::Ray ray = camera->screenPointToRay(engine::Input::mousePosition());
    // Nothing hit within MOUSE_RAY_LENGTH: the marker stays where it last was and no cutter is
    // made.
    if (!engine::Physics::raycast(ray, hit, MOUSE_RAY_LENGTH, MOUSE_RAY_LAYER_MASK)) {
        return;
    }
    if (dbgSphere) {
        dbgSphere->transform().setPosition(hit.point);
    }
    // A new cutter is made for each frame with a hit, and it is dropped at the end unless a click
    // uses it.
    BrushPtr cut = Brush::createBrushSphere(MOUSE_CUTTER_RADIUS, cutterSides);
    // The turn is about the cutter's own centre, so it does not shift the cutter away from the hit
    // point.
    cut->rotateAroundBBoxCenter(MOUSE_CUTTER_TURN, MOUSE_CUTTER_TURN, MOUSE_CUTTER_TURN);
    cut->translate(dVec3(hit.point));
    // The edges last PREVIEW_TIME and are drawn anew each frame, so the preview follows the
    // pointer and fades 0.1 seconds after it leaves.
    GeometryDebugDraw::debugDrawEdges(*cut, engine::Color::red(), PREVIEW_TIME);
    if (engine::Input::getMouseButtonDown(0)) {
        // The preview needs edges only, so the material is set just for a cutter that really cuts.
        cut->setAllSidesMaterial(testMat2);
        doCSG(cut);
    }
}

void Test_TexturedCSG::resetScene()
{
    brushes.clear();
    // Dropping the tree also hands control back to the mouse cutter, see Update.
    bsp.reset();
    removeShownBrushes();
    TestSceneObjects::removeAllByName(TestSceneObjects::SIDES_OBJECT_NAME);

    // Index 0 is "wall" and anything else "box", in step with startBrushType; a further name there
    // needs its own case here. typeIndex below pairs with typeNames in the same way.
    BrushPtr start = startBrushTypeIndex == 0 ? Brush::brushFromSizes(0.2, 2, 5) : Brush::brushFromSizes(5, 5, 5);
    start->setAllSidesMaterial(testMat2);
    // After setAllSidesMaterial, which would otherwise overwrite testMat on the wall sides.
    start->setWallSidesMaterial(testMat);
    brushes.push_back(start);

    cutter = typeIndex == 0 ? Brush::brushFromSizes(1, 1, 1)
                            : Brush::createBrushSphere(SPHERE_CUTTER_RADIUS, SPHERE_CUTTER_SIDES);
    cutter->setAllSidesMaterial(testMat2);
    cutter->rotateAround(dVec3(rotX, rotY, rotZ), dVec3::zero);
    // Also shows the result, so the uncut start brush is never displayed on its own.
    doCSG(cutter);
}

void Test_TexturedCSG::doCSG(const BrushPtr& cut)
{
    // Clears by name, so it must run before the new pieces are shown.
    removeShownBrushes();
    brushes = Test_SimpleCSG::cutBrushFromList(brushes, cut);
    for (const BrushPtr& b : brushes) {
        TestSceneObjects::showBrush(b, nullptr);
    }
}

void Test_TexturedCSG::buildBSP()
{
    removeShownBrushes();
    // brushes is kept as it was; only the shown pieces give way to the compiled faces.
    bsp = dBSPSimple::buildBSP(brushes, true);
    BrushSideList faces = bsp->getAllGeometry();
    BrushObjects::convertBrushSidesToGameObject(faces, TestSceneObjects::SIDES_OBJECT_NAME, true);
}

void Test_TexturedCSG::drawLabels()
{
    // Both counters start over on each pass, so a given line of text gets the same label slot and
    // height every frame.
    guiH = 0;
    labelIndex = 0;
    doGUILabel("RotX: " + numberText(rotX) + " (change F/G)");
    doGUILabel("rotY: " + numberText(rotY) + " (change E/R)");
    doGUILabel("rotZ: " + numberText(rotZ) + " (change T/Y)");
    doGUILabel("Randomize rots: U");
    // The array access is unchecked, so typeIndex and startBrushTypeIndex must be 0 or 1; readKeys
    // keeps them there with its modulo.
    doGUILabel("Shape type: " + typeNames[typeIndex] + " I");
    doGUILabel("Start type: " + startBrushType[startBrushTypeIndex] + " O");
    doGUILabel("Cutter sides: " + std::to_string(cutterSides) + " H/J");
    doGUILabel(bsp ? "BSP ready: " + std::to_string(bsp->getNodesCount()) + " nodes" : std::string("Build BSP:  B"));
}

void Test_TexturedCSG::doGUILabel(const std::string& text)
{
    // Slot and height advance together: the third call uses slot 2 at y = 2 * 20 = 40.
    labels.show(*this, labelIndex++,
                engine::Rect(0.0f, static_cast<float>(guiH), ScreenLabels::LABEL_WIDTH, ScreenLabels::LABEL_HEIGHT),
                text);
    guiH += LABEL_STEP;
}
