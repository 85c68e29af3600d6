// One frame of the engine over many objects with an empty Update, against two floors: a plain
// loop of the same number of virtual calls over the engine's own components (same memory, so
// the ratio is the frame's overhead), and one over small contiguous objects (the cache-friendly
// best case, so the ratio also shows what scattered heap objects cost).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int OBJECT_COUNT = 10000;
constexpr float FRAME_DT = 0.02f;

class EmptyUpdate : public engine::Component {
public:
    void Update() override { benchmark::ClobberMemory(); }
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};

struct PlainEmpty : PlainBase {
    void Update() override { benchmark::ClobberMemory(); }
};

void BM_PlainVirtualLoop(benchmark::State& state)
{
    std::vector<std::unique_ptr<PlainBase>> owned;
    std::vector<PlainBase*> list;
    for (int i = 0; i < OBJECT_COUNT; ++i) {
        owned.push_back(std::make_unique<PlainEmpty>());
        list.push_back(owned.back().get());
    }
    for (auto _ : state) {
        for (PlainBase* p : list) {
            p->Update();
        }
    }
    state.SetItemsProcessed(state.iterations() * OBJECT_COUNT);
}
BENCHMARK(BM_PlainVirtualLoop);

void BM_PlainLoopOverComponents(benchmark::State& state)
{
    engine::Log::setConsoleEnabled(false);
    engine::Engine::reset();
    std::vector<engine::Component*> list;
    for (int i = 0; i < OBJECT_COUNT; ++i) {
        list.push_back(engine::GameObject::create("o")->addComponent<EmptyUpdate>());
    }
    for (auto _ : state) {
        for (engine::Component* c : list) {
            c->Update();
        }
    }
    state.SetItemsProcessed(state.iterations() * OBJECT_COUNT);
    engine::Engine::reset();
}
BENCHMARK(BM_PlainLoopOverComponents);

void BM_EngineStep(benchmark::State& state)
{
    engine::Log::setConsoleEnabled(false);
    engine::Engine::reset();
    for (int i = 0; i < OBJECT_COUNT; ++i) {
        engine::GameObject::create("o")->addComponent<EmptyUpdate>();
    }
    engine::Engine::step(FRAME_DT); // runs every Start once
    for (auto _ : state) {
        engine::Engine::step(FRAME_DT);
    }
    state.SetItemsProcessed(state.iterations() * OBJECT_COUNT);
    engine::Engine::reset();
}
BENCHMARK(BM_EngineStep);

} // namespace
