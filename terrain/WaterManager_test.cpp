/*
 * Builds small water scenes and checks the water manager's level, on/off switch, markers, quality
 * choice, surface crossing and recentring. Much of what is tested is static on WaterManager, so
 * the fixture clears it before and after each test, and a scene has to be built inside the test
 * itself. Level and quality are read straight after the call that changes them. Whatever depends
 * on the camera, on elapsed time or on destruction is checked after Engine::step with a fixed DT.
 */
#include "terrain/WaterManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/io/Preferences.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

using engine::Engine;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float DT = 0.25f;                 // below the engine's per-frame cap
constexpr float POSITION_TOLERANCE = 1e-4f; // [Units: m]

class WaterManagerTest : public ::testing::Test {
protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }
    static void resetAll()
    {
        Engine::reset();
        engine::Preferences::deleteAll();
        // These statics are set back by hand so that one test's values do not carry into the next.
        // The callback matters most: the crossing test installs a lambda that holds a reference to
        // a local counter, which is gone once that test returns.
        WaterManager::bWaterDisabled = false;
        WaterManager::bUnderWater = false;
        WaterManager::onUnderWaterChange = {};
    }
    /// A water object at height y with children named as given; "Variant2" children get two surfaces.
    WaterManager* makeWater(float y, std::initializer_list<const char*> children = {"Low", "Normal", "Best"})
    {
        GameObject* water = GameObject::create("Water");
        water->transform().setPosition(Vector3(0.0f, y, 0.0f));
        water->setActive(false); // children first, then wake as a loaded scene does
        for (const char* name : children) {
            GameObject* child = GameObject::create(name, &water->transform());
            // Both surfaces are made for each child, whatever its name, with Above at index 0 and
            // Below at index 1. The crossing test addresses them by those indices.
            GameObject::create("Above", &child->transform());
            GameObject::create("Below", &child->transform());
        }
        WaterManager* manager = water->addComponent<WaterManager>();
        water->setActive(true);
        return manager;
    }
    static GameObject* child(const WaterManager& water, int index)
    {
        return &water.transform().getChild(index)->gameObject();
    }
    GameObject* makeCamera(const Vector3& position)
    {
        GameObject* cam = GameObject::create("Camera");
        cam->setTag(engine::Camera::MAIN_CAMERA_TAG);
        cam->addComponent<engine::Camera>();
        cam->transform().setPosition(position);
        return cam;
    }
};

TEST_F(WaterManagerTest, LevelFollowsManagerAndSwitch)
{
    EXPECT_EQ(WaterManager::getWaterLevel(), WaterManager::NO_WATER_LEVEL);

    WaterManager* water = makeWater(3.0f);
    EXPECT_EQ(WaterManager::getWaterLevel(), 3.0f);

    // Switching off changes the reported level and deactivates the object; switching on again must
    // bring back the 3 m set by the object's height.
    WaterManager::setWaterEnabled(false);
    EXPECT_EQ(WaterManager::getWaterLevel(), WaterManager::DISABLED_WATER_LEVEL);
    EXPECT_FALSE(water->gameObject().activeSelf());

    WaterManager::setWaterEnabled(true);
    EXPECT_EQ(WaterManager::getWaterLevel(), 3.0f);
    EXPECT_TRUE(water->gameObject().activeSelf());

    WaterManager::setWaterLevel(-2.0f);
    EXPECT_EQ(WaterManager::getWaterLevel(), -2.0f);
}

TEST_F(WaterManagerTest, WithoutManagerEnablingKeepsWaterDisabled)
{
    // With no manager in the scene, this call leaves the disabled level, not the NO_WATER_LEVEL
    // that an untouched scene reports.
    WaterManager::setWaterEnabled(true);
    EXPECT_EQ(WaterManager::getWaterLevel(), WaterManager::DISABLED_WATER_LEVEL);
}

TEST_F(WaterManagerTest, LevelMarkerAppliesWhicheverWakesLater)
{
    // The first marker exists before the water, so the water, made at 1 m, must take over its 7 m.
    // The second wakes after the water and must replace that level at once, with no engine step
    // between.
    GameObject* marker = GameObject::create("Level");
    marker->transform().setPosition(Vector3(0.0f, 7.0f, 0.0f));
    marker->addComponent<WaterLevelObject>();
    makeWater(1.0f);
    EXPECT_EQ(WaterManager::getWaterLevel(), 7.0f);

    GameObject* later = GameObject::create("Level2");
    later->transform().setPosition(Vector3(0.0f, -4.0f, 0.0f));
    later->addComponent<WaterLevelObject>();
    EXPECT_EQ(WaterManager::getWaterLevel(), -4.0f);
}

TEST_F(WaterManagerTest, RemoveWaterMarkerRemovesInEitherOrder)
{
    for (const bool markerFirst : {true, false}) {
        // SetUp runs once per test, not once per pass, so the second order needs its own clean
        // scene.
        resetAll();
        if (markerFirst) {
            GameObject::create("NoWater")->addComponent<RemoveWater>();
        }
        WaterManager* water = makeWater(2.0f);
        // A Ref reads as null once its object is destroyed, so it can still be asked after the
        // step, when a raw pointer could not.
        const engine::Ref<GameObject> waterObject(&water->gameObject());
        if (!markerFirst) {
            GameObject::create("NoWater")->addComponent<RemoveWater>();
        }
        WaterManager::setWaterEnabled(true); // removal is final, even within the frame
        EXPECT_EQ(WaterManager::getWaterLevel(), WaterManager::DISABLED_WATER_LEVEL);
        Engine::step(DT);
        EXPECT_EQ(waterObject.get(), nullptr) << "marker first " << markerFirst;
        EXPECT_EQ(WaterManager::getWaterLevel(), WaterManager::DISABLED_WATER_LEVEL);
    }
}

