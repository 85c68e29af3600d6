// The platform services' components as content files and scripts see them.
#include "engine/reflect/EngineTypes.h"

#include "engine/reflect/Reflect.h"
#include "engine/render/Light.h"
#include "engine/services/TimeOfDay.h"

namespace engine {

// Registers the one component type listed here, so that content files and scripts can reach its
// members by name. The registry runs this once, on its first lookup, and joins inherited fields in
// afterwards.
void registerServiceTypes()
{
    // The names given for fogType are matched by position: value 0 reads as RenderSettings, 1 as
    // EvaluateOnly and 2 as Off. The list must therefore stay in the order of the enumerators.
    reflectComponent<TimeOfDay>("engine.TimeOfDay")
        .field("timeline", &TimeOfDay::timeline)
        .field("dayInSeconds", &TimeOfDay::dayInSeconds)
        .field("playTime", &TimeOfDay::playTime)
        .field("fogType", &TimeOfDay::fogType, {"RenderSettings", "EvaluateOnly", "Off"})
        .field("useRenderSettingsFog", &TimeOfDay::useRenderSettingsFog)
        .field("sunTiltDegrees", &TimeOfDay::sunTiltDegrees)
        .field("dayFogColor", &TimeOfDay::dayFogColor)
        .field("nightFogColor", &TimeOfDay::nightFogColor)
        .field("sun", &TimeOfDay::sun)
        .field("sunIntensity", &TimeOfDay::sunIntensity)
        .field("dayAmbientColor", &TimeOfDay::dayAmbientColor)
        .field("nightAmbientColor", &TimeOfDay::nightAmbientColor)
        .property("sunDirection", &TimeOfDay::sunDirection)
        .property("moonDirection", &TimeOfDay::moonDirection)
        .property("sunElevationDegrees", &TimeOfDay::sunElevationDegrees)
        .property("daylight", &TimeOfDay::daylight)
        .property("fogColor", &TimeOfDay::fogColor);
}

} // namespace engine
