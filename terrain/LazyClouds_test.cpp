/*
 * Runs the component through real engine steps and reads back the published shader globals. Engine
 * and globals are shared state, so the test resets both before and after itself.
 */
#include "terrain/LazyClouds.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "terrain/ShaderGlobals.h"

#include <gtest/gtest.h>

namespace {

constexpr float TOLERANCE = 1e-5f;

TEST(LazyCloudsTest, FeedsTheCloudShaderEachFrame)
{
    engine::Engine::reset();
    ShaderGlobals::clear();
    auto* clouds = engine::GameObject::create("CloudSphere")->addComponent<LazyClouds>();
    clouds->LS_CloudTimeScale = 4.0f;
    // Two steps add up to 0.5 s, so ls_time should be 0.5 * 4 * 0.25 = 0.5.
    engine::Engine::step(0.25f);
    engine::Engine::step(0.25f);

    // The fallback of -1 makes a value that was never published fail the comparison.
    EXPECT_NEAR(ShaderGlobals::getGlobalFloat("ls_time").value_or(-1.0f), 0.5f * 4.0f * 0.25f, TOLERANCE);
    EXPECT_EQ(ShaderGlobals::getGlobalFloat("ls_distScale"), 10.0f);
    EXPECT_EQ(ShaderGlobals::getGlobalFloat("ls_cloudthickness"), 1.0f);
    const engine::Vector4 color = ShaderGlobals::getGlobalVector("ls_cloudcolor").value_or(engine::Vector4());
    EXPECT_EQ(color.y, 0.9f);
    EXPECT_EQ(color.w, 0.0f);
    EXPECT_FALSE(ShaderGlobals::getGlobalFloat("ls_unknown").has_value());

    ShaderGlobals::clear();
    engine::Engine::reset();
}

} // namespace
