// A light source: its kind, colour, reach and strength. Nothing is lit headless; the game reads and
// sets these (sun intensity, torch range).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

enum class LightType { Spot, Directional, Point, Area };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    LightType type = LightType::Point;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;
    float range = 10.0f;     ///< point and spot [Units: m]
    float spotAngle = 30.0f; ///< full cone angle [Units: degrees]
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;
    int cullingMask = -1;
};

} // namespace engine
