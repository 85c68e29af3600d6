// The point under the mouse as the developer scenes take it: the origin of the main camera's
// ray through the mouse position (with an orthographic camera, the pointer's world position).
#pragma once

#include "engine/math/Math.h"

#include <optional>
#include <string_view>

class MouseRay {
public:
    /// None, with a warning naming the caller, when the scene has no main camera.
    static std::optional<engine::Vector3> origin(std::string_view caller);
};
