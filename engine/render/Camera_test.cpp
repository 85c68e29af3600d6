/*
 * Exercises cameras attached to game objects: which one counts as the main camera while components
 * and objects are switched on and off, and how the projection follows the transform and the render
 * target. Cameras register with shared engine state, so the fixture resets the engine after each
 * test and the next one starts without leftovers.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::reset(); }
};

TEST_F(CameraTest, MainCameraIsTheFirstEnabledTaggedOne)
{
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* untagged = GameObject::create("side");
    untagged->addComponent<Camera>();
    GameObject* first = GameObject::create("first");
    first->setTag(Camera::MAIN_CAMERA_TAG);
    Camera* a = first->addComponent<Camera>();
    GameObject* second = GameObject::create("second");
    second->setTag(Camera::MAIN_CAMERA_TAG);
    Camera* b = second->addComponent<Camera>();

    EXPECT_EQ(Camera::main(), a);
    EXPECT_EQ(Camera::allCamerasCount(), 3);
    a->setEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    // With the first camera disabled and the second's object inactive, the untagged camera is
    // still on, yet it must not stand in as main.
    second->setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    a->setEnabled(true);
    EXPECT_EQ(Camera::main(), a);
    // Switched off and on while the second is on, the first keeps its place ahead of it.
    second->setActive(true);
    first->setActive(false);
    EXPECT_EQ(Camera::main(), b);
    first->setActive(true);
    EXPECT_EQ(Camera::main(), a);
    // The list keeps creation order, even though both tagged cameras were off for a while.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{untagged->getComponent<Camera>(), a, b}));
    Object::destroyImmediate(first);
    EXPECT_EQ(Camera::main(), b);
}

TEST_F(CameraTest, ProjectionFollowsTheTransformAndTarget)
{
    GameObject* object = GameObject::create("cam");
    Camera* camera = object->addComponent<Camera>();
    object->transform().setPosition(Vector3(0, 10, 0));
    object->transform().setRotation(Quaternion::euler(90, 0, 0)); // looking straight down
    camera->targetTexture = std::make_shared<RenderTexture>(200, 100, 24);
    EXPECT_EQ(camera->pixelWidth(), 200);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);

    const Ray down = camera->screenPointToRay(Vector3(100, 50, 0));
    EXPECT_NEAR(down.direction.y, -1.0f, 1e-5f);
    // The ray starts on the near plane, which lies below the camera because it looks down from y =
    // 10.
    EXPECT_NEAR(down.origin.y, 10.0f - camera->nearClipPlane, 1e-5f);
    const Vector3 ground = camera->worldToViewportPoint(Vector3(0, 0, 0));
    EXPECT_NEAR(ground.x, 0.5f, 1e-5f);
    EXPECT_NEAR(ground.y, 0.5f, 1e-5f);
    EXPECT_NEAR(ground.z, 10.0f, 1e-5f);

    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(1, 0, 0, 1);
    camera->render();
    // Nothing is in the scene to draw, so the pixel shows the clear colour: red 1 is stored as
    // 255.
    EXPECT_EQ(camera->targetTexture->getPixel32(5, 5).r, 255);
}

} // namespace
} // namespace engine
