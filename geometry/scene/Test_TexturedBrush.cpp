/*
 * Shows a single thin box whose sides carry two materials, replacing the earlier display on each
 * resetScene.
 */
#include "geometry/scene/Test_TexturedBrush.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "geometry/scene/TestSceneObjects.h"

namespace {

const auto testTexturedBrushType = engine::reflectComponent<Test_TexturedBrush>("Test_TexturedBrush")
                                       .usedBy(engine::TypeUse::KernelTest)
                                       .field("testMat", &Test_TexturedBrush::testMat)
                                       .field("testMat2", &Test_TexturedBrush::testMat2);

} // namespace

Test_TexturedBrush::~Test_TexturedBrush() = default;

void Test_TexturedBrush::Start()
{
    resetScene();
}

void Test_TexturedBrush::resetScene()
{
    // display can be empty, as on the first call from Start.
    if (display) {
        engine::Object::destroy(display.get());
    }
    brush = Brush::brushFromSizes(0.2, 2, 5);
    // All sides first, then the wall sides over them; in the reverse order testMat2 would cover
    // testMat everywhere.
    brush->setAllSidesMaterial(testMat2);
    brush->setWallSidesMaterial(testMat);
    display = TestSceneObjects::showBrush(brush, nullptr);
}
