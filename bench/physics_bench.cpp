// Raycasts and sphere casts against 10,000 static boxes: the engine's queries beside the same
// query called on Bullet directly, in one world, so the results read as a ratio.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <vector>

namespace {

// Times single ray and sphere queries over a shared field of boxes, once through the engine's
// physics layer and once on the Bullet world underneath it. The scene is built on first use and
// then kept, so the four benchmarks query the same boxes with the same 256 precomputed rays. Each
// loop steps through those rays and wraps round, which spreads the timing over many directions.
// The Bullet variants fetch the native world only after the scene exists, because building the
// scene resets the engine.
constexpr int GRID = 100;       // 100 x 100 boxes
constexpr float SPACING = 3.0f; // [Units: m]
constexpr int RAYS = 256;

struct Scene {
    std::vector<engine::Vector3> origins;
    std::vector<engine::Vector3> directions;

    Scene()
    {
        engine::Log::setConsoleEnabled(false);
        engine::Engine::reset();
        for (int x = 0; x < GRID; ++x) {
            for (int z = 0; z < GRID; ++z) {
                engine::GameObject* g = engine::GameObject::create("box");
                // Five height levels from 0.5 to 2.5 keep the field from being flat: x = 1, z = 2
                // gives 13 % 5 = 3, so y = 0.5 + 3 * 0.5 = 2.0.
                g->transform().setPosition({x * SPACING, 0.5f + (x * 7 + z * 3) % 5 * 0.5f, z * SPACING});
                g->addComponent<engine::BoxCollider>();
            }
        }
        // No frame is stepped in this benchmark, so the new positions are passed to physics here,
        // before the first query.
        engine::Physics::syncTransforms();
        for (int i = 0; i < RAYS; ++i) {
            const float a = i * 0.37f;
            // Origins lie on a circle of radius 40 round the grid's middle (150, 150). A 100 m ray
            // therefore stays between 10 and 290 on x and z, inside the 0 to 297 the box centres
            // span.
            origins.push_back(
                {GRID * SPACING * 0.5f + std::cos(a) * 40.0f, 1.2f, GRID * SPACING * 0.5f + std::sin(a) * 40.0f});
            // Unit length matters: the Bullet loops multiply the direction by LENGTH to get the
            // end point, so any other length would change their reach.
            directions.push_back(engine::Vector3(std::cos(a * 1.7f), -0.05f, std::sin(a * 1.7f)).normalized());
        }
    }
    static Scene& get()
    {
        static Scene scene;
        return scene;
    }
};

btCollisionWorld& nativeWorld()
{
    return *static_cast<btCollisionWorld*>(engine::PhysicsSystem::get().world().nativeWorld());
}

constexpr float LENGTH = 100.0f;

void BM_EngineRaycast(benchmark::State& state)
{
    Scene& s = Scene::get();
    int i = 0;
    for (auto _ : state) {
        engine::RaycastHit hit;
        benchmark::DoNotOptimize(engine::Physics::raycast(s.origins[i], s.directions[i], hit, LENGTH));
        i = (i + 1) % RAYS;
    }
}

void BM_BulletRaycast(benchmark::State& state)
{
    Scene& s = Scene::get();
    btCollisionWorld& world = nativeWorld();
    int i = 0;
    for (auto _ : state) {
        const btVector3 from(s.origins[i].x, s.origins[i].y, s.origins[i].z);
        // Bullet takes two end points instead of a direction and a distance; the conversion is
        // part of the timed work.
        const btVector3 to = from + btVector3(s.directions[i].x, s.directions[i].y, s.directions[i].z) * LENGTH;
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        world.rayTest(from, to, cb);
        benchmark::DoNotOptimize(cb.hasHit());
        i = (i + 1) % RAYS;
    }
}

void BM_EngineSphereCast(benchmark::State& state)
{
    Scene& s = Scene::get();
    int i = 0;
    for (auto _ : state) {
        engine::RaycastHit hit;
        benchmark::DoNotOptimize(engine::Physics::sphereCast(s.origins[i], 0.3f, s.directions[i], hit, LENGTH));
        i = (i + 1) % RAYS;
    }
}

void BM_BulletSphereCast(benchmark::State& state)
{
    Scene& s = Scene::get();
    btCollisionWorld& world = nativeWorld();
    // Same 0.3 radius as the engine's cast, and made once outside the loop so that its
    // construction is not timed.
    btSphereShape sphere(0.3f);
    int i = 0;
    for (auto _ : state) {
        const btVector3 from(s.origins[i].x, s.origins[i].y, s.origins[i].z);
        const btVector3 to = from + btVector3(s.directions[i].x, s.directions[i].y, s.directions[i].z) * LENGTH;
        btCollisionWorld::ClosestConvexResultCallback cb(from, to);
        world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                              btTransform(btQuaternion::getIdentity(), to), cb);
        benchmark::DoNotOptimize(cb.hasHit());
        i = (i + 1) % RAYS;
    }
}

BENCHMARK(BM_EngineRaycast);
BENCHMARK(BM_BulletRaycast);
BENCHMARK(BM_EngineSphereCast);
BENCHMARK(BM_BulletSphereCast);

} // namespace
