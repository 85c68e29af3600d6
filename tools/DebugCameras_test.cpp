/*
 * Drives the scene cameras through the running engine: a test builds a few objects, injects keys,
 * mouse moves or scrolling, steps whole frames and then compares transforms and getters with
 * values worked out by hand. The engine and the injected input are global, so the fixture resets
 * them around a test. Within one test a pressed key or button stays down until it is released, and
 * camera state carries over from one phase to the next, so the order of the steps matters.
 */
#include "tools/DebugCameras.h"

#include "creatures/AIObject.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::InputInjector;
using engine::KeyCode;
using engine::Vector3;

// One frame at 60 per second. The expected values below rest on it: 120 frames are two seconds.
constexpr float DT = 1.0f / 60.0f;

class DebugCamerasTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override { engine::Engine::reset(); }

    static void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            engine::Engine::step(DT);
        }
    }
    /// A euler reading as a signed angle.
    static float signedDegrees(float reading) { return reading > 180.0f ? reading - 360.0f : reading; }
};

} // namespace

TEST_F(DebugCamerasTest, FlyCameraPitchReadingsWrapAndAreLimited)
{
    engine::GameObject* cam = engine::GameObject::create("Fly");
    cam->addComponent<FlyCamera>();
    // A pitch reading above 180 counts as negative before the limit applies: 300 is -60 and stays,
    // 280 is -80 and is held at -70, 75 is held at 70, 20 passes unchanged.
    for (const auto& [reading, expected] :
         {std::pair{300.0f, -60.0f}, std::pair{280.0f, -70.0f}, std::pair{75.0f, 70.0f}, std::pair{20.0f, 20.0f}}) {
        cam->transform().setEulerAngles(Vector3(reading, 40.0f, 0.0f));
        frames(1);
        EXPECT_NEAR(signedDegrees(cam->transform().eulerAngles().x), expected, 1e-3f) << reading;
        EXPECT_NEAR(cam->transform().eulerAngles().y, 40.0f, 1e-3f) << "no mouse look without the right button";
    }
    InputInjector::pressMouseButton(1);
    // The 100 pixel move arrives as 10 units of mouse axis, which camSens 2.15 turns into 21.5
    // degrees on top of the 40 set above.
    InputInjector::setMousePosition({100.0f, 0.0f});
    frames(1);
    EXPECT_EQ(engine::Input::cursorLockState(), engine::CursorLockMode::Locked);
    EXPECT_NEAR(cam->transform().eulerAngles().y, 40.0f + 10.0f * 2.15f, 1e-2f);
    InputInjector::releaseMouseButton(1);
    frames(1);
    EXPECT_EQ(engine::Input::cursorLockState(), engine::CursorLockMode::None);
}

TEST_F(DebugCamerasTest, FlyCameraKeysAndRun)
{
    engine::GameObject* cam = engine::GameObject::create("Fly");
    auto* fly = cam->addComponent<FlyCamera>();
    InputInjector::pressKey(KeyCode::W);
    InputInjector::pressKey(KeyCode::S);
    frames(1);
    EXPECT_EQ(fly->getLastVelocity(), Vector3(0, 0, 0)) << "W and S cancel";
    InputInjector::releaseKey(KeyCode::W);
    InputInjector::releaseKey(KeyCode::S);
    // A and D cancel on x, which leaves Space alone at mainSpeed 5 upwards.
    InputInjector::pressKey(KeyCode::A);
    InputInjector::pressKey(KeyCode::D);
    InputInjector::pressKey(KeyCode::Space);
    frames(1);
    EXPECT_EQ(fly->getLastVelocity(), Vector3(0, 5, 0));
    // D is not released here, so the run below goes along x.
    InputInjector::releaseKey(KeyCode::A);
    InputInjector::releaseKey(KeyCode::Space);

    InputInjector::pressKey(KeyCode::LeftShift);
    // Two seconds with Shift raise totalRun from 1 to 3, and 3 x shiftAdd 25 gives a speed of 75.
    frames(120);
    EXPECT_NEAR(fly->getTotalRun(), 3.0f, 0.02f);
    EXPECT_NEAR(fly->getLastVelocity().x, 75.0f, 0.5f);
    // After two more seconds totalRun is 5. That would give 125, which maxShift cuts to 100.
    frames(120);
    EXPECT_EQ(fly->getLastVelocity().x, 100.0f) << "limited to maxShift";
    InputInjector::releaseKey(KeyCode::LeftShift);
    frames(1);
    EXPECT_NEAR(fly->getTotalRun(), 2.5f, 0.02f) << "halved each frame";
    // Halving goes 2.5, 1.25, then 0.625, which RUN_MIN holds at 1, so five frames are more than
    // enough.
    frames(5);
    EXPECT_EQ(fly->getTotalRun(), 1.0f);

    InputInjector::pressKey(KeyCode::V);
    // Space asks for a climb while D still pushes sideways. Just the height is compared, since x
    // may change.
    InputInjector::pressKey(KeyCode::Space);
    const float y = cam->transform().position().y;
    frames(3);
    EXPECT_EQ(cam->transform().position().y, y) << "V keeps the height";
}

