/*
 * Holds the scene-wide fog, ambient light and skybox values as plain statics, and works out from
 * the current fog values how clearly a surface shows at a distance. The defaults stand both here
 * and in reset(), so a change to one needs the other.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"
#include "engine/render/Material.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool RenderSettings::fog = false;
FogMode RenderSettings::fogMode = FogMode::ExponentialSquared;
Color RenderSettings::fogColor{0.5f, 0.5f, 0.5f, 1.0f};
float RenderSettings::fogStartDistance = 0.0f;
float RenderSettings::fogEndDistance = 300.0f;
float RenderSettings::fogDensity = 0.01f;
Color RenderSettings::ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
float RenderSettings::ambientIntensity = 1.0f;
std::shared_ptr<Material> RenderSettings::skybox;

float RenderSettings::fogFactor(float distance)
{
    if (!fog) {
        return 1.0f;
    }
    // A negative distance counts as 0; otherwise the exponential fogs could return more than 1.
    const float d = std::max(0.0f, distance);
    switch (fogMode) {
    case FogMode::Linear: {
        const float span = fogEndDistance - fogStartDistance;
        // Handled apart to avoid dividing by zero or a negative span.
        if (span <= 0.0f) {
            return d < fogStartDistance ? 1.0f : 0.0f;
        }
        // With the default range of 0 to 300, a distance of 75 gives 225 / 300 = 0.75.
        return std::clamp((fogEndDistance - d) / span, 0.0f, 1.0f);
    }
    case FogMode::Exponential:
        return std::exp(-fogDensity * d);
    case FogMode::ExponentialSquared: {
        // With density 0.01, a distance of 100 gives k = 1 and a factor of about 0.37.
        const float k = fogDensity * d;
        return std::exp(-k * k);
    }
    }
    return 1.0f;
}

void RenderSettings::reset()
{
    fog = false;
    fogMode = FogMode::ExponentialSquared;
    fogColor = Color{0.5f, 0.5f, 0.5f, 1.0f};
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    fogDensity = 0.01f;
    ambientLight = Color{0.2f, 0.2f, 0.2f, 1.0f};
    ambientIntensity = 1.0f;
    skybox.reset();
}

namespace {

// Back to the defaults with the rest of the engine.
const StaticReset staticReset{&RenderSettings::reset};

} // namespace

} // namespace engine
