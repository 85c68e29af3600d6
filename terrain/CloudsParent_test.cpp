/*
 * Checks the cloud layer on its own: switching by preference, placement of spheres and planes, and
 * the blending of colours. The fixture builds a complete layer with a fresh material on each
 * renderer, and the tests call updateCloudsColor directly with chosen day factors and times, so no
 * frame loop or fog is needed. Only the preference test steps the engine, because it depends on
 * delayed calls.
 */
#include "terrain/CloudsParent.h"

#include "common/Settings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Preferences.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "terrain/WaterManager.h"
#include "terrain/WeatherDef.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::Engine;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float COLOR_TOLERANCE = 1e-5f;
constexpr float DAY = 1.0f;
constexpr float NIGHT = 0.0f;

void expectColor(const Color& actual, const Color& expected)
{
    EXPECT_NEAR(actual.r, expected.r, COLOR_TOLERANCE);
    EXPECT_NEAR(actual.g, expected.g, COLOR_TOLERANCE);
    EXPECT_NEAR(actual.b, expected.b, COLOR_TOLERANCE);
    EXPECT_NEAR(actual.a, expected.a, COLOR_TOLERANCE);
}

class CloudsParentTest : public ::testing::Test {
protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }
    // Stored preferences and statics such as iClouds outlive a single test, so both are cleared
    // before and after it.
    static void resetAll()
    {
        Engine::reset();
        engine::Preferences::deleteAll();
    }
    engine::MeshRenderer* meshUnder(GameObject* parent, const char* name)
    {
        auto* r = GameObject::create(name, &parent->transform())->addComponent<engine::MeshRenderer>();
        r->setSharedMaterial(std::make_shared<engine::Material>());
        return r;
    }
    CloudsParent* makeLayer()
    {
        GameObject* root = GameObject::create("Clouds");
        // The root stays inactive until all four renderers are set, because Awake takes the
        // materials from the spheres and would find none if it ran on addComponent.
        root->setActive(false);
        auto* layer = root->addComponent<CloudsParent>();
        layer->sphere_low = meshUnder(root, "SphereLow");
        layer->sphere_high = meshUnder(root, "SphereHigh");
        layer->plane_low = meshUnder(root, "PlaneLow");
        layer->plane_high = meshUnder(root, "PlaneHigh");
        root->setActive(true);
        return layer;
    }
};

TEST_F(CloudsParentTest, PreferenceSwitchesTheLayerAfterTheDelayedRechecks)
{
    Settings::Set_CloudsQuality(1);
    CloudsParent* layer = makeLayer();
    // Awake only schedules the reads. The step of 0.2 s passes the first recheck at 0.1 s but not
    // the second at 0.5 s.
    EXPECT_EQ(CloudsParent::iClouds, 0);
    Engine::step(0.2f);
    EXPECT_EQ(CloudsParent::iClouds, 1);
    EXPECT_TRUE(layer->gameObject().activeSelf());

    Settings::Set_CloudsQuality(0);
    CloudsParent::onCloudsDrawSettingChanged();
    EXPECT_FALSE(layer->gameObject().activeSelf());
}

TEST_F(CloudsParentTest, SpheresSitAtWaterLevelBeyondTheFarClip)
{
    GameObject::create("Water")->addComponent<WaterManager>()->transform().setPosition(Vector3(0.0f, -2.0f, 0.0f));
    CloudsParent* layer = makeLayer();
    // Set directly, since no engine step runs here to trigger a recheck.
    CloudsParent::iClouds = 1;
    layer->updateCloudsColor(DAY, 500.0f, Vector3(10.0f, 30.0f, -4.0f), 0.1f);
    EXPECT_EQ(layer->sphere_low->transform().localScale(), Vector3::one() * 6000.0f);
    EXPECT_EQ(layer->sphere_high->transform().localScale(), Vector3::one() * 6000.0f);
    EXPECT_EQ(layer->transform().position(), Vector3(10.0f, -2.0f, -4.0f));
    EXPECT_FALSE(layer->plane_low->gameObject().activeSelf());

    layer->type = CloudsType::Planar;
    layer->updateCloudsColor(DAY, 500.0f, Vector3(10.0f, 30.0f, -4.0f), 0.1f);
    // Planes take the camera's height, so y changes from -2 to 30 for the same arguments.
    EXPECT_EQ(layer->transform().position(), Vector3(10.0f, 30.0f, -4.0f));
    EXPECT_TRUE(layer->plane_high->gameObject().activeSelf());
    EXPECT_FALSE(layer->sphere_high->gameObject().activeSelf());
}

TEST_F(CloudsParentTest, ColoursBlendByDayAndDarkenAtNight)
{
    CloudsParent* layer = makeLayer();
    CloudsParent::iClouds = 1;
    // A day factor of 0 shows the pure night colour, however far the day colours have blended.
    layer->updateCloudsColor(NIGHT, 500.0f, Vector3(), 1.0f);
    expectColor(layer->matLow->color(), layer->nightLowColor);
    expectColor(layer->matHigh->color(), layer->nighttHighColor);

    // 1 / 0.05 = 20 seconds, which lands on the default colours from any starting colour.
    const float jump = 1.0f / CloudsParent::COLOR_BLEND_RATE; // lerp factor 1
    layer->updateCloudsColor(DAY, 500.0f, Vector3(), jump);
    expectColor(layer->matLow->color(), layer->defaultLowColor);
    expectColor(layer->matHigh->color(), layer->defaultHighColor);

    const Color storm{0.3f, 0.3f, 0.35f, 0.9f};
    auto* storming = GameObject::create("Storm")->addComponent<WeatherDef>();
    storming->bHasCloudsColor = true;
    storming->cloudsColor = storm;
    WeatherDef::setupWeather(storming);
    layer->updateCloudsColor(DAY, 500.0f, Vector3(), 2.0f); // 10 % of the way
    // Red goes from 1.0 to 0.93, a tenth of the way to 0.3.
    expectColor(layer->curLowColor, Color::lerp(layer->defaultLowColor, storm, 0.1f));

    const Color frozen = layer->curLowColor;
    CloudsParent::iClouds = 0;
    // With iClouds at 0 the call returns before blending, and the next blend goes on from the
    // frozen value: red 0.93 then becomes 0.867.
    layer->updateCloudsColor(DAY, 500.0f, Vector3(), 2.0f);
    expectColor(layer->curLowColor, frozen);
    CloudsParent::iClouds = 1;
    layer->updateCloudsColor(DAY, 500.0f, Vector3(), 2.0f);
    expectColor(layer->curLowColor, Color::lerp(frozen, storm, 0.1f));
}

} // namespace
