/*
 * Creates debug lines as named objects and finds them again by name and colour. Both draw calls
 * build the line first and then schedule its destruction, so a line needs no later cleanup by the
 * caller. No list of lines is kept: the queries scan all game objects each time.
 */
#include "geometry/scene/DebugLines.h"

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"

#include <string>

namespace {

engine::LineRenderer* makeLine(const char* name, const engine::Vector3& from, const engine::Vector3& to,
                               const engine::Color& color)
{
    engine::GameObject* go = engine::GameObject::create(name);
    auto* line = go->addComponent<engine::LineRenderer>();
    line->useWorldSpace = true;
    line->startWidth = DebugLines::LINE_WIDTH;
    line->endWidth = DebugLines::LINE_WIDTH;
    line->startColor = color;
    line->endColor = color;
    // The points are taken as world positions because of useWorldSpace above, so the object's own
    // transform does not matter.
    line->setPositions({from, to});
    return line;
}

} // namespace

engine::LineRenderer* DebugLines::drawLine(const engine::Vector3& from, const engine::Vector3& to,
                                           const engine::Color& color, float duration)
{
    engine::LineRenderer* line = makeLine(LINE_NAME, from, to, color);
    // Negative durations and NaN fail the comparison and become 0. The returned line can still be
    // read until the destruction takes place.
    engine::Object::destroy(&line->gameObject(), duration > 0.0f ? duration : 0.0f);
    return line;
}

engine::LineRenderer* DebugLines::drawGizmoLine(const engine::Vector3& from, const engine::Vector3& to,
                                                const engine::Color& color)
{
    engine::LineRenderer* line = makeLine(GIZMO_NAME, from, to, color);
    engine::Object::destroy(&line->gameObject());
    return line;
}

std::vector<engine::LineRenderer*> DebugLines::liveLines(std::string_view name)
{
    std::vector<engine::LineRenderer*> out;
    for (engine::GameObject* go : engine::GameObject::allGameObjects()) {
        if (go->name() != name || go->isDestroyed()) {
            continue;
        }
        // A timed line carries its delayed destroy from the start; only a finished one is gone.
        if (auto* line = go->getComponent<engine::LineRenderer>()) {
            out.push_back(line);
        }
    }
    return out;
}

std::vector<engine::LineRenderer*> DebugLines::liveLines(const engine::Color& color, std::string_view name)
{
    std::vector<engine::LineRenderer*> out;
    for (engine::LineRenderer* line : liveLines(name)) {
        // Exact comparison, and the start colour is enough because makeLine gives both ends the
        // same one.
        if (line->startColor == color) {
            out.push_back(line);
        }
    }
    return out;
}
