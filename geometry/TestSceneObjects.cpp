/*
 * Developer helpers that show brushes, planes and BSP faces as scene objects, leaving the building
 * to BrushObjects, and that remove objects again by name.
 */
#include "geometry/TestSceneObjects.h"

#include "engine/core/GameObject.h"
#include "geometry/BrushObjects.h"
#include "geometry/dBSPSimple.h"

void TestSceneObjects::removeAllByName(std::string_view s)
{
    // The loop ends when find returns null, so each pass must take its object out of find's reach
    // at once.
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
