// The engine's vector, quaternion and matrix work against Bullet's single-precision types doing
// the same job: rotating vectors, transforming points through a TRS and interpolating rotations.
#include "engine/math/Math.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace {

constexpr int POINT_COUNT = 1024;

std::vector<engine::Vector3> enginePoints()
{
    std::vector<engine::Vector3> points;
    for (int i = 0; i < POINT_COUNT; ++i) {
        // The x values cycle through 0 to 16, y through -2 to 2, and z climbs to 10.23. For i = 20
        // the point is (3, -2, 0.2).
        points.push_back({static_cast<float>(i % 17), static_cast<float>(i % 5) - 2.0f, static_cast<float>(i) * 0.01f});
    }
    return points;
}

// Converts the engine's own points, so both libraries work on the same values.
std::vector<btVector3> bulletPoints()
{
    std::vector<btVector3> points;
    for (const engine::Vector3& p : enginePoints()) {
        points.emplace_back(p.x, p.y, p.z);
    }
    return points;
}

void BM_EngineRotateVectors(benchmark::State& state)
{
    const engine::Quaternion q = engine::Quaternion::euler(30.0f, 45.0f, 60.0f);
    const std::vector<engine::Vector3> points = enginePoints();
    for (auto _ : state) {
        for (const engine::Vector3& p : points) {
            // Each result is handed over separately; otherwise the compiler could drop rotations
            // whose results are never read.
            benchmark::DoNotOptimize(q * p);
        }
    }
    state.SetItemsProcessed(state.iterations() * POINT_COUNT);
}
BENCHMARK(BM_EngineRotateVectors);

void BM_BulletRotateVectors(benchmark::State& state)
{
    btQuaternion q;
    // Bullet takes radians in the order z, y, x, so the three angles of the engine's version
    // appear reversed. The two quaternions need not be equal, because the cost of rotating a
    // vector does not depend on the angles.
    q.setEulerZYX(60.0f * SIMD_RADS_PER_DEG, 45.0f * SIMD_RADS_PER_DEG, 30.0f * SIMD_RADS_PER_DEG);
    const std::vector<btVector3> points = bulletPoints();
    for (auto _ : state) {
        for (const btVector3& p : points) {
            benchmark::DoNotOptimize(quatRotate(q, p));
        }
    }
    state.SetItemsProcessed(state.iterations() * POINT_COUNT);
}
BENCHMARK(BM_BulletRotateVectors);

void BM_EngineTrsPoints(benchmark::State& state)
{
    const engine::Quaternion q = engine::Quaternion::euler(30.0f, 45.0f, 60.0f);
    const std::vector<engine::Vector3> points = enginePoints();
    for (auto _ : state) {
        // The matrix is built once per pass inside the timed loop, as the Bullet transform is
        // below, so its cost is spread over 1024 points on both sides. The scale is one because
        // btTransform carries no scale.
        const engine::Matrix4x4 m = engine::Matrix4x4::trs({1.0f, 2.0f, 3.0f}, q, engine::Vector3::one());
        for (const engine::Vector3& p : points) {
            benchmark::DoNotOptimize(m.multiplyPoint3x4(p));
        }
    }
    state.SetItemsProcessed(state.iterations() * POINT_COUNT);
}
BENCHMARK(BM_EngineTrsPoints);

void BM_BulletTransformPoints(benchmark::State& state)
{
    btQuaternion q;
    q.setEulerZYX(60.0f * SIMD_RADS_PER_DEG, 45.0f * SIMD_RADS_PER_DEG, 30.0f * SIMD_RADS_PER_DEG);
    const std::vector<btVector3> points = bulletPoints();
    for (auto _ : state) {
        // The constructor turns the quaternion into a 3 x 3 basis, so each point then costs a
        // matrix product and an addition.
        const btTransform t(q, btVector3(1.0f, 2.0f, 3.0f));
        for (const btVector3& p : points) {
            benchmark::DoNotOptimize(t(p));
        }
    }
    state.SetItemsProcessed(state.iterations() * POINT_COUNT);
}
BENCHMARK(BM_BulletTransformPoints);

// Endpoints differ per call, so neither side can hoist the angle between them out of the loop.
std::vector<engine::Quaternion> engineRotations()
{
    std::vector<engine::Quaternion> rotations;
    for (int i = 0; i < POINT_COUNT; ++i) {
        // The three angles wrap at different periods, so the targets spread widely. For i = 100
        // they are 10, 100 and 10 degrees.
        rotations.push_back(engine::Quaternion::euler(static_cast<float>(i % 90), static_cast<float>(i % 360),
                                                      static_cast<float>(i % 45)));
    }
    return rotations;
}

std::vector<btQuaternion> bulletRotations()
{
    std::vector<btQuaternion> rotations;
    for (const engine::Quaternion& q : engineRotations()) {
        // Copies the four components instead of converting the angles again, so both slerps
        // receive exactly the same targets.
        rotations.emplace_back(q.x, q.y, q.z, q.w);
    }
    return rotations;
}

void BM_EngineSlerp(benchmark::State& state)
{
    const engine::Quaternion a = engine::Quaternion::euler(10.0f, 20.0f, 30.0f);
    const std::vector<engine::Quaternion> targets = engineRotations();
    for (auto _ : state) {
        for (const engine::Quaternion& b : targets) {
            benchmark::DoNotOptimize(engine::Quaternion::slerp(a, b, 0.3f));
        }
    }
    state.SetItemsProcessed(state.iterations() * POINT_COUNT);
}
BENCHMARK(BM_EngineSlerp);

void BM_BulletSlerp(benchmark::State& state)
{
    const engine::Quaternion start = engine::Quaternion::euler(10.0f, 20.0f, 30.0f);
    // The start is copied from the engine's quaternion too, not made with setEulerZYX as in the
    // rotation benchmarks. The work in a slerp can depend on the angle between its endpoints, so
    // here the inputs have to match.
    const btQuaternion a(start.x, start.y, start.z, start.w);
    const std::vector<btQuaternion> targets = bulletRotations();
    for (auto _ : state) {
        for (const btQuaternion& b : targets) {
            benchmark::DoNotOptimize(a.slerp(b, 0.3f));
        }
    }
    state.SetItemsProcessed(state.iterations() * POINT_COUNT);
}
BENCHMARK(BM_BulletSlerp);

} // namespace
