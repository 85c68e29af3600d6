/*
 * Publishes the cloud settings as global shader values. Update sends the whole set each time it
 * runs, so a field changed at run time takes effect at the next Update. The string keys are the
 * link to the shader and must match the names it reads.
 */
#include "terrain/LazyClouds.h"

#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "terrain/ShaderGlobals.h"

namespace {

const auto lazyCloudsType = engine::reflectComponent<LazyClouds>("LazyClouds")
                                .field("LS_CloudTimeScale", &LazyClouds::LS_CloudTimeScale)
                                .field("LS_CloudScale", &LazyClouds::LS_CloudScale)
                                .field("LS_CloudScattering", &LazyClouds::LS_CloudScattering)
                                .field("LS_CloudIntensity", &LazyClouds::LS_CloudIntensity)
                                .field("LS_CloudSharpness", &LazyClouds::LS_CloudSharpness)
                                .field("LS_CloudThickness", &LazyClouds::LS_CloudThickness)
                                .field("LS_ShadowScale", &LazyClouds::LS_ShadowScale)
                                .field("LS_DistScale", &LazyClouds::LS_DistScale)
                                .field("LS_CloudColor", &LazyClouds::LS_CloudColor);

} // namespace

void LazyClouds::Update()
{
    // With the default time scale of 2, ls_time advances by 0.5 per second of game time. Changing
    // the scale rescales the whole elapsed time, so the value jumps instead of merely changing
    // speed.
    ShaderGlobals::setGlobalFloat("ls_time", engine::Time::time() * LS_CloudTimeScale * TIME_FACTOR);
    ShaderGlobals::setGlobalFloat("ls_cloudscale", LS_CloudScale);
    ShaderGlobals::setGlobalFloat("ls_cloudscattering", LS_CloudScattering);
    ShaderGlobals::setGlobalFloat("ls_cloudintensity", LS_CloudIntensity);
    ShaderGlobals::setGlobalFloat("ls_cloudsharpness", LS_CloudSharpness);
    ShaderGlobals::setGlobalFloat("ls_shadowscale", LS_ShadowScale);
    ShaderGlobals::setGlobalFloat("ls_cloudthickness", LS_CloudThickness);
    // The colour has three components; the fourth is fixed at 0.
    ShaderGlobals::setGlobalVector("ls_cloudcolor",
                                   engine::Vector4(LS_CloudColor.x, LS_CloudColor.y, LS_CloudColor.z, 0.0f));
    ShaderGlobals::setGlobalFloat("ls_distScale", LS_DistScale);
}
