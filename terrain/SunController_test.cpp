/*
 * Steps the engine by fixed times and checks the two components of the sun header through their
 * visible effects. The engine is reset before and after each test, so objects from one test do not
 * reach the next. The sun test covers both sides of the horizon, and the blizzard test follows one
 * full cycle of positions.
 */
#include "terrain/SunController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>

using engine::Engine;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float ANGLE_TOLERANCE = 1e-2f; // [Units: degrees]

class SunControllerTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::reset(); }
    void TearDown() override { Engine::reset(); }
};

TEST_F(SunControllerTest, LightGoesOutBelowTheHorizon)
{
    GameObject* sunObject = GameObject::create("Sun");
    auto* light = sunObject->addComponent<engine::Light>();
    auto* sun = sunObject->addComponent<SunController>();
    sunObject->transform().setEulerAngles(Vector3(10.0f, 0.0f, 0.0f));
    // Switched off beforehand, so that finding it on proves Update enabled it.
    light->setEnabled(false);

    Engine::step(0.2f); // 3 degrees further up
    EXPECT_NEAR(sun->elevationDegrees(), 13.0f, ANGLE_TOLERANCE);
    EXPECT_TRUE(light->isEnabled());

    // After 3 degrees of turning the sun is at -7, still below the horizon; this also exercises
    // the wrap to negative angles.
    sun->transform().setEulerAngles(Vector3(-10.0f, 0.0f, 0.0f));
    Engine::step(0.2f);
    EXPECT_NEAR(sun->elevationDegrees(), -7.0f, ANGLE_TOLERANCE);
    EXPECT_FALSE(light->isEnabled());
    EXPECT_EQ(engine::RenderSettings::ambientLight, engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(SunControllerTest, BlizzardStepsAQuarterTurnPerFrame)
{
    GameObject* parent = GameObject::create("Parent");
    GameObject* snow = GameObject::create("Snow", &parent->transform());
    snow->transform().setLocalPosition(Vector3(1.0f, 2.0f, 3.0f));
    snow->addComponent<BlizzardLocalPosAnim>();
    // The fourth step lands on the starting position, which closes the cycle.
    const Vector3 expected[] = {{3.0f, 2.0f, -1.0f}, {-1.0f, 2.0f, -3.0f}, {-3.0f, 2.0f, 1.0f}, {1.0f, 2.0f, 3.0f}};
    for (const Vector3& e : expected) {
        Engine::step(0.02f);
        // Exact comparison works because each step just swaps coordinates and flips a sign.
        EXPECT_EQ(snow->transform().localPosition(), e);
    }
}

} // namespace
