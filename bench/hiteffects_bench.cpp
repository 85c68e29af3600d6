// The surface lookup of a melee hit (triangles of the hit object's visible meshes, tested on the
// CPU) beside the engine's physics raycast against the same mesh as a concave collider, in one
// scene, so the results read as a ratio.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Ray.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "world/RayMeshFast.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// This counts the shots tried, not the shots kept. Scene stores only those that hit, so the
// benchmarks must size their index by the vectors and never by RAYS.
constexpr int RAYS = 256;
constexpr float SHOT_DISTANCE = 3.0f; // [Units: m] the player's reach and a little more

// Both vectors are filled together, so rays[i] and hits[i] describe the same shot. The stored hits
// belong to the objects built in the constructor, so the engine must not be reset while a
// benchmark still uses them.
struct Scene {
    std::vector<engine::Ray> rays;
    std::vector<engine::RaycastHit> hits;

    Scene()
    {
        engine::Log::setConsoleEnabled(false);
        engine::Engine::reset();
        engine::GameObject* rock = engine::GameObject::create("Rock");
        rock->transform().setLocalScale({1.5f, 1.0f, 1.2f});
        const auto mesh = engine::PrimitiveMesh::build(engine::PrimitiveType::Sphere);
        rock->addComponent<engine::MeshFilter>()->setSharedMesh(mesh);
        auto mat = std::make_shared<engine::Material>();
        mat->name = "RockStone";
        rock->addComponent<engine::MeshRenderer>()->setSharedMaterial(mat);
        // The filter and the collider share one mesh, so both lookups work on the same triangles.
        rock->addComponent<engine::MeshCollider>()->setSharedMesh(mesh);
        engine::Physics::syncTransforms();
        for (int i = 0; i < RAYS; ++i) {
            const float a = static_cast<float>(i) * 0.37f;
            const engine::Vector3 dir(std::cos(a), std::sin(a * 0.7f) * 0.5f, std::sin(a));
            const engine::Vector3 target(std::sin(a * 1.3f) * 0.2f, std::cos(a * 2.1f) * 0.2f, 0.0f);
            // The origin lies 2.5 m before the target, which leaves 0.5 m of reach past it. For i
            // = 0 the direction is (1, 0, 0), the target (0, 0.2, 0) and the origin (-2.5, 0.2,
            // 0). The direction is normalised for this offset because its length varies with i.
            engine::Ray ray(target - dir.normalized() * (SHOT_DISTANCE - 0.5f), dir);
            engine::RaycastHit hit;
            if (engine::Physics::raycast(ray, hit, SHOT_DISTANCE)) {
                rays.push_back(ray);
                hits.push_back(hit);
            }
        }
    }
    static Scene& get()
    {
        static Scene scene;
        return scene;
    }
};

void BM_PhysicsRaycastOnMesh(benchmark::State& state)
{
    const Scene& s = Scene::get();
    // With no hits, the loop would read element 0 of an empty vector and then take a remainder by
    // zero.
    if (s.hits.empty()) {
        state.SkipWithError("no ray reached the mesh");
        return;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        engine::RaycastHit hit;
        benchmark::DoNotOptimize(engine::Physics::raycast(s.rays[i], hit, SHOT_DISTANCE));
        i = (i + 1) % s.rays.size();
    }
}

void BM_RayMeshFastMaterialUnderHit(benchmark::State& state)
{
    const Scene& s = Scene::get();
    if (s.hits.empty()) {
        state.SkipWithError("no ray reached the mesh");
        return;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RayMeshFast::getMaterialForRaycastHit(s.hits[i]));
        i = (i + 1) % s.hits.size();
    }
}

BENCHMARK(BM_PhysicsRaycastOnMesh);
BENCHMARK(BM_RayMeshFastMaterialUnderHit);

} // namespace
