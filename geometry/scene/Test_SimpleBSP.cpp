/*
 * Builds numbered arrangements of boxes as input for the face BSP and shows both the boxes and the
 * result. setupExample is the one way in, from Start and from the number keys: it fills brushes
 * through addExampleBoxes, has rebuildDebugMeshes replace the shown boxes, and adds the compiled
 * faces last. The random examples draw new numbers on each call, so pressing their key again gives
 * another arrangement.
 */
#include "geometry/scene/Test_SimpleBSP.h"

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "geometry/scene/BrushObjects.h"
#include "geometry/scene/TestSceneObjects.h"

namespace {

const auto testSimpleBSPType = engine::reflectComponent<Test_SimpleBSP>("Test_SimpleBSP")
                                   .usedBy(engine::TypeUse::KernelTest)
                                   .field("matBlue", &Test_SimpleBSP::matBlue);

BrushPtr box(double x0, double y0, double z0, double x1, double y1, double z1)
{
    return Brush::brushFromBounds(dVec3(x0, y0, z0), dVec3(x1, y1, z1));
}

// A 10 by 1 by 10 plate whose top is at y = -4; examples 1 to 5 stand on it or pass through it.
BrushPtr slab()
{
    return box(-5, -5, -5, 5, -4, 5);
}

/// A whole number in min..max, both included.
int wholeNumber(int min, int max)
{
    // The integer range leaves out its upper end, hence max + 1: wholeNumber(1, 4) asks for
    // range(1, 5) and yields 1, 2, 3 or 4.
    return engine::Random::range(min, max + 1);
}

// Extents of the random boxes of examples 7 and 8 (whole numbers, both ends included).
constexpr int RANDOM_MIN_LOW = -5;
// Low corners end at -1 and high corners start at 1, so a random box has the origin inside and is
// at least 2 wide on each axis. The ordinary ranges allow up to 4 - (-5) = 9.
constexpr int RANDOM_MIN_HIGH = -1;
constexpr int RANDOM_MAX_LOW = 1;
constexpr int RANDOM_MAX_HIGH = 4;
constexpr int LONG_Z_MIN_LOW = -35;
constexpr int LONG_Z_MAX_HIGH = 34;

BrushPtr randomBox(int zMinLow, int zMaxHigh)
{
    // Separate statements fix the order of the six draws; as arguments of one call they could be
    // evaluated in any order.
    const int x0 = wholeNumber(RANDOM_MIN_LOW, RANDOM_MIN_HIGH);
    const int y0 = wholeNumber(RANDOM_MIN_LOW, RANDOM_MIN_HIGH);
    const int z0 = wholeNumber(zMinLow, RANDOM_MIN_HIGH);
    const int x1 = wholeNumber(RANDOM_MAX_LOW, RANDOM_MAX_HIGH);
    const int y1 = wholeNumber(RANDOM_MAX_LOW, RANDOM_MAX_HIGH);
    const int z1 = wholeNumber(RANDOM_MAX_LOW, zMaxHigh);
    return box(x0, y0, z0, x1, y1, z1);
}

} // namespace

Test_SimpleBSP::~Test_SimpleBSP() = default;

void Test_SimpleBSP::Start()
{
    setupExample(START_EXAMPLE);
}

void Test_SimpleBSP::Update()
{
    for (int i = FIRST_EXAMPLE; i <= LAST_EXAMPLE; ++i) {
        // Relies on the digit key codes being consecutive: i = 3 gives Alpha0 + 3, the key 3.
        const auto key = static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha0) + i);
        if (engine::Input::getKeyDown(key)) {
            setupExample(i);
        }
    }
}

void Test_SimpleBSP::setupExample(int i)
{
    brushes.clear();
    if (i < FIRST_EXAMPLE || i > LAST_EXAMPLE) {
        return;
    }
    addExampleBoxes(i);
    // Must run before showBSP, because it removes objects named SIDES_OBJECT_NAME and would delete
    // the new result.
    rebuildDebugMeshes();
    TestSceneObjects::showBSP(brushes);
}

void Test_SimpleBSP::rebuildDebugMeshes()
{
    TestSceneObjects::removeAllByName(TestSceneObjects::DEBUG_BRUSH_NAME);
    TestSceneObjects::removeAllByName(BrushObjects::DEBUG_PLANE_NAME);
    TestSceneObjects::removeAllByName(BrushObjects::DEBUG_WINDING_NAME);
    TestSceneObjects::removeAllByName(TestSceneObjects::SIDES_OBJECT_NAME);
    for (const BrushPtr& b : brushes) {
        TestSceneObjects::showBrush(b, matBlue);
    }
}

float Test_SimpleBSP::myRandSpan(float f)
{
    return engine::Random::range(-f, f);
}

void Test_SimpleBSP::addExampleBoxes(int i)
{
    switch (i) {
    case 1:
        // The walls start at y = -4, exactly on the slab's top, so the boxes touch without
        // overlapping.
        brushes = {slab(), box(-5, -4, -5, -4, 0, 5), box(4, -4, -5, 5, 0, 5)};
        break;
    case 2:
        // Starts at y = -5, so the pillar runs through the slab and shares its bottom plane.
        brushes = {slab(), box(-1, -5, -1, 1, 0, 1)};
        break;
    case 3:
        brushes = {slab(), box(-5, -5, -1, 5, 0, 1)};
        break;
    case 4:
        // As example 3, but the wall reaches 2 units past the slab at both ends, 7 against 5.
        brushes = {slab(), box(-7, -5, -1, 7, 0, 1)};
        break;
    case 5: {
        BrushPtr turned = box(-4, -5, -1, 4, 0, 1);
        // Turned by 45 degrees about y, the corners reach (4 + 1) / sqrt(2), about 3.54, along x
        // and z, which stays inside the slab's outline.
        turned->rotateAround(dVec3(0, 45, 0), dVec3::zero);
        brushes = {slab(), turned};
        break;
    }
    case 6:
        // Both bars have the same bounds and differ only in their random turns.
        brushes = {box(-5, -1, -5, 5, 1, 5), randomlyTurned(box(-4, -5, -1, 4, 0, 1)),
                   randomlyTurned(box(-4, -5, -1, 4, 0, 1))};
        break;
    case 7:
        addRandomBoxes(4, false);
        break;
    // Only 8 gets here, since setupExample has turned away numbers outside 1 to 8.
    default:
        addRandomBoxes(5, true);
        break;
    }
}

void Test_SimpleBSP::addRandomBoxes(int count, bool bFirstLong)
{
    for (int k = 0; k < count; ++k) {
        const bool bLong = bFirstLong && k == 0;
        brushes.push_back(randomlyTurned(
            randomBox(bLong ? LONG_Z_MIN_LOW : RANDOM_MIN_LOW, bLong ? LONG_Z_MAX_HIGH : RANDOM_MAX_HIGH)));
    }
}

// Turns the given brush in place and returns the same pointer. The turn is about the origin, so
// boxes from randomBox still contain it afterwards and all overlap there.
BrushPtr Test_SimpleBSP::randomlyTurned(BrushPtr b)
{
    const double ax = engine::Random::range(-MAX_RANDOM_ANGLE, MAX_RANDOM_ANGLE);
    const double ay = engine::Random::range(-MAX_RANDOM_ANGLE, MAX_RANDOM_ANGLE);
    const double az = engine::Random::range(-MAX_RANDOM_ANGLE, MAX_RANDOM_ANGLE);
    b->rotateAround(dVec3(ax, ay, az), dVec3::zero);
    return b;
}
