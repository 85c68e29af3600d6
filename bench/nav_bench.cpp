// Navigation: path queries through the engine's NavMesh beside the same query steps called on
// Detour directly over the same mesh (goal: the wrapper within 1.3x of Detour), and the rebuild
// of one 64 x 64 m tile.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr float SIDE = 64.0f; // [Units: m]
constexpr int QUERIES = 128;

/// A 64 x 64 m floor with a grid of crates, one 64 m tile.
struct Field {
    // Entry i of this list and of the next form one query, so both must keep the same length.
    std::vector<engine::Vector3> from;
    std::vector<engine::Vector3> to;

    Field()
    {
        engine::Log::setConsoleEnabled(false);
        engine::Engine::reset();
        engine::GameObject* floor = engine::GameObject::create("Floor");
        // The box is 1 m thick and centred at -0.5, which puts its top at y = 0 and its sides at 0
        // and 64.
        floor->transform().setPosition({SIDE * 0.5f, -0.5f, SIDE * 0.5f});
        floor->addComponent<engine::BoxCollider>()->setSize({SIDE, 1.0f, SIDE});
        for (int x = 1; x < 8; ++x) {
            for (int z = 1; z < 8; ++z) {
                engine::GameObject* g = engine::GameObject::create("Crate");
                // The 49 crates stand 8 m apart, with every odd x row shifted 2 m along z so that
                // straight lanes are broken up. For x = 3, z = 5 the crate is at (24, 1, 42) and
                // 4.5 m deep.
                g->transform().setPosition({x * 8.0f, 1.0f, z * 8.0f + (x % 2) * 2.0f});
                g->addComponent<engine::BoxCollider>()->setSize({3.0f, 2.0f, 1.5f + (x * z) % 4});
            }
        }
        engine::NavMeshBuildSettings s;
        s.tileSize = SIDE;
        engine::NavMesh::build(s);
        for (int i = 0; i < QUERIES; ++i) {
            const float a = i * 0.61f;
            // Starts fall between 4 and 60 on both axes; i = 10 gives (21, 0, 35). Ends lie on a
            // circle of radius 27 around the centre, so all stay on the floor.
            from.push_back({4.0f + std::fmod(i * 7.3f, 56.0f), 0.0f, 4.0f + std::fmod(i * 3.1f, 56.0f)});
            to.push_back({32.0f + std::cos(a) * 27.0f, 0.0f, 32.0f + std::sin(a) * 27.0f});
        }
    }
    // The field is built on first use and shared by all three benchmarks, so none of them resets
    // the engine.
    static Field& get()
    {
        static Field field;
        return field;
    }
};

void BM_PathWrapper(benchmark::State& state)
{
    Field& f = Field::get();
    engine::NavMeshPath path;
    std::size_t i = 0;
    for (auto _ : state) {
        engine::NavMesh::calculatePath(f.from[i], f.to[i], engine::NavMesh::AllAreas, path);
        benchmark::DoNotOptimize(path.corners.data());
        i = (i + 1) % f.from.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PathWrapper);

// The baseline: what calculatePath does, on Detour itself.
void BM_PathDetour(benchmark::State& state)
{
    Field& f = Field::get();
    const auto* mesh = static_cast<const dtNavMesh*>(engine::NavMesh::nativeMesh());
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    // Detour's second argument limits the search nodes of a query. Allocation and setup stay
    // outside the timed loop.
    query->init(mesh, 4096);
    dtQueryFilter filter;
    // Detour reads these as half extents, so the search reaches 1 m to each side.
    const float extents[3] = {1.0f, engine::NavMesh::QUERY_HEIGHT_RANGE, 1.0f};
    std::vector<dtPolyRef> polys(engine::NavMesh::MAX_PATH_POLYS);
    // Each corner takes three floats. The two extra corners leave room for the start and the end.
    std::vector<float> straight(static_cast<std::size_t>(engine::NavMesh::MAX_PATH_POLYS + 2) * 3);
    std::vector<unsigned char> flags(engine::NavMesh::MAX_PATH_POLYS + 2);
    std::vector<dtPolyRef> refs(engine::NavMesh::MAX_PATH_POLYS + 2);
    std::vector<engine::Vector3> corners;
    std::size_t i = 0;
    for (auto _ : state) {
        const float s[3] = {f.from[i].x, f.from[i].y, f.from[i].z};
        const float e[3] = {f.to[i].x, f.to[i].y, f.to[i].z};
        // A reference of 0 means no polygon. If either lookup finds none, findPath fails, n stays
        // 0 and the corner list ends up empty.
        dtPolyRef startRef = 0, endRef = 0;
        float sp[3], ep[3];
        query->findNearestPoly(s, extents, &filter, &startRef, sp);
        query->findNearestPoly(e, extents, &filter, &endRef, ep);
        int n = 0;
        query->findPath(startRef, endRef, sp, ep, &filter, polys.data(), &n, engine::NavMesh::MAX_PATH_POLYS);
        int count = 0;
        if (n > 0) {
            query->findStraightPath(sp, ep, polys.data(), n, straight.data(), flags.data(), refs.data(), &count,
                                    static_cast<int>(flags.size()), 0);
        }
        corners.resize(static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k) {
            // Corner k starts at float 3k, so corner 2 reads floats 6, 7 and 8.
            const std::size_t at = static_cast<std::size_t>(k) * 3;
            corners[static_cast<std::size_t>(k)] = {straight[at], straight[at + 1], straight[at + 2]};
        }
        benchmark::DoNotOptimize(corners.data());
        i = (i + 1) % f.from.size();
    }
    // A query from dtAllocNavMeshQuery must be released through Detour's own function, not with
    // delete.
    dtFreeNavMeshQuery(query);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PathDetour);

void BM_TileRebuild64m(benchmark::State& state)
{
    Field::get();
    // The box is centred on the floor and stays short of its edges, so that it touches only the
    // one tile.
    const engine::Bounds tile({SIDE * 0.5f, 0.0f, SIDE * 0.5f}, {SIDE - 8.0f, 2.0f, SIDE - 8.0f});
    for (auto _ : state) {
        // The tile is marked again on every pass; otherwise the later passes would find nothing
        // pending to rebuild.
        engine::NavMesh::markDirty(tile);
        benchmark::DoNotOptimize(engine::NavMesh::rebuildPendingTiles(1));
    }
}
BENCHMARK(BM_TileRebuild64m)->Unit(benchmark::kMillisecond);

} // namespace
