/*
 * Thin helpers that turn brushes, planes and BSP faces into named scene objects through
 * BrushObjects, remove such objects by name, and read the keys that reshape a polygon.
 */
#include "geometry/scene/TestSceneObjects.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "geometry/kernel/dBSPSimple.h"
#include "geometry/scene/BrushObjects.h"

void TestSceneObjects::removeAllByName(std::string_view s)
{
    // Each pass must take the found object out of the search at once; otherwise find would return
    // it again and the loop would not end.
    while (engine::GameObject* go = engine::GameObject::find(s)) {
        go->setActive(false);
        engine::Object::destroyImmediate(go);
    }
}

engine::GameObject* TestSceneObjects::showBrush(const BrushPtr& brush, const MaterialRef& mat)
{
    return BrushObjects::getGameObject(brush, mat, DEBUG_BRUSH_NAME, true, false);
}

engine::GameObject* TestSceneObjects::showPlane(const dPlane& plane, const MaterialRef& mat)
{
    return BrushObjects::getGameObject(plane, mat);
}

engine::GameObject* TestSceneObjects::showBSP(const BrushList& brushes)
{
    const std::unique_ptr<dBSPSimple> bsp = dBSPSimple::buildBSP(brushes, true);
    BrushSideList faces = bsp->getAllGeometry();
    return BrushObjects::convertBrushSidesToGameObject(faces, SIDES_OBJECT_NAME, true);
}

bool TestSceneObjects::readPolygonKeys(std::int32_t& sides, double& radius, double radiusStep)
{
    using engine::Input;
    using engine::KeyCode;
    // The keys are tested independently: C and V in one frame leave sides unchanged but still ask
    // for a rebuild.
    bool bReset = Input::getKeyDown(KeyCode::R);
    if (Input::getKeyDown(KeyCode::C)) {
        ++sides;
        bReset = true;
    }
    if (Input::getKeyDown(KeyCode::V)) {
        --sides;
        bReset = true;
    }
    if (Input::getKeyDown(KeyCode::B)) {
        radius += radiusStep;
        bReset = true;
    }
    if (Input::getKeyDown(KeyCode::N)) {
        radius -= radiusStep;
        bReset = true;
    }
    return bReset;
}
