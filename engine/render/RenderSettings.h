// Scene-wide drawing settings: fog and ambient light. One set for the whole program.
#pragma once

#include "engine/math/Math.h"

#include <memory>

namespace engine {

class Material;

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings {
public:
    static bool fog;
    static FogMode fogMode;
    static Color fogColor;
    static float fogStartDistance; ///< linear fog [Units: m]
    static float fogEndDistance;   ///< linear fog [Units: m]
    static float fogDensity;       ///< exponential fogs
    static Color ambientLight;
    static float ambientIntensity;
    static std::shared_ptr<Material> skybox;

    /// How much of a surface at `distance` shows through the fog: 1 clear, 0 fully fogged; 1 when
    /// fog is off. Linear fog with end <= start is a wall at the start. [Units: m]
    static float fogFactor(float distance);
    /// Back to the defaults (tests, scene resets).
    static void reset();
};

} // namespace engine
