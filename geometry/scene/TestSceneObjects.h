// The scene objects the kernel's developer scenes show and clear by name: brushes as
// "DebugBrush" objects, planes as "DebugPlane", compiled BSP faces as one "SidesObject".
#pragma once

#include "geometry/kernel/Brush.h"
#include "geometry/kernel/dPlane.h"

#include <cstdint>
#include <string_view>

namespace engine {
class GameObject;
}

class TestSceneObjects {
public:
    static constexpr const char* DEBUG_BRUSH_NAME = "DebugBrush";
    static constexpr const char* SIDES_OBJECT_NAME = "SidesObject";

    /// While an active object named s exists, it is deactivated and destroyed at once.
    static void removeAllByName(std::string_view s);
    /// The brush as a "DebugBrush" object with a collider, not centred. [mat: opt, no override]
    static engine::GameObject* showBrush(const BrushPtr& brush, const MaterialRef& mat);
    /// The plane as a "DebugPlane" object.
    static engine::GameObject* showPlane(const dPlane& plane, const MaterialRef& mat);
    /// The visible faces of the brushes' face BSP (always splitting) as a "SidesObject".
    static engine::GameObject* showBSP(const BrushList& brushes);
    /// The 2-D scenes' polygon keys this frame: C/V add or remove a side, B/N grow or shrink the
    /// radius by radiusStep, R only resets. True when the scene should be rebuilt.
    static bool readPolygonKeys(std::int32_t& sides, double& radius, double radiusStep);
};