TEST_F(WaterManagerTest, QualityCountsTheCollisionPlaneButKeepsItsState)
{
    WaterManager* water = makeWater(0.0f, {WaterManager::COLLISION_PLANE_NAME, "Low", "Normal", "Best"});
    GameObject* plane = child(*water, 0);
    EXPECT_TRUE(plane->activeSelf());
    // The quality value is used directly as a child index, and the plane takes part in the count.
    // With the plane at 0, Normal (1) picks the child named "Low" and Best picks child 2; Low
    // lands on the plane itself, which leaves no active water.
    EXPECT_EQ(water->activeWater.get(), nullptr); // stored quality Low (0) is the plane's index

    water->setWaterQuality(WaterQuality::Normal);
    EXPECT_EQ(water->activeWater.get(), child(*water, 1));
    EXPECT_TRUE(child(*water, 1)->activeSelf());
    EXPECT_FALSE(child(*water, 2)->activeSelf());
    EXPECT_FALSE(child(*water, 3)->activeSelf());
    EXPECT_TRUE(plane->activeSelf());

    // The plane was on during the first change; switching it off before the next one shows that a
    // quality change leaves either state alone.
    plane->setActive(false);
    WaterManager::Set_WaterQuality(WaterQuality::Best);
    EXPECT_EQ(water->activeWater.get(), child(*water, 2));
    EXPECT_FALSE(plane->activeSelf());
}

TEST_F(WaterManagerTest, CrossingTheSurfaceSwapsSurfacesOncePerChange)
{
    WaterManager* water = makeWater(0.0f);
    int changes = 0;
    WaterManager::onUnderWaterChange = [&changes] { ++changes; };
    GameObject* cam = makeCamera(Vector3(0.0f, 5.0f, 0.0f));
    const GameObject* variant = water->activeWater.get();
    ASSERT_NE(variant, nullptr);
    auto surface = [variant](int i) { return variant->transform().getChild(i)->gameObject().activeSelf(); };

    Engine::step(DT);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(surface(0));
    EXPECT_FALSE(surface(1));

    cam->transform().setPosition(Vector3(0.0f, -1.0f, 0.0f));
    Engine::step(DT);
    // The second step under water must not call the callback again, so the count stays at 1.
    Engine::step(DT);
    EXPECT_TRUE(WaterManager::bUnderWater);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(surface(0));
    EXPECT_TRUE(surface(1));

    cam->transform().setPosition(Vector3(0.0f, 1.0f, 0.0f));
    Engine::step(DT);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(surface(0));
}

TEST_F(WaterManagerTest, RecentresUnderTheCameraAtMostEveryThreeSeconds)
{
    WaterManager* water = makeWater(0.0f);
    water->onCameraDrawDistChanged(500.0f);
    EXPECT_EQ(water->transform().localScale(), Vector3::one() * 2000.0f); // threshold sqrt(50) m
    GameObject* cam = makeCamera(Vector3(7.0f, 10.0f, 0.0f));

    // 16 steps of 0.25 s make 4 s, longer than the three-second interval, so only the distance can
    // be what holds the water still.
    for (int i = 0; i < 16; ++i) {
        Engine::step(DT);
    }
    EXPECT_EQ(water->transform().position().x, 0.0f); // 7 m is within sqrt(50)

    cam->transform().setPosition(Vector3(7.2f, 10.0f, 0.0f));
    // The interval has already run out, so one step is enough once 7.2 m exceeds the threshold of
    // about 7.07 m.
    Engine::step(DT);
    EXPECT_NEAR(water->transform().position().x, 7.2f, POSITION_TOLERANCE);
    EXPECT_EQ(water->transform().position().y, 0.0f);

    cam->transform().setPosition(Vector3(20.0f, 10.0f, 0.0f));
    for (int i = 0; i < 11; ++i) { // 2.75 s: too soon
        Engine::step(DT);
    }
    EXPECT_NEAR(water->transform().position().x, 7.2f, POSITION_TOLERANCE);
    // The twelfth step completes 3 s. A quarter second is exact in binary floating point, so the
    // sum reaches the limit without rounding error.
    Engine::step(DT);
    EXPECT_NEAR(water->transform().position().x, 20.0f, POSITION_TOLERANCE);
}

TEST_F(WaterManagerTest, MoveMarkerWaitsForTheWater)
{
    GameObject* marker = GameObject::create("MoveHere");
    marker->transform().setPosition(Vector3(30.0f, 9.0f, -5.0f));
    auto* move = marker->addComponent<MoveWaterHereOnStart>();
    Engine::step(DT);
    EXPECT_TRUE(move->isEnabled());

    WaterManager* water = makeWater(1.0f);
    Engine::step(DT);
    EXPECT_FALSE(move->isEnabled());
    // The water takes x and z from the marker but keeps its own height of 1 m instead of the
    // marker's 9 m.
    EXPECT_EQ(water->transform().position(), Vector3(30.0f, 1.0f, -5.0f));
}

} // namespace