TEST_F(DebugCamerasTest, OrbitZoomsByFiveAndKeepsItsLimits)
{
    engine::GameObject* target = engine::GameObject::create("Target");
    engine::GameObject* cam = engine::GameObject::create("Orbit");
    auto* orbit = cam->addComponent<CameraOrbit>();
    frames(1); // no target: nothing
    EXPECT_EQ(cam->transform().position(), Vector3(0, 0, 0));
    orbit->target = engine::Ref<engine::Transform>(&target->transform());
    orbit->distance = 12.0f;
    // One unit of scroll takes 5 off the distance: 12 becomes 7. Nothing stands between target and
    // camera, so the real separation matches it.
    InputInjector::scrollMouse({0.0f, 1.0f});
    frames(1);
    EXPECT_FLOAT_EQ(orbit->distance, 7.0f);
    EXPECT_NEAR((cam->transform().position() - target->transform().position()).magnitude(), 7.0f, 1e-4f);
    // Two more units go 7 to 2 and then to -3, which distanceMin holds at 0.5.
    InputInjector::scrollMouse({0.0f, 1.0f});
    frames(1);
    InputInjector::scrollMouse({0.0f, 1.0f});
    frames(1);
    EXPECT_FLOAT_EQ(orbit->distance, 0.5f);

    // The three cases are a wrap upwards (-370 + 360 = -10), a wrap downwards (400 - 360 = 40) and
    // a value that needs no wrap but exceeds the maximum.
    EXPECT_EQ(CameraOrbit::ClampAngle(-370.0f, -20.0f, 80.0f), -10.0f);
    EXPECT_EQ(CameraOrbit::ClampAngle(400.0f, -20.0f, 80.0f), 40.0f);
    EXPECT_EQ(CameraOrbit::ClampAngle(100.0f, -20.0f, 80.0f), 80.0f);
}

TEST_F(DebugCamerasTest, CameraCtrlZoomOrbitSpeedAndPan)
{
    engine::GameObject* cam = engine::GameObject::create("Ctrl");
    // The camera starts at the default dist of 400 on the -z side, so the first frame has to leave
    // it where it is.
    cam->transform().setPosition(Vector3(0, 0, -400));
    cam->addComponent<engine::Camera>();
    auto* ctrl = cam->addComponent<CameraCtrl>();
    frames(1);
    EXPECT_NEAR((cam->transform().position() - Vector3(0, 0, -400)).magnitude(), 0.0f, 1e-3f);
    EXPECT_EQ(ctrl->orbitSpeed(), 2.0f) << "3.6 limited to 2";
    ctrl->setDist(200.0f);
    // At 200 the formula gives (200 - 100) / 100 x 1.2 = 1.2, below the cap of 2.
    EXPECT_FLOAT_EQ(ctrl->orbitSpeed(), 1.2f);

    ctrl->setDist(220.0f);
    InputInjector::scrollMouse({0.0f, 1.0f});
    frames(1);
    EXPECT_EQ(ctrl->getDist(), 200.0f) << "220 x 0.87 = 191.4, held at the minimum";
    // Scrolling back multiplies by ZOOM_OUT: 200 x 1.15 = 230.
    InputInjector::scrollMouse({0.0f, -1.0f});
    frames(1);
    EXPECT_FLOAT_EQ(ctrl->getDist(), 230.0f);

    // Fire3 (the middle button) pans: the field of view's half angle in radians.
    ctrl->setDist(400.0f);
    InputInjector::pressMouseButton(2);
    InputInjector::setMousePosition({10.0f, 0.0f});
    frames(1);
    // 1920 x 0.5625 / 1080 is 1, so k is about 0.0855. The 10 pixels are one axis unit, times
    // PAN_RATE 10, and the offset runs against the mouse: about -0.855.
    const float k = 1920.0f * 0.5625f / 1080.0f * std::tan(30.0f * 0.0174532925f) * 400.0f / 1080.0f / 2.5f;
    EXPECT_NEAR(ctrl->getOffCenter().x, -10.0f * k, 1e-4f);
}

