#include "terrain/LazyClouds.h"

#include "engine/core/Time.h"
#include "terrain/ShaderGlobals.h"

void LazyClouds::Update()
{
    ShaderGlobals::setGlobalFloat("ls_time", engine::Time::time() * LS_CloudTimeScale * TIME_FACTOR);
    ShaderGlobals::setGlobalFloat("ls_cloudscale", LS_CloudScale);
    ShaderGlobals::setGlobalFloat("ls_cloudscattering", LS_CloudScattering);
    ShaderGlobals::setGlobalFloat("ls_cloudintensity", LS_CloudIntensity);
    ShaderGlobals::setGlobalFloat("ls_cloudsharpness", LS_CloudSharpness);
    ShaderGlobals::setGlobalFloat("ls_shadowscale", LS_ShadowScale);
    ShaderGlobals::setGlobalFloat("ls_cloudthickness", LS_CloudThickness);
    ShaderGlobals::setGlobalVector("ls_cloudcolor",
                                   engine::Vector4(LS_CloudColor.x, LS_CloudColor.y, LS_CloudColor.z, 0.0f));
    ShaderGlobals::setGlobalFloat("ls_distScale", LS_DistScale);
}
