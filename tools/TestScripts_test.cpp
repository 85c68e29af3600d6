/*
 * Drives the small test components of TestScripts and the MyScreenshotMaker through a real engine
 * loop, with injected keys, mouse buttons and hand-stepped frames. The fixture resets the engine
 * around every test; inside a test, objects are created first, input is then injected, and
 * frames() lets the components react before anything is checked. Several tests also run the case
 * without a camera, player or maze, where nothing may happen. The last test writes real PNG files,
 * so it moves the working directory into a scratch folder for its duration.
 */
#include "tools/TestScripts.h"

#include "creatures/AIObject.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "engine/io/DateTime.h"
#include "engine/io/Files.h"
#include "engine/io/ScratchFolder.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngCodec.h"
#include "player/FirstPersonController.h"
#include "tools/MyScreenshotMaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using engine::InputInjector;
using engine::KeyCode;
using engine::Vector3;

// Seconds per stepped frame. Expected values build on it: 25 frames are 0.5 s of holding a key.
constexpr float DT = 0.02f;

// Resets on both sides of a test matter because balls() searches all game objects: a ball left
// over from another test would be counted too.
class TestScriptsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override { engine::Engine::reset(); }

    static void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            engine::Engine::step(DT);
        }
    }
    // Sets both the tag and the Camera component, since the tests rely on this object being the
    // main camera. The rotation stays at its default, so the view looks along +z, which the
    // velocity and near plane checks depend on.
    static engine::GameObject* mainCamera(const Vector3& at)
    {
        engine::GameObject* eye = engine::GameObject::create("Eye");
        eye->setTag(engine::Camera::MAIN_CAMERA_TAG);
        eye->addComponent<engine::Camera>();
        eye->transform().setPosition(at);
        return eye;
    }
    // A ball is recognised by having a sphere collider and a rigid body together; an object with
    // only one of them is not counted. The pointers belong to the game objects and are valid only
    // as long as those live.
    static std::vector<engine::RigidBody*> balls()
    {
        std::vector<engine::RigidBody*> out;
        for (engine::GameObject* g : engine::GameObject::allGameObjects()) {
            if (g->getComponent<engine::SphereCollider>() != nullptr && g->getComponent<engine::RigidBody>()) {
                out.push_back(g->getComponent<engine::RigidBody>());
            }
        }
        return out;
    }
};

} // namespace

TEST_F(TestScriptsTest, BallShootPushesByTheTimeBWasHeld)
{
    engine::GameObject::create("Shooter")->addComponent<BallShoot>();
    engine::GameObject* eye = mainCamera(Vector3(0, 100, 0));
    InputInjector::setMousePosition({960.0f, 540.0f}); // the centre: the ray runs forward
    InputInjector::pressKey(KeyCode::B);
    frames(25); // 0.5 s held
    // The ball is expected on release, not on press, because the length of the hold decides the
    // force. One more frame is needed for the component to see the release.
    InputInjector::releaseKey(KeyCode::B);
    frames(1);
    const auto shot = balls();
    ASSERT_EQ(shot.size(), 1u);
    EXPECT_EQ(shot[0]->collisionDetectionMode(), engine::CollisionDetectionMode::Continuous);
    // In the frame that creates it the ball has not moved yet, so exact equality with the eye's
    // position holds here and would not after the next frame.
    EXPECT_EQ(shot[0]->transform().position(), eye->transform().position());
    const float scale = shot[0]->transform().localScale().x;
    // Only a range is checked, as the size is not one fixed value.
    EXPECT_TRUE(scale >= 0.1f && scale <= 0.6f);
    frames(1);
    // A force of 500 for one fixed step of a body of mass 1 adds 500 x step along the ray.
    const Vector3 v = shot[0]->velocity();
    // With a fixed step of 0.02 s, for example, the expected speed is 500 x 0.02 = 10. The y part
    // is not checked.
    EXPECT_NEAR(v.z, 500.0f * engine::Time::fixedDeltaTime(), 0.05f);
    EXPECT_NEAR(v.x, 0.0f, 1e-3f);

    // The first ball stays in the scene when the eye goes, so a refused second shot shows as a
    // count of 1, not 0.
    engine::Object::destroyImmediate(eye);
    InputInjector::pressKey(KeyCode::B);
    frames(2);
    InputInjector::releaseKey(KeyCode::B);
    frames(1);
    EXPECT_EQ(balls().size(), 1u) << "no main camera: no ball";
}

