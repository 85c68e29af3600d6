// One movement step of the player (input, water and ledge tests, ladders, the ground probe, the
// controller move, the step cycle) beside one bare move of the same character controller, in one
// world, so the result reads as the ratio of the player's own work to the engine's move.
#include "creatures/AIObject.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "player/FirstPersonController.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float FRAME = 0.02f; // [Units: s]
constexpr int PLAYER_LAYER = 9;

struct Scene {
    FirstPersonController* player = nullptr;
    engine::CharacterController* controller = nullptr;

    Scene()
    {
        engine::Log::setConsoleEnabled(false);
        engine::Engine::reset();
        engine::GameObject* floor = engine::GameObject::create("Floor");
        floor->transform().setPosition({0.0f, 1.5f, 0.0f});
        floor->addComponent<engine::BoxCollider>()->setSize({200.0f, 1.0f, 200.0f});
        engine::GameObject* object = engine::GameObject::create("Player");
        object->setLayer(PLAYER_LAYER);
        object->transform().setPosition({0.0f, 2.9f, 0.0f});
        controller = object->addComponent<engine::CharacterController>();
        controller->setHeight(1.6f);
        controller->setRadius(0.3f);
        engine::GameObject* camera = engine::GameObject::create("Camera", &object->transform());
        camera->setLayer(PLAYER_LAYER);
        camera->addComponent<engine::Camera>();
        object->addComponent<AIObject>();
        player = object->addComponent<FirstPersonController>();
        player->enablePhysics();
        engine::Physics::syncTransforms();
        for (int i = 0; i < 25; ++i) { // settle on the floor
            engine::Engine::step(FRAME);
        }
    }
    static Scene& get()
    {
        static Scene scene;
        return scene;
    }
};

/// Walks forward and back in turn, so the player stays on the floor however long it runs.
void BM_PlayerMovementStep(benchmark::State& state)
{
    Scene& scene = Scene::get();
    float dir = 1.0f;
    for (auto _ : state) {
        scene.player->setMovementInput(0.0f, dir);
        scene.player->updatePlayerMovement(FRAME, true);
        dir = -dir;
    }
    benchmark::DoNotOptimize(scene.player->transform().position());
}
BENCHMARK(BM_PlayerMovementStep);

/// The same displacement the walking step asks for, handed to the controller alone.
void BM_BareControllerMove(benchmark::State& state)
{
    Scene& scene = Scene::get();
    float dir = 1.0f;
    for (auto _ : state) {
        scene.controller->move(engine::Vector3(0.0f, -9.81f * FRAME * FRAME, 5.0f * FRAME * dir));
        dir = -dir;
    }
    benchmark::DoNotOptimize(scene.controller->transform().position());
}
BENCHMARK(BM_BareControllerMove);

} // namespace
