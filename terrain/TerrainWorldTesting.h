// A small tiled terrain world for tests: a manager with a camera, built as a loaded scene builds
// it (fields first, then the object wakes), stepped until its first preparation.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "terrain/TerrainManager.h"

#include <functional>

namespace terrain_testing {

constexpr float DT = 0.02f;              // [Units: s]
constexpr int MAX_PREPARE_FRAMES = 2000; // far more than a world of 21 tiles needs
constexpr int TEST_RESOLUTION = 16;      // samples asked per side: 17 taken, fast to fill

struct World {
    TerrainManager* manager = nullptr;
    engine::GameObject* camera = nullptr;
    engine::GameObject* water = nullptr;
};

/// A world around a camera at `cameraPosition`; `configure` sets fields before the manager wakes.
inline World makeWorld(const engine::Vector3& cameraPosition,
                       const std::function<void(TerrainManager&)>& configure = {})
{
    World w;
    w.camera = engine::GameObject::create("Camera");
    w.camera->addComponent<engine::Camera>();
    w.camera->transform().setPosition(cameraPosition);
    w.water = engine::GameObject::create("Water");
    engine::GameObject* holder = engine::GameObject::create("TerrainManager");
    holder->setActive(false);
    w.manager = holder->addComponent<TerrainManager>();
    w.manager->cam = w.camera->getComponent<engine::Camera>();
    w.manager->waterObject = w.water;
    w.manager->heightmapResolution = TEST_RESOLUTION;
    if (configure) {
        configure(*w.manager);
    }
    holder->setActive(true);
    return w;
}

/// Steps frames until the world has been prepared once; the frame count, or -1 when it never was.
inline int stepUntilPrepared()
{
    for (int frame = 1; frame <= MAX_PREPARE_FRAMES; ++frame) {
        engine::Engine::step(DT);
        if (!TerrainManager::bLoadWithoutCoroutines) {
            return frame;
        }
    }
    return -1;
}

inline void stepFrames(int count)
{
    for (int i = 0; i < count; ++i) {
        engine::Engine::step(DT);
    }
}

} // namespace terrain_testing