TEST_F(TestScriptsTest, CamBallShootNeedsAMainCamera)
{
    engine::GameObject::create("Shooter")->addComponent<CamBallShoot>();
    InputInjector::pressMouseButton(0);
    frames(1);
    EXPECT_TRUE(balls().empty());
    // The release gets a frame of its own, so that the later press counts as a new one and not as
    // the first still being held.
    InputInjector::releaseMouseButton(0);
    frames(1);
    mainCamera(Vector3(0, 50, 0));
    InputInjector::pressMouseButton(0);
    frames(1);
    const auto shot = balls();
    ASSERT_EQ(shot.size(), 1u);
    EXPECT_EQ(shot[0]->transform().localScale(), Vector3(0.1f, 0.1f, 0.1f));
    // The eye stands at z 0 and looks along +z, so the ball's z equals the near plane distance,
    // 0.3.
    EXPECT_NEAR(shot[0]->transform().position().z, 0.3f, 1e-3f) << "from the view's near plane centre";
}

TEST_F(TestScriptsTest, TrackedVehicleDrivesTurnsAndScrollsItsTracks)
{
    engine::GameObject* tank = engine::GameObject::create("Tank");
    auto* control = tank->addComponent<SimpleControl>();
    engine::GameObject* wheel = engine::GameObject::create("Wheel", &tank->transform());
    engine::GameObject* track = engine::GameObject::create("Track", &tank->transform());
    auto shared = std::make_shared<engine::Material>();
    track->addComponent<engine::MeshRenderer>()->setSharedMaterial(shared);
    // Only the left side is filled in; the right wheels and track stay unset, so the test also
    // covers a vehicle with missing parts.
    control->LeftWheels = {wheel};
    control->LeftTrack = track;
    InputInjector::pressKey(KeyCode::W);
    frames(3);
    EXPECT_NEAR(tank->transform().position().z, 3.0f, 1e-4f) << "1 per frame forward";
    // Wheels roll 2 degrees per frame, so 3 frames give 6. Like the driving, this goes by frames
    // and not by seconds.
    EXPECT_NEAR(wheel->transform().localEulerAngles().x, 6.0f, 1e-3f);
    auto* renderer = track->getComponent<engine::MeshRenderer>();
    // Unlike the wheels, the track scrolls by time: 2 per second over 3 frames of 0.02 s is 0.12.
    // The renderer is asked again for its material because scrolling has replaced the shared one
    // by an instance.
    EXPECT_NEAR(renderer->sharedMaterial()->mainTextureOffset().y, 3 * 2.0f * DT, 1e-5f);
    EXPECT_EQ(shared->mainTextureOffset().y, 0.0f) << "the renderer's own instance scrolls";
    InputInjector::releaseKey(KeyCode::W);
    InputInjector::pressKey(KeyCode::D);
    frames(2);
    // Two frames of turning at 1 degree each. W was released before, so only the turn is at work.
    EXPECT_NEAR(tank->transform().eulerAngles().y, 2.0f, 1e-3f);
}

TEST_F(TestScriptsTest, HealerAndMaze)
{
    engine::GameObject::create("Healer")->addComponent<HealPlayerEveryFrame>();
    frames(1); // no player: nothing
    engine::GameObject* playerObject = engine::GameObject::create("Player");
    AIObject* own = playerObject->addComponent<AIObject>();
    own->bIsLocalPlayer = true; // authored so on the player template
    own->team = AIObjectType::TeamPlayer;
    auto* player = playerObject->addComponent<FirstPersonController>();
    // Health 0 is the hard case: the healer has to revive the player, not just top up a living
    // one.
    player->setHealth(0.0f);
    player->bar_food = 10.0f;
    frames(1);
    EXPECT_EQ(player->getHealth(), 100.0f);
    EXPECT_NEAR(player->bar_food, 100.0f, 0.01f) << "a dead player is brought back whole";

    EXPECT_FALSE(MyMaze::isVisible());
    MyMaze::toggle(); // no maze: nothing
    engine::GameObject* maze = engine::GameObject::create("Maze");
    maze->addComponent<MyMaze>();
    // No frame runs between adding the component and this check, so the maze must be known as soon
    // as it is added.
    EXPECT_TRUE(MyMaze::isVisible());
    MyMaze::toggle();
    EXPECT_FALSE(maze->activeSelf());
    EXPECT_FALSE(MyMaze::isVisible());
    // The maze object is inactive at this point, so toggle() must still reach it while it is
    // switched off; otherwise it could never be shown again.
    MyMaze::toggle();
    EXPECT_TRUE(maze->activeSelf());
}

