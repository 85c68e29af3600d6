/*
 * Looks the main camera up afresh on every call, caching nothing, and reduces its ray through the
 * mouse to the start point, dropping the direction.
 */
#include "geometry/scene/MouseRay.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

#include <string>

std::optional<engine::Vector3> MouseRay::origin(std::string_view caller)
{
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        engine::Log::warning(std::string(caller) + ": no main camera to take the mouse ray from");
        return std::nullopt;
    }
    return camera->screenPointToRay(engine::Input::mousePosition()).origin;
}