TEST_F(DebugCamerasTest, StanceHeightFollowsTheTarget)
{
    engine::GameObject* player = engine::GameObject::create("Player");
    auto* target = player->addComponent<AIObject>();
    auto* height = player->addComponent<CameraViewHeightController>();
    engine::GameObject* stand = engine::GameObject::create("Stand");
    engine::GameObject* crouch = engine::GameObject::create("Crouch");
    height->iconStand = engine::Ref<engine::GameObject>(stand);
    height->iconCrouch = engine::Ref<engine::GameObject>(crouch);
    engine::GameObject* holder = engine::GameObject::create("Holder");
    // The controller moves the parent of the main camera, so the eye needs both the tag and a
    // parent, and the checks read the holder.
    engine::GameObject* eye = engine::GameObject::create("Eye", &holder->transform());
    eye->setTag(engine::Camera::MAIN_CAMERA_TAG);
    eye->addComponent<engine::Camera>();
    // The height 1 equals the standing height, so the first frame has nothing to move. The 3 on x
    // shows later that just y changes.
    holder->transform().setLocalPosition(Vector3(3, 1, 4));

    frames(1);
    EXPECT_TRUE(stand->activeSelf());
    EXPECT_FALSE(crouch->activeSelf());
    InputInjector::pressKey(KeyCode::C);
    frames(1);
    EXPECT_FALSE(height->isStanding());
    EXPECT_TRUE(crouch->activeSelf());
    EXPECT_NEAR(holder->transform().localPosition().y, 1.0f - 2.0f * DT, 1e-5f) << "at most 2 per second";
    // C stays down during these frames, yet the stance does not toggle again. The 0.75 down to
    // crouching takes about 23 frames at 2 per second.
    frames(60);
    EXPECT_NEAR(holder->transform().localPosition().y, 0.25f, 1e-5f);
    EXPECT_EQ(holder->transform().localPosition().x, 3.0f);
    target->health = 0.0f;
    // From 0.25 down to -1.3 is 1.55, about 47 frames, so 120 leave ample time to settle.
    frames(120);
    EXPECT_NEAR(holder->transform().localPosition().y, -1.3f, 1e-5f) << "a dead target sinks";

    engine::GameObject* lonely = engine::GameObject::create("NoTarget");
    lonely->addComponent<CameraViewHeightController>();
    frames(1); // no damageable target: nothing
}

TEST_F(DebugCamerasTest, MouseYawAndSway)
{
    engine::GameObject* turner = engine::GameObject::create("Turner");
    turner->addComponent<MouseRotationScript>();
    // 480 of 1920 pixels is a quarter of the screen: 0.25 x 360 + 180 = 270.
    InputInjector::setMousePosition({480.0f, 0.0f});
    frames(1);
    EXPECT_NEAR(turner->transform().localEulerAngles().y, 270.0f, 1e-3f);

    engine::GameObject* sway = engine::GameObject::create("Sway");
    // The sway is sin of real time multiplied by this amount, so zero gives an expected yaw that
    // does not depend on the clock.
    sway->addComponent<scr_camera>()->rotate_amount = 0.0f;
    frames(2);
    EXPECT_NEAR(sway->transform().eulerAngles().y, 0.0f, 1e-4f);
}