TEST_F(TestScriptsTest, ScreenshotNames)
{
    auto* maker = engine::GameObject::create("Shots")->addComponent<MyScreenshotMaker>();
    const auto& types = maker->getTypes();
    // A fixed moment makes the whole name predictable, including the padding of the seconds: 2
    // becomes "02".
    const engine::DateTime at = engine::DateTime::fromCalendar(2026, 12, 17, 17, 36, 2, engine::DateTimeKind::Local);
    // The expected names also pin the order of the table: 0 portrait phone, 1 landscape phone, 2
    // portrait tablet, 3 landscape tablet.
    EXPECT_EQ(MyScreenshotMaker::ScreenShotName(types[0], 1242, 2208, "M", at),
              "screenshots/screen_M_Portrait-Phone_1242x2208_2026-12-17_17-36-02.png");
    EXPECT_EQ(MyScreenshotMaker::ScreenShotName(types[1], types[1].w, types[1].h, "M", at),
              "screenshots/screen_M_Landscape-Phone_2208x1242_2026-12-17_17-36-02.png");
    EXPECT_EQ(MyScreenshotMaker::ScreenShotName(types[3], types[3].w, types[3].h, "M", at),
              "screenshots/screen_M_Landscape-Tablet_2732x2048_2026-12-17_17-36-02.png");
    EXPECT_EQ(MyScreenshotMaker::ScreenShotNameSimple(640, 480, "pre", at),
              "screenshots/screen_pre_640x480_2026-12-17_17-36-02.png");
    // Without a time argument the current time goes into the name, so only the start and the
    // length can be compared. The length is constant because each date and time part has a fixed
    // width.
    const std::string now = MyScreenshotMaker::ScreenShotName(types[2], 1, 2, "x");
    EXPECT_EQ(now.rfind("screenshots/screen_x_Portrait-Tablet_1x2_", 0), 0u);
    EXPECT_EQ(now.size(), std::string("screenshots/screen_x_Portrait-Tablet_1x2_2026-12-17_17-36-02.png").size());

    maker->TakeHiResShot();
    EXPECT_TRUE(maker->isHiResShotAsked());
}

TEST_F(TestScriptsTest, ScreenshotsDrawTheMainCameraAtEachSizeOfTheTable)
{
    // The names are relative to the working directory, so the test works in a folder of its own.
    engine::ScratchFolder scratch;
    // Restores the working directory on every way out, including an early return from a failed
    // ASSERT. It is declared after scratch and so destroyed before it, which means the process has
    // left the folder by the time scratch ends. `before` is initialised ahead of the constructor
    // body, while the old directory is still current.
    struct WorkIn {
        std::filesystem::path before = std::filesystem::current_path();
        explicit WorkIn(const std::filesystem::path& folder) { std::filesystem::current_path(folder); }
        WorkIn(const WorkIn&) = delete;
        WorkIn& operator=(const WorkIn&) = delete;
        ~WorkIn() { std::filesystem::current_path(before); }
    } workIn(scratch.path());
    auto* maker = engine::GameObject::create("Shots")->addComponent<MyScreenshotMaker>();
    {
        engine::LogCapture capture;
        EXPECT_FALSE(maker->convertScreenshot("screenshots/x.png", 8, 8, scrOr::Landscape));
        EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "no main camera"));
    }
    EXPECT_FALSE(std::filesystem::exists("screenshots")) << "nothing without a camera";

    engine::GameObject* eye = engine::GameObject::create("Eye");
    eye->setTag(engine::Camera::MAIN_CAMERA_TAG);
    auto* camera = eye->addComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    // Opaque blue, so that the third byte of the first decoded pixel must be 255 if the camera
    // really drew the picture.
    camera->backgroundColor = engine::Color(0, 0, 1, 1);
    // Portrait asked with landscape sides: the sides are swapped.
    ASSERT_TRUE(maker->convertScreenshot("screenshots/x.png", 30, 20, scrOr::Portrait));
    const auto bytes = engine::Files::readAll("screenshots/x.png", 1u << 20);
    ASSERT_TRUE(bytes.has_value());
    const auto image = engine::PngCodec::decode(*bytes);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 20);
    EXPECT_EQ(image->height, 30);
    EXPECT_EQ(image->rgba[2], 255) << "the camera's background";

    auto handle = maker->startRoutine(maker->TakeScreenshoot());
    // Both routines run side by side: the first covers the four table sizes, the second the screen
    // size. Two frames are enough to finish the first and have all files written.
    maker->startRoutine(maker->TakeScreenshootSingle());
    EXPECT_TRUE(handle.isRunning()) << "it resumes a frame later";
    frames(2);
    EXPECT_FALSE(handle.isRunning());
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("screenshots")) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 6u) << "four sizes of the table, one of the screen, and x.png";
    // The names contain the current time, so only the part with type and size is searched. The
    // closing underscore keeps a height from matching the beginning of a longer number.
    for (const char* size : {"Landscape-Phone_2208x1242_", "Landscape-Tablet_2732x2048_", "Portrait-Phone_1242x2208_",
                             "Portrait-Tablet_2048x2732_"}) {
        EXPECT_TRUE(std::any_of(names.begin(), names.end(), [size](const std::string& n) {
            return n.find(size) != std::string::npos;
        })) << size;
    }
    const std::string screen =
        std::to_string(engine::Camera::screenWidth()) + "x" + std::to_string(engine::Camera::screenHeight()) + "_";
    EXPECT_TRUE(std::any_of(names.begin(), names.end(),
                            [&screen](const std::string& n) { return n.find(screen) != std::string::npos; }));
}
