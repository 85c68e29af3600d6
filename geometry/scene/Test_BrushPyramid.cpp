/*
 * Builds one pyramid brush at the start and shows it; no brush is kept, and there is no work per
 * frame.
 */
#include "geometry/scene/Test_BrushPyramid.h"

#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "geometry/scene/TestSceneObjects.h"

namespace {

const auto testBrushPyramidType = engine::reflectComponent<Test_BrushPyramid>("Test_BrushPyramid")
                                      .usedBy(engine::TypeUse::KernelTest)
                                      .field("mat", &Test_BrushPyramid::mat);

} // namespace

Test_BrushPyramid::~Test_BrushPyramid() = default;

void Test_BrushPyramid::Start()
{
    // The bounds make it 2 wide, 5 high and 2 deep.
    TestSceneObjects::showBrush(Brush::brushPyramidFromBounds(dVec3(-1, -1, -1), dVec3(1, 4, 1)), mat);
}
