// Test helpers of the geometry scene pieces: a clean engine per test, an orthographic main
// camera looking along +Z (so the mouse ray's origin is the pointer's (x, y)), mouse drags
// injected frame by frame, and line lookups.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "geometry/scene/DebugLines.h"

#include <gtest/gtest.h>

#include <vector>

namespace scene_testing {

/// Longer than every debug line's time, so a frame sees only the lines it drew itself.
constexpr float FRAME_TIME = 0.25f;

class GeometrySceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Engine::reset();
        engine::Random::initState(7);
    }
    void TearDown() override { engine::Engine::reset(); }

    static engine::Camera* makeCamera()
    {
        engine::GameObject* go = engine::GameObject::create("Camera");
        go->setTag(engine::Camera::MAIN_CAMERA_TAG);
        go->transform().setPosition({0.0f, 0.0f, -10.0f});
        auto* camera = go->addComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5.0f;
        return camera;
    }

    static void step() { engine::Engine::step(FRAME_TIME); }

    /// Moves the mouse over the world point (x, y) of the plane z = 0 (to the pixel (x, y) when
    /// there is no camera).
    static void pointAt(float x, float y)
    {
        const engine::Camera* camera = engine::Camera::main();
        const engine::Vector3 s =
            camera != nullptr ? camera->worldToScreenPoint({x, y, 0.0f}) : engine::Vector3(x, y, 0.0f);
        engine::InputInjector::setMousePosition({s.x, s.y});
    }

    /// Press at `from`, a frame held at `to`, release there: three frames.
    static void drag(engine::Vector2 from, engine::Vector2 to)
    {
        pointAt(from.x, from.y);
        engine::InputInjector::pressMouseButton(0);
        step();
        pointAt(to.x, to.y);
        step();
        engine::InputInjector::releaseMouseButton(0);
        step();
    }

    static void tapKey(engine::KeyCode key)
    {
        engine::InputInjector::pressKey(key);
        step();
        engine::InputInjector::releaseKey(key);
    }

    static std::size_t lineCount(const engine::Color& c) { return DebugLines::liveLines(c).size(); }
};

} // namespace scene_testing
